#pragma once
// What the free hint names: always an action the player can take now, from the board as it
// stands. An armed power-up wants its slot, a level whose board is still to come wants its
// taught action (buy the slot, open the gift, use the power-up), a lifted run wants its drop or
// to be put back, and otherwise the first move of a best plan among the slots that take a tap.
#include <vector>

#include "board/solver.h"

namespace sorting {

enum class HintKind { Move, PutBack, ClearSlot, Buy, OpenGift, UsePowerUp, NoMove };

// The taught action a level waits for before its board is built.
struct TaughtAction {
  HintKind kind = HintKind::NoMove;  // Buy, OpenGift or UsePowerUp; NoMove when none waits
  int target = -1;                   // the slot to buy, the gift, the power-up
};

struct HintSituation {
  board::Stacks stacks;        // every slot's caps, top first; a closed slot is empty
  std::vector<bool> tappable;  // the slot takes a tap now
  int lifted = -1;             // slot whose top run is lifted, -1 when none
  bool armed = false;          // a power-up waits for the slot it clears
  TaughtAction taught;
};

struct Hint {
  HintKind kind = HintKind::NoMove;
  int from = -1;  // the slot, padlock, gift or power-up to tap first
  int to = -1;    // for a move: the slot to drop on
  friend bool operator==(const Hint&, const Hint&) = default;
};

Hint choose_hint(const HintSituation& s, const board::SameColour& same = board::same_index);

}  // namespace sorting
