#pragma once
// The free hint of the sorting screen: the action to take now (hint_choice.h), shown as a
// highlight with a word on what to tap first and, for a move, the slot to drop on. It never
// plays the action; a board with nothing left to do says so instead.
#include <vector>

#include "engine/component.h"

namespace sorting {

class SortingManager;
struct HintSituation;

// The board as it stands, as the hint reads it: every slot's caps (a closed slot empty), which
// take a tap, the lifted slot, an armed power-up, the taught action a level waits for.
HintSituation SituationNow(const SortingManager& m);

class SortingHint : public engine::Component {
 public:
  SortingHint();
  std::string_view type_name() const override { return "SortingHint"; }

  engine::Object* HintFrom = nullptr;  // highlight over the slot to lift from
  engine::Object* HintTo = nullptr;    // highlight over the slot to drop on
  engine::Object* NoMove = nullptr;    // feedback when the board has no move left

  // Positions the highlights on the action to take now and shows them.
  void ShowHint();
  void update(float dt) override;

 private:
  // The slots' caps and the lifted slot: what a hint was asked on.
  static std::vector<std::vector<int>> BoardNow(const SortingManager& m);
  std::vector<std::vector<int>> shown_for_;
};

}  // namespace sorting
