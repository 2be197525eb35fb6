/*
 * Answers consent requests from configured values. Each request settles its outcome and state at
 * once and posts just the callback to the main queue, so the status can change before the caller
 * is told. A form can be loaded only after a successful update, and a shown form stays up until a
 * choice is made.
 */
#include "sdk/ads/consent/consent_module.h"

namespace sdk::ads {

const char* to_string(ConsentStatus s) {
  static const char* const names[] = {"Unknown", "Required", "NotRequired", "Obtained"};
  return names[static_cast<int>(s)];
}

// The match is exact, including case; on failure `out` is left untouched.
bool parse_consent_status(const std::string& text, ConsentStatus& out) {
  for (auto s : {ConsentStatus::Unknown, ConsentStatus::Required, ConsentStatus::NotRequired,
                 ConsentStatus::Obtained})
    if (text == to_string(s)) {
      out = s;
      return true;
    }
  return false;
}

void ConsentModule::Update(const ConsentRequestParameters& request,
                           std::function<void(MaybeError)> done) {
  request_ = request;
  MaybeError error = update_error;
  // A failed update keeps the earlier status and does not make a form available.
  if (!error) {
    updated_ = true;
    // A choice made on an earlier form stands; otherwise the configured answer.
    status_ = choice_ ? ConsentStatus::Obtained : status_after_update;
  }
  main_->post([done = std::move(done), error] { done(error); });
}

void ConsentModule::LoadForm(std::function<void(std::shared_ptr<ConsentForm>, MaybeError)> done) {
  MaybeError error = load_error;
  if (!error && !IsConsentFormAvailable()) error = FormError{1, "No consent form available"};
  std::shared_ptr<ConsentForm> form;
  if (!error) form = std::make_shared<ConsentForm>(++forms_loaded_);
  main_->post([done = std::move(done), form, error] { done(form, error); });
}

void ConsentModule::Show(const std::shared_ptr<ConsentForm>& form,
                         std::function<void(MaybeError)> dismissed) {
  MaybeError error = show_error;
  if (!error && !form) error = FormError{2, "No consent form to show"};
  // The stored callback doubles as the mark that a form is on screen, so `dismissed` must not be
  // empty.
  if (!error && dismissed_) error = FormError{3, "A consent form is already on screen"};
  if (error) {
    main_->post([dismissed = std::move(dismissed), error] { dismissed(error); });
    return;
  }
  ++forms_shown_;
  dismissed_ = std::move(dismissed);
}

void ConsentModule::choose(bool consent) {
  if (!dismissed_) return;
  choice_ = consent;
  // Refusing also gives Obtained: the status says that a choice was made, and choice_ says which.
  status_ = ConsentStatus::Obtained;
  auto dismissed = std::move(dismissed_);
  // A moved-from std::function has an unspecified value, so it is cleared explicitly; otherwise
  // the form could still count as on screen.
  dismissed_ = nullptr;
  main_->post([dismissed = std::move(dismissed)] { dismissed(std::nullopt); });
}

}  // namespace sdk::ads
