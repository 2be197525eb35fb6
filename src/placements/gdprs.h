#pragma once
// Drives the ads SDK's consent module: refresh the consent information at start, and show the
// SDK's consent form for as long as consent is required.
#include <memory>
#include <string>

#include "engine/component.h"
#include "sdk/ads/consent/consent_module.h"

namespace placements {

class GDPRS : public engine::Component {
 public:
  std::string_view type_name() const override { return "GDPRS"; }
  void start() override;

  void OnConsentInfoUpdated(sdk::ads::MaybeError error);
  void LoadConsentForm();
  void OnLoadConsentForm(std::shared_ptr<sdk::ads::ConsentForm> form, sdk::ads::MaybeError error);
  void OnShowForm(sdk::ads::MaybeError error);

  std::string TestDeviceHashedId;  // a setting of the build: 32 hexadecimal characters
  std::shared_ptr<sdk::ads::ConsentForm> _consentForm;

 private:
  void error_log(const sdk::ads::FormError& e);
  // Callbacks of the module come back through the main queue; the scene may be gone by then.
  template <class F>
  auto guard(F f) {
    return [life = std::weak_ptr<void>(life()), f = std::move(f)](auto&&... args) {
      if (!life.expired()) f(std::forward<decltype(args)>(args)...);
    };
  }
  sdk::ads::ConsentModule* module_ = nullptr;
};

}  // namespace placements
