/*
 * Carries a move from tap to landing over the rules of the board model. The tap that picks an
 * accepted target records the run in flight and removes no caps; land later works the match out
 * afresh and applies it. Between the two, tap changes nothing.
 */
#include "board/play_state.h"

namespace board {

namespace {

int size_of(const Board& b, int i) {
  return i >= 0 && i < static_cast<int>(b.slots.size())
             ? static_cast<int>(b.slots[static_cast<std::size_t>(i)].caps.size())
             : 0;
}

TapResult choose_target(PlayState& play, int j, const TapRules& rules, const SameColour& same,
                        TapResult r) {
  r.drop = drop(play.board, j, same);
  switch (r.drop) {
    case Drop::Empty:
      if (!rules.drop_on_empty) {
        r.outcome = Outcome::Wrong;
        return r;
      }
      play.board = drop_on_empty(std::move(play.board), j);
      r.outcome = Outcome::DroppedOnEmpty;
      return r;
    case Drop::OtherColour:
      r.outcome = Outcome::Wrong;
      return r;
    case Drop::Overfull:
      r.outcome = Outcome::Refused;
      return r;
    case Drop::Accepted:
      break;
  }
  r.match = match(play.board, j, same);
  // The board keeps its lifted run as well; the caps leave the stacks in land.
  play.flight = {r.source, j, r.run};
  r.outcome = Outcome::MoveStarted;
  return r;
}

}  // namespace

TapResult tap(PlayState& play, int i, const TapRules& rules, const SameColour& same) {
  TapResult r;
  r.slot = i;
  r.stack = size_of(play.board, i);
  r.source = play.board.lifted;
  r.run = play.board.lifted_count;
  // Checked after the fields are filled, so an ignored tap still reports its slot, stack and run.
  if (play.flight.flying()) return r;
  switch (board::tap(play.board, i)) {
    case Tap::Ignored:
      return r;
    case Tap::Lift:
      play.board = lift(std::move(play.board), i, same);
      r.source = i;
      r.run = play.board.lifted_count;
      r.outcome = Outcome::Lifted;
      return r;
    case Tap::PutBack:
      play.board = put_back(std::move(play.board));
      r.outcome = Outcome::PutBack;
      return r;
    case Tap::Drop:
      return choose_target(play, i, rules, same, r);
  }
  return r;
}

Match land(PlayState& play, const SameColour& same) {
  const Flight f = play.flight;
  play.flight = {};
  // match and apply read the run from the board, so it is restored from the flight first, in case
  // the lift was cleared meanwhile. A target emptied in flight then removes nothing and the source
  // keeps its caps.
  play.board.lifted = f.source;
  play.board.lifted_count = f.lifted;
  const Match m = match(play.board, f.target, same);
  play.board = apply(std::move(play.board), m);
  return m;
}

}  // namespace board
