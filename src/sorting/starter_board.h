#pragma once
// A stand-alone three-slot board of the sorting mode: it opens sorting slots 0, 1 and 2 for good
// and fills three slots of its own, two with a fixed two-colour pattern and one at random.
#include <array>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "play/colour_table.h"

namespace sorting {

class SortingLevelManager : public engine::Component,
                            public engine::Published<SortingLevelManager> {
 public:
  static constexpr int kSlots = 3;
  static constexpr int kCaps = 4;  // fixed, whatever the sorting screen uses

  SortingLevelManager();
  std::string_view type_name() const override { return "SortingLevelManager"; }

  std::vector<engine::Object*> AllLevels;  // one per level; the logic does not use them
  std::array<engine::Object*, kSlots> AllSlot{}, AllSlotLayout{};
  board::ColourTable TotalMaterial{std::vector<board::CapColourEntry>{}};
  std::vector<int> CapMaterial;
  std::array<engine::Vec3, kSlots> StartPos_S{};  // StartPos_S0 ... StartPos_S2
  engine::Vec3 CapDistance{0, 0.8f, 0};
  int LevelIndex = 0;
  int materialIndex = 0;

  void on_enable() override;
  void start() override;
  void MaterialAssign();
  void LevelsManager();
  void FillSlot(int s);  // Slot0, Slot1, Slot2
};

}  // namespace sorting
