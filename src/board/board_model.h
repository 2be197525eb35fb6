#pragma once
// The board as plain data and the rules both modes play by: which run a tap lifts, whether a slot
// takes the lifted run, what a match removes, what a refill adds and what a power-up clears.
// State in, state out; nothing here knows of scenes, time or drawing, so the rules are tested on
// values alone. Each mode holds one board between taps, changes it only through these rules and
// moves its scene objects to mirror it.
#include <span>
#include <vector>

#include "board/stack_rules.h"

namespace board {

struct Slot {
  std::vector<int> caps;  // colour indices; caps[0] is the top
  bool open = false;
};

struct Board {
  std::vector<Slot> slots;
  int lifted = -1;       // slot whose top run is lifted; -1 when nothing is
  int lifted_count = 0;  // caps lifted from it (they stay in its stack until a match)
};

// How many caps a tap on the slot lifts.
int lift_run(const Slot& slot, const SameColour& same = same_index);

// What a tap on slot `i` means on the board as it stands.
enum class Tap {
  Ignored,  // nothing lifted and nothing to lift (an empty slot, or no such slot)
  Lift,     // nothing lifted: the slot's top run goes up
  PutBack,  // the lifted slot again: its run goes back
  Drop,     // another slot while a run is lifted: see `drop`
};
Tap tap(const Board& board, int i);

// How a slot meets the lifted run.
enum class Drop {
  Accepted,     // 1 to 4 caps with the lifted colour on top: the move starts
  Empty,        // no caps
  OtherColour,  // another colour on top
  Overfull,     // the lifted colour on top of a stack grown past 4 caps
};
Drop drop(const Board& board, int target, const SameColour& same = same_index);
// Whether the lifted run may land on `target`.
bool accepts(const Board& board, int target, const SameColour& same = same_index);

struct Match {
  int source = -1, target = -1;
  int target_size = 0;  // caps the target held before the match
  int removed = 0;      // caps leaving the target's top; 0 when no removal applies
  int lifted = 0;       // caps leaving the source: the lifted run
  int colour = -1;      // colour of the target's top cap
  bool applies() const { return removed > 0; }
};
// What dropping the lifted run on `target` removes. It is asked again when the caps land, so a
// target emptied or changed in between answers a match that does not apply.
Match match(const Board& board, int target, const SameColour& same = same_index);
// The board after a match: both runs gone when it applies, the run put back when it does not;
// nothing is lifted afterwards either way.
Board apply(Board board, const Match& m);

// The board with slot `i`'s top run lifted.
Board lift(Board board, int i, const SameColour& same = same_index);
// The board with the lifted run back in place.
Board put_back(Board board);
// The endless mode's drop on an empty slot: the top cap of the lifted run moves over alone and
// the rest of the run goes back.
Board drop_on_empty(Board board, int target);

// The board with `colours`, top first, below whatever slot `i` holds, however tall the stack grows
// and whether the slot is open or not: a level's builder lays out its board this way.
Board stack_below(Board board, int i, std::span<const int> colours);
// The board with every cap of slot `i` gone, as a power-up leaves it; a run lifted from the slot
// goes with it, so nothing is lifted afterwards.
Board clear_slot(Board board, int i);
// The board with no cap left anywhere and nothing lifted: the sweep before a deal.
Board clear_all(Board board);
// The board with slot `i` open (a purchase, a grant) or closed.
Board set_open(Board board, int i, bool open);

// Whether slots [first, last) hold no cap at all.
bool all_empty(const Board& board, int first, int last);
// Open slots without caps, in slot order: what a refill fills.
std::vector<int> refill_slots(const Board& board);
// Whether slot i is one of refill_slots(board), asked without building the list.
bool needs_refill(const Board& board, int i);
// How many caps a refill towards `fill` caps adds to the slot: never so many that it would hold
// more than kMaxStack, none to a closed slot.
int refill_room(const Slot& slot, int fill);
// The board after a refill of slot `i` with `colours`, top first: they go below whatever the
// slot holds, as many as fit under kMaxStack. A closed slot takes nothing.
Board refill(Board board, int i, std::span<const int> colours);

// Whether some open slot's top run may be dropped on another open slot.
bool has_move(const Board& board, const SameColour& same = same_index);
// The board with a move on it: when no open slot's run may land on another, the top cap of the
// second open slot holding caps takes the colour of the first one's top. A board with fewer than
// two such slots is left as it is.
Board ensure_move(Board board, const SameColour& same = same_index);
// A freshly built board that shows `newest` (none when -1) and, when `palette` has another colour,
// at least two colours: a colour just collected is seen at once and no board is of one colour.
// Only the bottom caps of slots holding two or more change (the last such slot first), so every
// top, and with them every move, stays as it was.
Board ensure_colours(Board board, int newest, std::span<const int> palette,
                     const SameColour& same = same_index);

// The stacks of the board as the solver and the hint take them, slot by slot.
std::vector<std::vector<int>> stacks_of(const Board& board);

}  // namespace board
