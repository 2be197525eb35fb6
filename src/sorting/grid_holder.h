#pragma once
// The tap target of one sorting slot: a completed tap calls `OnCLickBottle(GridIndex)`.
#include <array>

#include "engine/component.h"

namespace sorting {

class SortingManager;

class SortingGridHolder : public engine::Component, public engine::Published<SortingGridHolder> {
 public:
  std::string_view type_name() const override { return "SortingGridHolder"; }
  int GridIndex = 0;
  std::array<engine::Object*, 4> uppos{};  // up-positions 0..3 of lifted caps
  SortingManager* sortingmanager = nullptr;
  // Set on the area above the slot where its lifted caps wait: a tap there counts only while
  // this slot's run is lifted (it puts the run back, as a tap on the slot does).
  bool lifted_only = false;

  void on_enable() override { publish(); }
  void on_tap() override;
};

}  // namespace sorting
