// The free hint names an action the player can take now, whatever state the board is in.
#include "sorting/hint_choice.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using sorting::Hint;
using sorting::HintKind;
using sorting::HintSituation;
using sorting::TaughtAction;

// Checks the hint chooser as a pure function, with no game or scene running. Each case pairs a
// named situation with the hint it must give, and one loop runs them all through choose_hint. In a
// stack the first colour is the top cap, and -1 stands for a slot that does not apply.
struct Case {
  std::string name;
  HintSituation situation;
  Hint want;
};

std::vector<bool> all(std::size_t n) {
  return std::vector<bool>(n, true);
}

// The defaults describe the plain state: no run lifted, no power-up armed and no taught action, so
// a case spells out only what differs.
HintSituation at(board::Stacks stacks, std::vector<bool> tappable, int lifted = -1,
                 bool armed = false, TaughtAction taught = {}) {
  HintSituation s;
  s.stacks = std::move(stacks);
  s.tappable = std::move(tappable);
  s.lifted = lifted;
  s.armed = armed;
  s.taught = taught;
  return s;
}

TEST(HintChoice, NamesAnActionThePlayerCanTakeNow) {
  // For the armed case, clearing slot 2 leaves {2, 0} and {2}, where the 2s still match. Clearing
  // slot 1 leaves {0} and {2}, and clearing slot 3 leaves {2, 0} and {0}, both without a match.
  // Before a lift only the starting slot must take taps, so a move may end on a slot that is
  // switched off for now; once a run is lifted, its drop must take taps too.
  const std::vector<Case> cases = {
      {"a best move between slots that take taps",
       at({{1}, {0}, {0}, {1}}, all(4)),
       {HintKind::Move, 0, 3}},
      {"the tutorial has switched slots 0 and 1 off: the move starts on slot 2",
       at({{1}, {0}, {0}}, {false, false, true}),
       {HintKind::Move, 2, 1}},
      {"no slot that takes taps can start a move",
       at({{0}, {0}, {1}}, {false, false, true}),
       {HintKind::NoMove, -1, -1}},
      {"the board is still to come: the slot to buy",
       at({{}, {}, {}}, all(3), -1, false, {HintKind::Buy, 4}),
       {HintKind::Buy, 4, -1}},
      {"the gift to open",
       at({{}, {}}, all(2), -1, false, {HintKind::OpenGift, 1}),
       {HintKind::OpenGift, 1, -1}},
      {"the power-up to use",
       at({{0}, {1}}, all(2), -1, false, {HintKind::UsePowerUp, 2}),
       {HintKind::UsePowerUp, 2, -1}},
      {"an armed power-up clears the slot that leaves the most, never an empty one",
       at({{}, {2, 0}, {0}, {2}}, all(4), -1, true),
       {HintKind::ClearSlot, 2, -1}},
      {"an armed power-up with nothing to clear",
       at({{}, {}}, all(2), -1, true),
       {HintKind::NoMove, -1, -1}},
      {"a lifted run is dropped where it matches",
       at({{0}, {1}, {0}}, all(3), 0),
       {HintKind::Move, 0, 2}},
      {"a lifted run with nowhere to go is put back",
       at({{1}, {0}, {0}}, all(3), 0),
       {HintKind::PutBack, 0, -1}},
      {"a lifted run takes the drop that keeps the most matches",
       // 0 on 1 leaves {0, 1} {1}: stuck; 0 on 2 uncovers the 1s.
       at({{0}, {0}, {0, 1}, {1}}, all(4), 0),
       {HintKind::Move, 0, 2}},
      {"a lifted run whose only match is on a switched-off slot is put back",
       at({{0}, {0}, {1}, {1}}, {true, false, true, true}, 0),
       {HintKind::PutBack, 0, -1}},
      {"no move left", at({{0}, {1}, {}}, all(3)), {HintKind::NoMove, -1, -1}},
  };
  for (const Case& c : cases) {
    const Hint got = sorting::choose_hint(c.situation);
    // The three fields are compared separately, so a failure names the case and shows which part
    // of the hint is wrong.
    EXPECT_EQ(got.kind, c.want.kind) << c.name;
    EXPECT_EQ(got.from, c.want.from) << c.name;
    EXPECT_EQ(got.to, c.want.to) << c.name;
  }
}

}  // namespace
