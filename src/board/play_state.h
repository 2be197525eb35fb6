#pragma once
// What a mode holds between taps: its board and the run in flight, and the one path from a tap
// to the match that both modes play. Each step answers what happened, so that the mode's scene
// can show it; nothing here knows of scenes, time or drawing.
#include "board/board_model.h"

namespace board {

// The run flying from its slot to the target of a move, from the drop until the caps land.
struct Flight {
  int source = -1;
  int target = -1;
  int lifted = 0;  // caps of the run
  bool flying() const { return target >= 0; }
};

struct PlayState {
  Board board;
  Flight flight;
};

// What the two modes do differently with a tap.
struct TapRules {
  // An empty target takes the top cap of the lifted run (the endless mode); otherwise an empty
  // target is a wrong move.
  bool drop_on_empty = false;
};

// What a tap did.
enum class Outcome {
  Ignored,         // nothing to lift, no such slot, or a move is flying
  Lifted,          // the slot's top run went up
  PutBack,         // the lifted run went back
  Wrong,           // an empty target or another colour: the run stays lifted
  Refused,         // a stack grown past four caps: nothing happens, the run stays lifted
  MoveStarted,     // the run flies to the target; it lands with `land`
  DroppedOnEmpty,  // the run's top cap moved to the empty target, the rest went back
};

struct TapResult {
  Outcome outcome = Outcome::Ignored;
  int slot = -1;            // the slot tapped
  int source = -1;          // the slot the run was lifted from (or is lifted from now)
  int stack = 0;            // caps the tapped slot held before the tap
  int run = 0;              // caps lifted, put back or flying
  Drop drop = Drop::Empty;  // how the target met the run (a tap on another slot)
  Match match;              // what the move will remove, as the board stands at the drop
};

// One tap on slot `i`. While a move is flying every tap is ignored: the landing expects the
// target and the run as they were at the drop.
TapResult tap(PlayState& play, int i, const TapRules& rules, const SameColour& same = same_index);

// The landing of the move in flight: what the target holds now is asked again, both runs go when
// the match still applies, the run goes back when it does not. Nothing is lifted or flying after.
Match land(PlayState& play, const SameColour& same = same_index);

}  // namespace board
