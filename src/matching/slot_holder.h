#pragma once
// `MatchingSlotHolder`: the tap target of one matching slot. Its object is the slot itself (the
// caps are its children); a completed tap calls `OnCLickBottle(GridIndex)` on the manager.
#include <array>

#include "engine/component.h"
#include "engine/math.h"

namespace matching {

class Manager;

class MatchingSlotHolder : public engine::Component, public engine::Published<MatchingSlotHolder> {
 public:
  std::string_view type_name() const override { return "MatchingSlotHolder"; }
  int GridIndex = 0;
  std::array<engine::Vec3, 4> uppos{};  // where a lifted cap of stack position k waits
  Manager* manager = nullptr;

  void on_enable() override { publish(); }
  void on_tap() override;
};

}  // namespace matching
