#pragma once
// The panel every rewarded offer starts on. With a video loaded it runs the offer at once;
// otherwise it asks for one and counts to 100 %, then runs the offer (which plays the video if it
// arrived meanwhile) and restores the board of the current mode.
#include "engine/engine.h"
#include "placements/waiting_panel.h"

namespace placements {

class RewardedLoadingAds : public WaitingPanel, public engine::Published<RewardedLoadingAds> {
 public:
  RewardedLoadingAds();
  std::string_view type_name() const override { return "RewardedLoadingAds"; }
  void on_enable() override;
  void late_update(float dt) override;

  void OnObjectMode0();  // restores the matching screen
  void OnObject();       // restores the sorting screen

  // Says on screen that no video can be had now; it hides itself.
  engine::Object* NoVideoMessage = nullptr;

 private:
  void dispatch(int code);
  void restore_by_mode();
  void reopen_bar_offers();
  void settle_matching_board();
  void say_no_video();
};

}  // namespace placements
