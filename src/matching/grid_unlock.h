#pragma once
// `GridUnlock`: the tap target on a closed slot's decoration (`SlotLayout`). A tap buys the slot
// open; one second after a purchase the matching ad break opens. The decoration stays shown
// after the purchase (so the delayed ad break still runs) but no longer takes taps.
#include "engine/component.h"

namespace matching {

class GridUnlock : public engine::Component, public engine::Published<GridUnlock> {
 public:
  GridUnlock();
  std::string_view type_name() const override { return "GridUnlock"; }
  int locknumber = 4;  // the slot it opens, 4..10
  int coin = 0, match = 0;

  void on_enable() override;
  void on_tap() override { ClickUnlock(locknumber); }
  void ClickUnlock(int number);
  void AdShow();

 private:
  void disable_target();
};

}  // namespace matching
