#pragma once
// An offer button whose video needs the network: live exactly while the device is online.
// Offline no video can come, so it is greyed and takes no press, and it comes back by itself
// with the network.
#include "engine/component.h"

namespace placements {

class OnlineOffer : public engine::Component {
 public:
  std::string_view type_name() const override { return "OnlineOffer"; }
  void on_enable() override { follow(); }
  void update(float) override { follow(); }
  // Whether a press now would offer anything.
  bool live() const;

 private:
  void follow();
};

}  // namespace placements
