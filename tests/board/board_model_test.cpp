// The rules both modes play by (the runs of board/stack_rules.h included), on plain boards: no
// scene, no engine.
#include "board/board_model.h"

#include <gtest/gtest.h>

#include <vector>

#include "board/run_lines.h"

namespace {

constexpr int A = 0, B = 1, C = 2;
using Stacks = std::vector<std::vector<int>>;

board::Board make(const Stacks& stacks, int lifted = -1, int lifted_count = 0) {
  board::Board b;
  for (const auto& caps : stacks) b.slots.push_back({caps, true});
  b.lifted = lifted;
  b.lifted_count = lifted_count;
  return b;
}

Stacks caps_of(const board::Board& b) {
  Stacks out;
  for (const auto& s : b.slots) out.push_back(s.caps);
  return out;
}

// The lift table with the line each row writes.
TEST(BoardModel, ATapLiftsTheTopRunOfOneColour) {
  struct Case {
    std::vector<int> stack;
    int k;
    const char* line;
  };
  const Case cases[] = {
      {{A, A, A, A}, 4, "Bool_4-4_true"},
      {{A, A, A, B}, 3, "Bool_4-3_true"},
      {{A, A, B, A}, 2, "Bool_4-2_true"},
      {{A, B, A, A}, 1, "Bool_4-1_true"},
      {{A, B, B, B}, 1, "Bool_4-1_true"},
      {{A, A, A}, 3, "Bool_3-3_true"},
      {{A, A, B}, 2, "Bool_3-2_true"},
      {{A, B, B}, 1, "Bool_3-1_true"},
      {{A, A}, 2, "Bool_2-2_true"},
      {{A, B}, 1, "Bool_2-1_true"},
      {{A}, 1, "Bool_1-1_true"},
      {{A, A, A, A, A, A}, 1, "Bool_1-1_true"},  // a stack grown past four lifts one cap
  };
  for (const auto& c : cases) {
    const board::Board after = board::lift(make({{C}, c.stack}), 1);
    EXPECT_EQ(after.lifted, 1) << c.line;
    EXPECT_EQ(after.lifted_count, c.k) << c.line;
    EXPECT_EQ(caps_of(after)[1], c.stack) << "lifted caps stay in their stack until a match";
    EXPECT_EQ(board::lift_line(static_cast<int>(c.stack.size()), c.k), c.line);
  }
  EXPECT_EQ(board::lift_run(board::Slot{}), 0);
  EXPECT_EQ(board::lift(make({{}}), 0).lifted, -1) << "an empty slot lifts nothing";
}

TEST(BoardModel, WhatATapMeansDependsOnWhatIsLifted) {
  struct Case {
    int lifted, slot;
    board::Tap tap;
  };
  const Case cases[] = {
      {-1, 0, board::Tap::Lift},    {-1, 2, board::Tap::Ignored},  // slot 2 is empty
      {-1, 9, board::Tap::Ignored},                                // no such slot
      {0, 0, board::Tap::PutBack},  {0, 1, board::Tap::Drop},
      {0, 2, board::Tap::Drop},  // an empty slot is the mode's to judge
  };
  for (const auto& c : cases)
    EXPECT_EQ(board::tap(make({{A}, {B}, {}}, c.lifted, c.lifted < 0 ? 0 : 1), c.slot), c.tap)
        << c.lifted << " " << c.slot;
}

// Every mode asks the same question of a target: a full stack of the colour is fine, an empty
// slot, another colour or a grown stack is not.
TEST(BoardModel, ATargetAcceptsOneToFourCapsWithTheLiftedColourOnTop) {
  struct Case {
    std::vector<int> target;
    board::Drop drop;
  };
  const Case cases[] = {
      {{A}, board::Drop::Accepted},
      {{A, B, B, B}, board::Drop::Accepted},
      {{A, A, A, A}, board::Drop::Accepted},
      {{}, board::Drop::Empty},
      {{B}, board::Drop::OtherColour},
      {{B, A, A, A, A}, board::Drop::OtherColour},
      {{A, A, A, A, A}, board::Drop::Overfull},
  };
  for (const auto& c : cases) {
    const board::Board b = make({{A, B}, c.target}, 0, 1);
    EXPECT_EQ(board::drop(b, 1, board::same_index), c.drop) << testing::PrintToString(c.target);
    EXPECT_EQ(board::accepts(b, 1), c.drop == board::Drop::Accepted);
  }
  EXPECT_FALSE(board::accepts(make({{A}, {A}}, 0, 1), 0)) << "never onto itself";
}

// The removal table: what a match takes from the target and the source, with its texts.
TEST(BoardModel, AMatchRemovesTheTargetsTopRunAndTheLiftedRun) {
  struct Case {
    std::vector<int> source;
    int lifted;
    std::vector<int> target;
    int removed;  // 0: no removal applies
    const char* line;
    std::vector<int> source_left, target_left;
  };
  const Case cases[] = {
      {{A}, 1, {A, A, A, A}, 4, "Destroy-4-4", {}, {}},
      {{A}, 1, {A, A, A, B}, 3, "Destroy-4-3", {}, {B}},  // a lone cap takes three with it
      {{A, A, B}, 2, {A, A, B, B}, 2, "Destroy-4-2", {B}, {B, B}},
      {{A}, 1, {A, B, A, A}, 1, "Destroy-4-1", {}, {B, A, A}},
      {{A}, 1, {A, A, A}, 3, "Destroy-3-3", {}, {}},
      {{A}, 1, {A, A, C}, 2, "Destroy-3-2", {}, {C}},
      {{A}, 1, {A, C, C}, 1, "Destroy-3-1", {}, {C, C}},
      {{A, A}, 2, {A, A}, 2, "Destroy-2-2", {}, {}},
      {{A, C}, 1, {A, B}, 1, "Destroy-2-1", {C}, {B}},
      {{A}, 1, {A}, 1, "Destroy-1-1", {}, {}},
      // The target changed while the caps flew: nothing goes and the run is put back.
      {{A}, 1, {B}, 0, "", {A}, {B}},
      {{A}, 1, {}, 0, "", {A}, {}},
      {{A}, 1, {A, A, A, A, A}, 0, "", {A}, {A, A, A, A, A}},
  };
  for (const auto& c : cases) {
    const board::Board b = make({c.source, c.target}, 0, c.lifted);
    const board::Match m = board::match(b, 1);
    EXPECT_EQ(m.removed, c.removed) << testing::PrintToString(c.target);
    EXPECT_EQ(m.applies(), c.removed > 0);
    if (m.applies()) {
      EXPECT_EQ(board::removal_line(m.target_size, m.removed), c.line);
      EXPECT_EQ(board::combo_text(m.removed), "+" + std::to_string(c.removed));
      EXPECT_EQ(m.colour, A);
      EXPECT_EQ(
          board::move_line(m.target_size, m.removed),
          "Slot_" + std::to_string(c.target.size()) + "-" + std::to_string(c.removed) + "_Move");
    }
    const board::Board after = board::apply(b, m);
    EXPECT_EQ(caps_of(after), (Stacks{c.source_left, c.target_left})) << c.line;
    EXPECT_EQ(after.lifted, -1);
    EXPECT_EQ(after.lifted_count, 0);
  }
}

TEST(BoardModel, ColourIdentityDecidesRunsAndDrops) {
  // Colours 0 and 5 share a picture here.
  board::SameColour same = [](int a, int b) { return a % 5 == b % 5; };
  const board::Board lifted = board::lift(make({{0, 5, 1}, {5, 0, 2}}), 0, same);
  EXPECT_EQ(lifted.lifted_count, 2);
  EXPECT_TRUE(board::accepts(lifted, 1, same));
  EXPECT_EQ(board::match(lifted, 1, same).removed, 2);
}

TEST(BoardModel, PuttingBackAndTheEmptySlotDropLeaveNothingLifted) {
  const board::Board b = make({{A, A, B}, {}}, 0, 2);
  const board::Board back = board::put_back(b);
  EXPECT_EQ(caps_of(back), caps_of(b));
  EXPECT_EQ(back.lifted, -1);
  EXPECT_EQ(back.lifted_count, 0);

  const board::Board moved = board::drop_on_empty(b, 1);
  EXPECT_EQ(caps_of(moved), (Stacks{{A, B}, {A}})) << "only the top cap goes over";
  EXPECT_EQ(moved.lifted, -1);
  EXPECT_EQ(moved.lifted_count, 0);
  EXPECT_EQ(caps_of(board::drop_on_empty(make({{A}, {B}}, 0, 1), 1)), (Stacks{{A}, {B}}))
      << "a slot with caps is no empty slot";
}

// A refill fills the open empty slots; its caps go below whatever a slot already holds.
TEST(BoardModel, ARefillFillsOpenEmptySlotsBelowTheirCaps) {
  board::Board b = make({{}, {A}, {}, {}});
  b.slots[3].open = false;
  EXPECT_EQ(board::refill_slots(b), (std::vector<int>{0, 2}));
  EXPECT_FALSE(board::all_empty(b, 0, 2));
  EXPECT_TRUE(board::all_empty(b, 2, 4));
  const std::vector<int> colours = {B, C};
  EXPECT_EQ(caps_of(board::refill(b, 1, colours))[1], (std::vector<int>{A, B, C}));
  EXPECT_TRUE(caps_of(board::refill(b, 3, colours))[3].empty()) << "a closed slot takes nothing";
  EXPECT_EQ(caps_of(board::refill(b, 7, colours)), caps_of(b)) << "no such slot";
}

// A refill never stacks a slot past four caps, however many it is handed or the slot holds.
TEST(BoardModel, ARefillStopsAtFourCaps) {
  struct Case {
    std::vector<int> caps;
    int fill;
    int room;
  };
  const Case cases[] = {
      {{}, 4, 4}, {{A}, 4, 3}, {{A, B, C}, 4, 1}, {{A, B, C, A}, 4, 0}, {{A, A, A, A, A}, 4, 0},
      {{}, 7, 4}, {{}, 2, 2},
  };
  for (const auto& c : cases) {
    board::Board b = make({c.caps});
    EXPECT_EQ(board::refill_room(b.slots[0], c.fill), c.room) << c.caps.size() << " caps";
    const std::vector<int> colours(7, C);
    const auto after = caps_of(board::refill(b, 0, colours))[0];
    EXPECT_EQ(after.size(), std::max(c.caps.size(), std::size_t{4}));
  }
  board::Slot closed{{}, false};
  EXPECT_EQ(board::refill_room(closed, 4), 0);
}

// A board without a move gets one; a board with one, or too few slots, stays as it is.
TEST(BoardModel, EnsureMoveLeavesAMoveOnEveryBoardThatCanHoldOne) {
  struct Case {
    Stacks stacks;
    std::vector<bool> open;
    Stacks expected;
  };
  const Case cases[] = {
      {{{A, B}, {C, A}}, {true, true}, {{A, B}, {A, A}}},                  // dead: slot 1 takes A
      {{{A, B}, {B, A}, {A}}, {true, true, true}, {{A, B}, {B, A}, {A}}},  // a move already
      {{{A}, {B}, {C}}, {true, true, false}, {{A}, {A}, {C}}},  // a closed slot is no target
      {{{A}, {B}, {A}}, {true, true, false}, {{A}, {A}, {A}}},
      {{{A, B}}, {true}, {{A, B}}},  // one slot: nothing to do
      {{{}, {B}}, {true, true}, {{}, {B}}},
  };
  for (const auto& c : cases) {
    board::Board b = make(c.stacks);
    for (std::size_t i = 0; i < c.open.size(); ++i) b.slots[i].open = c.open[i];
    const board::Board after = board::ensure_move(b);
    EXPECT_EQ(caps_of(after), c.expected);
    if (c.expected != c.stacks || board::has_move(b)) {
      EXPECT_TRUE(board::has_move(after));
    }
  }
  EXPECT_FALSE(board::has_move(make({{A, B}, {B, A}, {C}})));
  EXPECT_TRUE(board::has_move(make({{A, B}, {B, A}, {B}})));
  EXPECT_TRUE(board::has_move(make({{A}, {A, A, A, A, A}}))) << "a tall stack still lifts one cap";
}

// A built board shows the newest colour and two colours at least, by changing bottoms only: the
// tops, and the moves with them, stay.
TEST(BoardModel, EnsureColoursBringsTheNewestAndASecondColourInAtTheBottom) {
  constexpr int D = 3;
  const std::vector<int> palette = {A, B, C, D};
  struct Case {
    Stacks stacks;
    int newest;
    Stacks expected;
  };
  const Case cases[] = {
      {{{A, B}, {B, A}}, D, {{A, B}, {B, D}}},            // the last two-cap slot takes it
      {{{A, B}, {B, A}, {C}}, D, {{A, B}, {B, D}, {C}}},  // a lone cap is a top: left alone
      {{{A, D}, {B, A}}, D, {{A, D}, {B, A}}},            // shown already
      {{{A, A}, {A, A}}, -1, {{A, A}, {A, B}}},           // one colour: the palette's next
      {{{A, A}, {A, A}}, A, {{A, A}, {A, B}}},            // the newest is the one colour
      {{{A, A}, {A, A}}, C, {{A, A}, {A, C}}},            // the newest makes two colours
      {{{A, A, A}, {A, A}}, D, {{A, A, A}, {A, D}}},
      {{{A}, {A}}, D, {{A}, {A}}},  // no bottom that is not a top
  };
  for (const auto& c : cases) {
    const board::Board before = make(c.stacks);
    const board::Board after = board::ensure_colours(before, c.newest, palette);
    EXPECT_EQ(caps_of(after), c.expected) << "newest " << c.newest;
    for (std::size_t i = 0; i < c.stacks.size(); ++i) {
      if (!c.stacks[i].empty()) {
        EXPECT_EQ(after.slots[i].caps.front(), c.stacks[i].front());
      }
    }
  }
  // A closed slot is not part of the board shown.
  board::Board closed = make({{A, B}, {B, A}});
  closed.slots[1].open = false;
  EXPECT_EQ(caps_of(board::ensure_colours(closed, D, palette)), (Stacks{{A, D}, {B, A}}));
}

}  // namespace
