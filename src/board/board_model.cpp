/*
 * Computes each board change on a copy that is handed back, so the caller's board stands until it
 * assigns the result. A move goes from tap, which classifies the touch, through lift, to drop and
 * match, which judge the target, and apply, which erases the caps. Until then a lifted run is
 * marked by lifted and lifted_count alone, so putting it back moves no caps. An index outside the
 * slots reads as an empty slot.
 */
#include "board/board_model.h"

#include <algorithm>

namespace board {

namespace {

bool has(const Board& b, int i) {
  return i >= 0 && i < static_cast<int>(b.slots.size());
}

// The empty vector is static because a reference is returned: a bad index, such as lifted at -1,
// needs something that outlives the call.
const std::vector<int>& caps_of(const Board& b, int i) {
  static const std::vector<int> none;
  return has(b, i) ? b.slots[static_cast<std::size_t>(i)].caps : none;
}

int top_of(const Board& b, int i) {
  const auto& caps = caps_of(b, i);
  return caps.empty() ? -1 : caps.front();
}

// The clamp keeps the erase inside the vector: asked for 5 of 3 caps it drops 3, and a negative
// count drops none.
void drop_top(std::vector<int>& caps, int n) {
  caps.erase(caps.begin(), caps.begin() + std::clamp(n, 0, static_cast<int>(caps.size())));
}

Board nothing_lifted(Board b) {
  b.lifted = -1;
  b.lifted_count = 0;
  return b;
}

}  // namespace

int lift_run(const Slot& slot, const SameColour& same) {
  return lift_run(std::span<const int>(slot.caps), same);
}

Tap tap(const Board& board, int i) {
  if (!has(board, i)) return Tap::Ignored;
  if (board.lifted == -1) return caps_of(board, i).empty() ? Tap::Ignored : Tap::Lift;
  return i == board.lifted ? Tap::PutBack : Tap::Drop;
}

// The order matters. The empty test must come before caps.front() is read, and the colour test
// before accepts_drop, so that a refusal by the latter can be reported as height and not as
// colour.
Drop drop(const Board& board, int target, const SameColour& same) {
  const auto& caps = caps_of(board, target);
  if (caps.empty()) return Drop::Empty;
  if (!same(caps.front(), top_of(board, board.lifted))) return Drop::OtherColour;
  if (!accepts_drop(caps, top_of(board, board.lifted), same)) return Drop::Overfull;
  return Drop::Accepted;
}

bool accepts(const Board& board, int target, const SameColour& same) {
  return target != board.lifted && drop(board, target, same) == Drop::Accepted;
}

Match match(const Board& board, int target, const SameColour& same) {
  Match m;
  m.source = board.lifted;
  m.target = target;
  const auto& caps = caps_of(board, target);
  m.target_size = static_cast<int>(caps.size());
  m.colour = caps.empty() ? -1 : caps.front();
  m.removed = removal_run(caps, top_of(board, board.lifted), same);
  // The source may have lost caps since the lift, so the count is cut to what it still holds: a
  // run of 3 over a slot now holding 1 gives 1.
  m.lifted = std::min(board.lifted_count, static_cast<int>(caps_of(board, board.lifted).size()));
  return m;
}

// Both slots are checked before either is touched, so a match never removes caps from one side
// alone.
Board apply(Board board, const Match& m) {
  if (m.applies() && has(board, m.target) && has(board, m.source)) {
    drop_top(board.slots[static_cast<std::size_t>(m.target)].caps, m.removed);
    drop_top(board.slots[static_cast<std::size_t>(m.source)].caps, m.lifted);
  }
  return nothing_lifted(std::move(board));
}

// With no such slot or no caps in it, the board comes back untouched, including a run already
// lifted elsewhere.
Board lift(Board board, int i, const SameColour& same) {
  if (!has(board, i) || caps_of(board, i).empty()) return board;
  board.lifted = i;
  board.lifted_count = lift_run(board.slots[static_cast<std::size_t>(i)], same);
  return board;
}

Board put_back(Board board) {
  return nothing_lifted(std::move(board));
}

// A run of three 2s lifted from 2,2,2,5 leaves 2,2,5 behind and 2 on the target. If a condition
// fails, no cap moves but the lift still ends.
Board drop_on_empty(Board board, int target) {
  const int s = board.lifted;
  if (has(board, s) && has(board, target) && target != s && caps_of(board, target).empty() &&
      !caps_of(board, s).empty()) {
    auto& from = board.slots[static_cast<std::size_t>(s)].caps;
    board.slots[static_cast<std::size_t>(target)].caps.push_back(from.front());
    from.erase(from.begin());
  }
  return nothing_lifted(std::move(board));
}

Board stack_below(Board board, int i, std::span<const int> colours) {
  if (!has(board, i)) return board;
  auto& caps = board.slots[static_cast<std::size_t>(i)].caps;
  caps.insert(caps.end(), colours.begin(), colours.end());
  return board;
}

Board clear_slot(Board board, int i) {
  if (!has(board, i)) return board;
  board.slots[static_cast<std::size_t>(i)].caps.clear();
  return board.lifted == i ? nothing_lifted(std::move(board)) : board;
}

Board clear_all(Board board) {
  for (auto& slot : board.slots) slot.caps.clear();
  return nothing_lifted(std::move(board));
}

Board set_open(Board board, int i, bool open) {
  if (has(board, i)) board.slots[static_cast<std::size_t>(i)].open = open;
  return board;
}

// Slots that do not exist count as empty, and so does an empty range.
bool all_empty(const Board& board, int first, int last) {
  for (int i = first; i < last; ++i)
    if (!caps_of(board, i).empty()) return false;
  return true;
}

bool needs_refill(const Board& board, int i) {
  return has(board, i) && board.slots[static_cast<std::size_t>(i)].open &&
         caps_of(board, i).empty();
}

std::vector<int> refill_slots(const Board& board) {
  std::vector<int> out;
  for (int i = 0; i < static_cast<int>(board.slots.size()); ++i)
    if (needs_refill(board, i)) out.push_back(i);
  return out;
}

int refill_room(const Slot& slot, int fill) {
  if (!slot.open) return 0;
  // A stack already taller than the goal gives a negative difference, which becomes 0: 5 caps
  // against a goal of 3 is -2, so nothing is added.
  return std::max(0, std::min(fill, kMaxStack) - static_cast<int>(slot.caps.size()));
}

Board refill(Board board, int i, std::span<const int> colours) {
  if (!has(board, i)) return board;
  auto& slot = board.slots[static_cast<std::size_t>(i)];
  // Colours beyond the room are left out from the end of the list, so the ones nearest the top are
  // kept.
  const int n = std::min(refill_room(slot, kMaxStack), static_cast<int>(colours.size()));
  slot.caps.insert(slot.caps.end(), colours.begin(), colours.begin() + n);
  return board;
}

bool has_move(const Board& board, const SameColour& same) {
  const int n = static_cast<int>(board.slots.size());
  for (int s = 0; s < n; ++s) {
    const Slot& from = board.slots[static_cast<std::size_t>(s)];
    if (!from.open || from.caps.empty()) continue;
    // Each pair is tried in both directions, since accepts_drop sees the whole target stack but
    // just the top colour of the source.
    for (int t = 0; t < n; ++t) {
      const Slot& to = board.slots[static_cast<std::size_t>(t)];
      if (t != s && to.open && accepts_drop(to.caps, from.caps.front(), same)) return true;
    }
  }
  return false;
}

Board ensure_move(Board board, const SameColour& same) {
  if (has_move(board, same)) return board;
  std::vector<int> filled;
  for (int i = 0; i < static_cast<int>(board.slots.size()); ++i) {
    const Slot& s = board.slots[static_cast<std::size_t>(i)];
    // Stacks above kMaxStack are passed over, so neither the colour copied nor the cap repainted
    // comes from one of them.
    if (s.open && !s.caps.empty() && static_cast<int>(s.caps.size()) <= kMaxStack)
      filled.push_back(i);
  }
  if (filled.size() < 2) return board;
  const int colour = board.slots[static_cast<std::size_t>(filled[0])].caps.front();
  board.slots[static_cast<std::size_t>(filled[1])].caps.front() = colour;
  return board;
}

Board ensure_colours(Board board, int newest, std::span<const int> palette,
                     const SameColour& same) {
  // The slots whose bottom cap is not their top, from the last: those bottoms may change.
  std::vector<int*> bottoms;
  // These pointers stay valid because the steps below overwrite caps in place and resize no stack.
  for (auto it = board.slots.rbegin(); it != board.slots.rend(); ++it)
    if (it->open && it->caps.size() >= 2) bottoms.push_back(&it->caps.back());
  auto shows = [&](int colour) {
    for (const Slot& s : board.slots)
      for (int c : s.caps)
        if (same(c, colour)) return true;
    return false;
  };
  // Counts the bottoms already repainted, so the second step cannot overwrite the newest colour
  // placed by the first.
  std::size_t used = 0;
  if (newest >= 0 && !shows(newest) && used < bottoms.size()) *bottoms[used++] = newest;
  if (bottoms.empty()) return board;
  // Read after newest may have been written. With two slots of 4,4 and newest 6, the last bottom
  // becomes 6 and the remaining 4s end the one-colour case. With newest 4 nothing is placed, and
  // the first palette colour unlike 4 goes in below.
  const int first = *bottoms.front();
  bool one_colour = true;
  for (const Slot& s : board.slots)
    for (int c : s.caps) one_colour = one_colour && same(c, first);
  if (!one_colour || used >= bottoms.size()) return board;
  for (int colour : palette)
    if (!same(colour, first)) {
      *bottoms[used] = colour;
      break;
    }
  return board;
}

std::vector<std::vector<int>> stacks_of(const Board& board) {
  std::vector<std::vector<int>> out;
  for (const Slot& s : board.slots) out.push_back(s.caps);
  return out;
}

}  // namespace board
