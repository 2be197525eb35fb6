#pragma once
// The unlock button of a closed sorting slot (on child 2 of the slot's decoration): a tap runs
// `ClickUnlock(locknumber)`.
#include "engine/component.h"

namespace sorting {

class SortingGridUnlock : public engine::Component, public engine::Published<SortingGridUnlock> {
 public:
  SortingGridUnlock();
  std::string_view type_name() const override { return "SortingGridUnlock"; }
  int locknumber = 0;
  int coin = 0;
  int match = 0;  // read for parity with the matching mode; nothing uses it

  void on_enable() override;
  void on_tap() override { ClickUnlock(locknumber); }
  void ClickUnlock(int number);
};

}  // namespace sorting
