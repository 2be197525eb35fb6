#pragma once
// The free hint of the sorting screen: the next move of a best plan for the board as it stands
// (the board solver's), shown as a highlight on the slot to lift from and the slot to drop on.
// It never plays the move; a board with no move left says so instead.
#include "engine/component.h"

namespace sorting {

class SortingHint : public engine::Component {
 public:
  SortingHint();
  std::string_view type_name() const override { return "SortingHint"; }

  engine::Object* HintFrom = nullptr;  // highlight over the slot to lift from
  engine::Object* HintTo = nullptr;    // highlight over the slot to drop on
  engine::Object* NoMove = nullptr;    // feedback when the board has no move left

  // Positions the highlights on the plan's first move and shows them.
  void ShowHint();

 private:
  static constexpr std::size_t kSearchStates = 200'000;  // a button press answers at once
};

}  // namespace sorting
