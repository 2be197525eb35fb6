#include "sorting/hint_choice.h"

#include <cstddef>

namespace sorting {

namespace {

// Each candidate's plan is searched on its own; a button press answers at once.
constexpr std::size_t kStatesPerCandidate = 40'000;

int matches_after(const board::Stacks& stacks, const board::SameColour& same) {
  return board::solve(stacks, same, {.max_states = kStatesPerCandidate}).matches;
}

bool takes_tap(const HintSituation& s, int slot) {
  return slot >= 0 && static_cast<std::size_t>(slot) < s.tappable.size() &&
         s.tappable[static_cast<std::size_t>(slot)];
}

// The move among `moves` after which the most matches remain possible (the first of equals),
// with that count; {-1, -1} when there is none.
std::pair<board::Move, int> best_of(const board::Stacks& stacks,
                                    const std::vector<board::Move>& moves,
                                    const board::SameColour& same) {
  board::Move best;
  int most = -1;
  for (board::Move m : moves) {
    const auto after = board::apply_move(stacks, m, same);
    if (!after) continue;
    int n = 1 + matches_after(*after, same);
    if (n > most) {
      most = n;
      best = m;
    }
  }
  return {best, most};
}

Hint clear_slot(const HintSituation& s, const board::SameColour& same) {
  Hint hint;
  int most = -1;
  for (std::size_t i = 0; i < s.stacks.size(); ++i) {
    if (s.stacks[i].empty()) continue;  // clearing an empty slot spends the power-up on nothing
    board::Stacks after = s.stacks;
    after[i].clear();
    int n = matches_after(after, same);
    if (n > most) {
      most = n;
      hint = {HintKind::ClearSlot, static_cast<int>(i), -1};
    }
  }
  return hint;
}

}  // namespace

Hint choose_hint(const HintSituation& s, const board::SameColour& same) {
  if (s.armed) return clear_slot(s, same);
  if (s.taught.kind != HintKind::NoMove) return {s.taught.kind, s.taught.target, -1};
  // A move starts on a slot that takes a tap now; its target need only take one once the run
  // is up (the first level opens its target slot while the run is lifted). With a run already
  // up, the target must take the tap now.
  std::vector<board::Move> playable, from_lifted;
  for (board::Move m : board::legal_moves(s.stacks, same)) {
    if (!takes_tap(s, m.from)) continue;
    if (s.lifted >= 0 && !takes_tap(s, m.to)) continue;
    playable.push_back(m);
    if (m.from == s.lifted) from_lifted.push_back(m);
  }
  if (s.lifted >= 0) {
    // With a run in the air the next tap drops it: name the drop when it is as good as the
    // best move, otherwise the tap that puts it back.
    auto [drop, n] = best_of(s.stacks, from_lifted, same);
    if (n >= 0 && n >= best_of(s.stacks, playable, same).second)
      return {HintKind::Move, drop.from, drop.to};
    return {HintKind::PutBack, s.lifted, -1};
  }
  auto [move, n] = best_of(s.stacks, playable, same);
  if (n < 0) return {};
  return {HintKind::Move, move.from, move.to};
}

}  // namespace sorting
