#include "placements/gdprs.h"

#include "core/keys.h"
#include "engine/engine.h"

namespace placements {

using sdk::ads::ConsentStatus;
using sdk::ads::MaybeError;

void GDPRS::start() {
  module_ = engine().service<sdk::ads::ConsentModule>();
  if (!module_) {
    engine().log("Consent module not available");
    return;
  }
  sdk::ads::ConsentRequestParameters request;
  request.tag_for_under_age_of_consent = false;
  request.debug_settings.geography = sdk::ads::DebugGeography::EEA;
  request.debug_settings.test_device_hashed_ids = {TestDeviceHashedId};
  // guard drops the callback if this component has gone before the answer arrives, so the captured
  // this is not used after its life ends.
  module_->Update(request, guard([this](MaybeError e) { OnConsentInfoUpdated(e); }));
}

void GDPRS::error_log(const sdk::ads::FormError& e) {
  engine().log("Consent error " + std::to_string(e.ErrorCode) + ": " + e.Message);
}

void GDPRS::OnConsentInfoUpdated(MaybeError error) {
  if (error) return error_log(*error);
  if (module_->IsConsentFormAvailable()) LoadConsentForm();
}

void GDPRS::LoadConsentForm() {
  module_->LoadForm(guard([this](std::shared_ptr<sdk::ads::ConsentForm> form, MaybeError e) {
    OnLoadConsentForm(std::move(form), e);
  }));
}

void GDPRS::OnLoadConsentForm(std::shared_ptr<sdk::ads::ConsentForm> form, MaybeError error) {
  if (error) return error_log(*error);
  // Stored before Show so that the component keeps its own reference to the form after this
  // callback returns.
  _consentForm = std::move(form);
  if (module_->GetConsentStatus() == ConsentStatus::Required)
    module_->Show(_consentForm, guard([this](MaybeError e) { OnShowForm(e); }));
}

// The player's answer on the form counts as the same choice as the game's own screen: the ad
// requests from now on carry it. The form comes back after every dismissal for as long as the
// status stays Required.
void GDPRS::OnShowForm(MaybeError error) {
  if (error) return error_log(*error);
  if (auto choice = module_->choice())
    engine().store().set(core::keys::PersonalisedAds, *choice ? 1 : 0);
  LoadConsentForm();
}

}  // namespace placements
