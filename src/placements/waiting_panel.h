#pragma once
// The shared design of the panels that wait for an ad: a bar that counts up to 100 % at a speed
// the ad manager raises once the awaited ad has loaded, a percentage label, and a `once` flag
// that stops the count when the panel has done its work.
#include <string>

#include "ads/mediation_ref.h"
#include "engine/component.h"
#include "engine/widgets.h"

namespace placements {

class WaitingPanel : public engine::Component {
 public:
  static constexpr float kStartSpeed = 1.2f;   // the count takes 1 / (0.1 * 1.2) ~ 8.3 s
  static constexpr float kLoadedSpeed = 5.0f;  // what the ad manager sets once the ad is in
  static constexpr float kCountRate = 0.1f;

  engine::ProgressBar* SliderBar = nullptr;
  engine::Label* loadingTxt = nullptr;
  float Loading_Time = kStartSpeed;
  ads::MediationRef mediation;
  bool once = false;

 protected:
  // One frame of the count; true when the bar has just reached exactly 1.
  bool count(float dt, int text_size);
  // A count starts from an empty bar at the start speed: the ad manager may have hurried this
  // panel while it was hidden, for an ad that has come and gone since.
  void start_count();
  void reset_count();
  void hide() { object().set_active(false); }
  bool online() const;
  // Whether waiting can bring an ad at all. Offline nothing comes, and neither does anything on
  // a device the ad manager does not serve (too little memory): both close at once rather than
  // hold the player for a count that ends in nothing.
  bool ad_can_come() const;
  // Whether waiting can still bring an ad of `format`: one is ready or on its way. A scene
  // without an ad facade keeps its count, as such a test scene expects.
  bool ad_may_come(ads::MediationHandler::WaitedFormat format) const;
};

}  // namespace placements
