// Both modes' road from a tap to the match, played on the board model alone: no scene, no
// engine, no time. Each case is a board, a mode's tap rules and a few taps; the model answers
// what each tap did and what the board holds after the landing.
#include "board/play_state.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int A = 0, B = 1, C = 2;
using Stacks = std::vector<std::vector<int>>;
using board::Outcome;

constexpr board::TapRules kSorting{.drop_on_empty = false};
constexpr board::TapRules kEndless{.drop_on_empty = true};

board::PlayState make(const Stacks& stacks) {
  board::PlayState p;
  for (const auto& caps : stacks) p.board.slots.push_back({caps, true});
  return p;
}

Stacks caps_of(const board::PlayState& p) {
  Stacks out;
  for (const auto& s : p.board.slots) out.push_back(s.caps);
  return out;
}

struct Case {
  const char* what;
  board::TapRules rules;
  Stacks board;
  std::vector<int> taps;
  std::vector<Outcome> outcomes;  // one per tap
  bool lands;                     // a move flies after the taps: land it
  Stacks after;
  int removed;  // caps the landing took from the target; 0 when it removed nothing
};

TEST(PlayState, BothModesPlayTheirTapsOnTheModelAlone) {
  const Case cases[] = {
      {"lift and put back",
       kSorting,
       {{A, A, B}, {C}},
       {0, 0},
       {Outcome::Lifted, Outcome::PutBack},
       false,
       {{A, A, B}, {C}},
       0},
      {"a match takes both runs",
       kSorting,
       {{A, A, B}, {A, C}},
       {0, 1},
       {Outcome::Lifted, Outcome::MoveStarted},
       true,
       {{B}, {C}},
       1},
      {"a lone cap takes the target's run of three",
       kEndless,
       {{A}, {A, A, A, B}},
       {0, 1},
       {Outcome::Lifted, Outcome::MoveStarted},
       true,
       {{}, {B}},
       3},
      {"a full stack of the colour is a target",
       kEndless,
       {{A}, {A, A, A, A}},
       {0, 1},
       {Outcome::Lifted, Outcome::MoveStarted},
       true,
       {{}, {}},
       4},
      {"another colour is wrong in both",
       kEndless,
       {{A}, {B}},
       {0, 1},
       {Outcome::Lifted, Outcome::Wrong},
       false,
       {{A}, {B}},
       0},
      {"the sorting mode refuses an empty target",
       kSorting,
       {{A, A}, {}},
       {0, 1},
       {Outcome::Lifted, Outcome::Wrong},
       false,
       {{A, A}, {}},
       0},
      {"the endless mode drops the top cap there",
       kEndless,
       {{A, A, B}, {}},
       {0, 1},
       {Outcome::Lifted, Outcome::DroppedOnEmpty},
       false,
       {{A, B}, {A}},
       0},
      {"a stack grown past four is no target",
       kSorting,
       {{A}, {A, A, A, A, A}},
       {0, 1},
       {Outcome::Lifted, Outcome::Refused},
       false,
       {{A}, {A, A, A, A, A}},
       0},
      {"taps wait while the run flies",
       kSorting,
       {{A}, {A}, {B}},
       {0, 1, 2, 0},
       {Outcome::Lifted, Outcome::MoveStarted, Outcome::Ignored, Outcome::Ignored},
       true,
       {{}, {}, {B}},
       1},
      {"an empty slot lifts nothing",
       kEndless,
       {{}, {A}},
       {0, 9},
       {Outcome::Ignored, Outcome::Ignored},
       false,
       {{}, {A}},
       0},
  };
  for (const auto& c : cases) {
    board::PlayState p = make(c.board);
    ASSERT_EQ(c.taps.size(), c.outcomes.size()) << c.what;
    for (std::size_t t = 0; t < c.taps.size(); ++t)
      EXPECT_EQ(board::tap(p, c.taps[t], c.rules).outcome, c.outcomes[t])
          << c.what << ", tap " << t;
    EXPECT_EQ(p.flight.flying(), c.lands) << c.what;
    if (c.lands) {
      EXPECT_EQ(board::land(p).removed, c.removed) << c.what;
    }
    EXPECT_EQ(caps_of(p), c.after) << c.what;
    const Outcome last = c.outcomes.back();
    const bool still_lifted = last == Outcome::Wrong || last == Outcome::Refused;
    EXPECT_EQ(p.board.lifted, still_lifted ? 0 : -1) << c.what;
    EXPECT_FALSE(p.flight.flying()) << c.what;
  }
}

// What a tap reports is what the scene needs to show it: the lift line's numbers, the move
// line's numbers and the run that flies.
TEST(PlayState, ATapAnswersWhatItsLinesNeed) {
  board::PlayState p = make({{A, A, B, B}, {A, A, C}});
  const board::TapResult lift = board::tap(p, 0, kSorting);
  EXPECT_EQ(lift.stack, 4);
  EXPECT_EQ(lift.run, 2);
  const board::TapResult move = board::tap(p, 1, kSorting);
  EXPECT_EQ(move.source, 0);
  EXPECT_EQ(move.run, 2);
  EXPECT_EQ(move.match.target_size, 3);
  EXPECT_EQ(move.match.removed, 2);
  EXPECT_EQ(p.flight.source, 0);
  EXPECT_EQ(p.flight.target, 1);
  EXPECT_EQ(p.flight.lifted, 2);
  EXPECT_EQ(p.board.lifted, 0) << "the run stays lifted until it lands";
}

// The board may change under a flying run (a power-up clears a slot): the landing asks again,
// removes nothing, and still leaves a clean board for the next lift.
TEST(PlayState, ALandingOnAChangedBoardRemovesNothing) {
  struct Changed {
    const char* what;
    int cleared;
    Stacks after;
  };
  const Changed cases[] = {
      {"target cleared", 1, {{A, A, B}, {}}},
      {"source cleared", 0, {{}, {A}}},
  };
  for (const auto& c : cases) {
    board::PlayState p = make({{A, A, B}, {A}});
    board::tap(p, 0, kSorting);
    board::tap(p, 1, kSorting);
    p.board = board::clear_slot(std::move(p.board), c.cleared);
    const board::Match m = board::land(p);
    EXPECT_FALSE(m.applies()) << c.what;
    EXPECT_EQ(caps_of(p), c.after) << c.what;
    EXPECT_EQ(p.board.lifted, -1) << c.what;
    EXPECT_EQ(board::tap(p, c.cleared == 0 ? 1 : 0, kSorting).outcome, Outcome::Lifted) << c.what;
  }
}

// The rules the modes change their board with besides a tap.
TEST(PlayState, TheOtherRulesChangeOnlyWhatTheySay) {
  board::Board b = make({{A, A}, {B}, {}}).board;
  b.lifted = 1;
  b.lifted_count = 1;
  const int three[] = {C, C, C};
  EXPECT_EQ(board::stack_below(b, 0, three).slots[0].caps, (std::vector<int>{A, A, C, C, C}))
      << "a builder's caps go below, however tall";
  EXPECT_EQ(board::clear_slot(b, 0).lifted, 1) << "clearing another slot keeps the lift";
  EXPECT_EQ(board::clear_slot(b, 1).lifted, -1) << "the lifted run goes with its slot";
  const board::Board swept = board::clear_all(b);
  EXPECT_TRUE(board::all_empty(swept, 0, 3));
  EXPECT_EQ(swept.lifted, -1);
  EXPECT_FALSE(board::set_open(b, 2, false).slots[2].open);
  EXPECT_EQ(board::stacks_of(b), (Stacks{{A, A}, {B}, {}}));
}

}  // namespace
