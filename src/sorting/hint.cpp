#include "sorting/hint.h"

#include "board/solver.h"
#include "engine/object.h"
#include "sorting/sorting_manager.h"

namespace sorting {

SortingHint::SortingHint() {
  expose("ShowHint", [this] { ShowHint(); });
}

void SortingHint::ShowHint() {
  SortingManager* m = SortingManager::ins;
  // While a move flies the board is about to change; the hint waits for it.
  if (!m || m->movecap() || m->Covered()) return;
  board::Stacks stacks;
  for (const auto& slot : m->report_slots())
    stacks.push_back(slot.open ? slot.caps : std::vector<int>{});
  board::Plan plan = board::solve(stacks, board::same_index, {.max_states = kSearchStates});
  for (auto* o : {HintFrom, HintTo})
    if (o) o->set_active(false);
  if (plan.moves.empty()) {
    if (NoMove) NoMove->set_active(true);
    return;
  }
  board::Move first = plan.moves.front();
  auto place = [&](engine::Object* marker, int slot) {
    if (!marker || slot < 0 || slot >= kSlotCount || !m->Slot[slot]) return;
    marker->set_position(m->Slot[slot]->position());
    marker->set_active(true);
  };
  place(HintFrom, first.from);
  place(HintTo, first.to);
}

}  // namespace sorting
