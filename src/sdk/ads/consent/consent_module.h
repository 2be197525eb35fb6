#pragma once
// Stand-in for the ads SDK's user-consent module: consent information updates, a consent form
// that can be loaded and shown, and the consent status. Its answers come from the game's data
// (and from tests); callbacks arrive on the main thread during a later frame, as the real
// module's do.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/main_queue.h"

namespace sdk::ads {

enum class ConsentStatus { Unknown, Required, NotRequired, Obtained };
const char* to_string(ConsentStatus s);
bool parse_consent_status(const std::string& text, ConsentStatus& out);

enum class DebugGeography { Disabled, EEA, NotEEA };

struct ConsentDebugSettings {
  DebugGeography geography = DebugGeography::Disabled;
  std::vector<std::string> test_device_hashed_ids;
};

struct ConsentRequestParameters {
  bool tag_for_under_age_of_consent = false;
  ConsentDebugSettings debug_settings;
};

struct FormError {
  int ErrorCode = 0;
  std::string Message;
};
using MaybeError = std::optional<FormError>;

class ConsentForm {
 public:
  explicit ConsentForm(int id) : id_(id) {}
  int id() const { return id_; }

 private:
  int id_;
};

class ConsentModule {
 public:
  explicit ConsentModule(engine::MainQueue& main) : main_(&main) {}

  // What the module answers; the game sets them from data, tests as they need.
  ConsentStatus status_after_update = ConsentStatus::NotRequired;
  bool form_available = true;
  MaybeError update_error, load_error, show_error;

  void Update(const ConsentRequestParameters& request, std::function<void(MaybeError)> done);
  bool IsConsentFormAvailable() const { return updated_ && form_available; }
  ConsentStatus GetConsentStatus() const { return status_; }
  void LoadForm(std::function<void(std::shared_ptr<ConsentForm>, MaybeError)> done);
  // Puts the form on screen; `dismissed` runs once the player has made a choice.
  void Show(const std::shared_ptr<ConsentForm>& form, std::function<void(MaybeError)> dismissed);

  // The front end and the console: what is on screen, and the player's choice on it.
  bool form_on_screen() const { return static_cast<bool>(dismissed_); }
  void choose(bool consent);
  std::optional<bool> choice() const { return choice_; }
  const std::optional<ConsentRequestParameters>& last_request() const { return request_; }
  int forms_loaded() const { return forms_loaded_; }
  int forms_shown() const { return forms_shown_; }

 private:
  engine::MainQueue* main_;
  ConsentStatus status_ = ConsentStatus::Unknown;
  bool updated_ = false;
  std::optional<ConsentRequestParameters> request_;
  std::function<void(MaybeError)> dismissed_;
  std::optional<bool> choice_;
  int forms_loaded_ = 0, forms_shown_ = 0;
};

}  // namespace sdk::ads
