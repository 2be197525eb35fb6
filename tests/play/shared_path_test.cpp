// The one play path both modes share, played through each mode's real screen: every case runs
// once per mode, and what the modes do differently (the delay, the payout, the empty target,
// the refill) is a column of the mode's row.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "core/keys.h"
#include "engine/animation.h"
#include "engine/widgets.h"
#include "matching/manager.h"
#include "matching/slot_holder.h"
#include "play/cap_stack.h"
#include "play/host_ops.h"
#include "sorting/grid_holder.h"
#include "sorting/sorting_manager.h"
#include "support/test_game.h"

namespace {

namespace keys = core::keys;
using Stacks = std::vector<std::vector<int>>;
constexpr int A = 0, B = 1, C = 2;

struct Mode {
  const char* name;
  std::function<void(TestGame&)> open_screen;
  std::function<play::BoardPlay&()> play;
  std::function<engine::Vec3(int slot, int m)> up_position;
  float removal_delay;
  int coins;                                   // what a match pays
  std::string_view count_key;                  // the match count it adds to
  bool drops_on_empty;                         // an empty target takes the top cap
  bool refills;                                // an emptied slot is filled again after the match
  bool one_collected_row;                      // the collection display hides the other rows
  std::vector<std::string_view> also_counted;  // other counts a match adds one to
};

sorting::SortingManager& sorting_manager() {
  return *sorting::SortingManager::ins;
}
matching::Manager& matching_manager() {
  return *matching::Manager::ins;
}

const Mode kModes[] = {
    {"sorting",
     [](TestGame& g) {
       sorting::SortingManager::ResetStaticFlags();
       g.store.set(keys::SortingLevelIndex, 2);
       for (int s = 0; s <= 5; ++s) g.store.set(keys::SlotSortingIndex[s], 1);
       g.store.set(keys::SortingMaterialPref, 2);
       g.load("3_CapsGamePlaySorting");
     },
     []() -> play::BoardPlay& { return sorting_manager().Play(); },
     [](int s, int m) { return sorting_manager().holders[s]->uppos[m]->position(); },
     0.2f,
     200,
     keys::SortingMatchCap,
     false,
     false,
     true,
     {}},
    {"endless",
     [](TestGame& g) {
       matching::Manager::ResetStatics();
       g.load("2_CapsGamePlayOpen");
     },
     []() -> play::BoardPlay& { return matching_manager().Play(); },
     [](int s, int m) { return matching_manager().Slot[s]->uppos[m]; },
     0.5f,
     100,
     keys::MatchCap,
     true,
     true,
     false,
     {keys::AdBreak}},
};

// One mode's screen with a board arranged on its first slots (the others emptied).
class SharedPath {
 public:
  SharedPath(const Mode& mode, const Stacks& stacks) : mode(mode) {
    mode.open_screen(game);
    play().clear_all();
    game.eng.step();
    for (std::size_t s = 0; s < stacks.size(); ++s) {
      const int i = static_cast<int>(s);
      play().open(i);
      play().arrange(i, stacks[s]);
      board::set_tappable(slot(i), true);
    }
    game.store.set(keys::Coin, 0);
  }

  play::BoardPlay& play() { return mode.play(); }
  engine::Object* slot(int i) { return &game.obj("Slot[" + std::to_string(i) + "]"); }
  // The caps the slot object shows, top first.
  std::vector<int> shown(int i) {
    std::vector<int> out;
    for (int k = 0; k < board::cap_count(*slot(i)); ++k)
      out.push_back(board::cap_colour(*slot(i), k));
    return out;
  }
  std::vector<engine::Vec3> places(int i) {
    std::vector<engine::Vec3> out;
    for (int k = 0; k < board::cap_count(*slot(i)); ++k)
      out.push_back(board::cap_at(*slot(i), k)->position());
    return out;
  }
  void tap(int i) { game.tap("Slot[" + std::to_string(i) + "]"); }
  bool on(const std::string& name) { return game.obj(name).active(); }

  const Mode& mode;
  TestGame game;
};

TEST(SharedPath, ATapLiftsTheTopRunByTheLiftTableAndASecondPutsItBack) {
  struct Case {
    std::vector<int> stack;
    int lifted;
    const char* line;
  };
  const Case cases[] = {
      {{C, C, C, C}, 4, "Bool_4-4_true"},    {{C, C, C, B}, 3, "Bool_4-3_true"},
      {{A, A, B, A}, 2, "Bool_4-2_true"},    {{A, B, B, B}, 1, "Bool_4-1_true"},
      {{C, C, C}, 3, "Bool_3-3_true"},       {{C, C, B}, 2, "Bool_3-2_true"},
      {{C, B, B}, 1, "Bool_3-1_true"},       {{A, A}, 2, "Bool_2-2_true"},
      {{A, B}, 1, "Bool_2-1_true"},          {{A}, 1, "Bool_1-1_true"},
      {{B, B, B, B, B}, 1, "Bool_1-1_true"},
  };
  for (const Mode& mode : kModes)
    for (const auto& c : cases) {
      SharedPath p(mode, {c.stack});
      const auto before = p.places(0);
      p.tap(0);
      EXPECT_EQ(p.play().selected(), 0) << mode.name << " " << c.line;
      EXPECT_EQ(p.play().lifted(), c.lifted) << mode.name << " " << c.line;
      EXPECT_TRUE(p.game.log.contains(c.line)) << mode.name << " " << c.line;
      for (int m = 0; m < static_cast<int>(before.size()); ++m)
        EXPECT_EQ(p.places(0)[m], m < c.lifted ? mode.up_position(0, m) : before[m])
            << mode.name << " " << c.line << " cap " << m;
      p.game.eng.audio().played.clear();
      p.tap(0);
      EXPECT_EQ(p.play().selected(), -1) << mode.name;
      EXPECT_EQ(p.play().lifted(), 0) << mode.name;
      EXPECT_EQ(p.places(0), before) << mode.name << " " << c.line << ": every cap back in place";
      EXPECT_TRUE(p.game.log.contains("Bool_" + std::to_string(c.lifted) + "_false")) << mode.name;
      EXPECT_EQ(p.game.eng.audio().played.size(), 1u) << mode.name << ": the tap sound";
    }
}

TEST(SharedPath, AnEmptySlotLiftsNothing) {
  for (const Mode& mode : kModes) {
    SharedPath p(mode, {{}, {A}});
    p.tap(0);
    EXPECT_EQ(p.play().selected(), -1) << mode.name;
  }
}

// A target that does not take the run: the selection stays, with the wrong-move feedback for
// another colour, with nothing for a grown stack; an empty slot is the modes' difference.
TEST(SharedPath, TargetsThatDoNotTakeTheRun) {
  struct Case {
    const char* what;
    Stacks board;
    bool feedback;
  };
  const Case cases[] = {
      {"another colour", {{A, A}, {B, B}}, true},
      {"a stack grown past four", {{A, A}, {A, A, A, A, A}}, false},
  };
  for (const Mode& mode : kModes)
    for (const auto& c : cases) {
      SharedPath p(mode, c.board);
      p.game.obj("WrongCap").set_active(false);
      p.tap(0);
      p.tap(1);
      EXPECT_EQ(p.on("WrongCap"), c.feedback) << mode.name << ", " << c.what;
      EXPECT_EQ(p.on("Emoji[0]"), c.feedback) << mode.name << ", " << c.what;
      EXPECT_EQ(p.play().selected(), 0) << mode.name << ", " << c.what;
      EXPECT_EQ(p.play().lifted(), 2) << mode.name << ", " << c.what;
      EXPECT_FALSE(p.play().flying()) << mode.name << ", " << c.what;
      EXPECT_EQ(p.shown(1), c.board[1]) << mode.name << ", " << c.what;
      p.game.eng.run_for(1.5);
      EXPECT_FALSE(p.on("WrongCap")) << mode.name << ": the feedback hides itself";
    }
}

TEST(SharedPath, AnEmptyTargetIsWrongOrTakesTheTopCap) {
  for (const Mode& mode : kModes) {
    SharedPath p(mode, {{A, A, B}, {}});
    p.game.obj("WrongCap").set_active(false);
    p.tap(0);
    p.tap(1);
    EXPECT_EQ(p.on("WrongCap"), !mode.drops_on_empty) << mode.name;
    EXPECT_FALSE(p.play().flying()) << mode.name;
    if (mode.drops_on_empty) {
      EXPECT_EQ(p.shown(1), std::vector<int>{A}) << mode.name;
      EXPECT_EQ(p.shown(0), (std::vector<int>{A, B})) << mode.name;
      EXPECT_EQ(p.play().selected(), -1) << mode.name;
    } else {
      EXPECT_EQ(p.shown(1), std::vector<int>{}) << mode.name;
      EXPECT_EQ(p.play().selected(), 0) << mode.name;
    }
    p.game.eng.run_for(1.0);
    EXPECT_EQ(p.game.key(keys::Coin), 0) << mode.name << ": no move, no pay";
  }
}

TEST(SharedPath, AMatchRemovesBothRunsAfterTheModesDelayAndPaysAFlatFee) {
  struct Case {
    Stacks board;
    std::vector<int> source_left, target_left;
    const char* combo;
    const char* line;
    int pictures;
  };
  const Case cases[] = {
      {{{C}, {C, C, C, B}}, {}, {B}, "+3", "Destroy-4-3", 3},  // a lone cap takes three along
      {{{C, C}, {C, C, C, C}}, {}, {}, "+4", "Destroy-4-4", 4},
      {{{B, B, A}, {B, A}}, {A}, {A}, "+1", "Destroy-2-1", 1},
      {{{C, C, C}, {C}}, {}, {}, "+1", "Destroy-1-1", 1},
  };
  for (const Mode& mode : kModes)
    for (const auto& c : cases) {
      SharedPath p(mode, c.board);
      p.game.obj("CapBucketSeries[0]").set_active(true);  // an earlier match's row
      p.tap(0);
      p.tap(1);
      EXPECT_TRUE(p.play().flying()) << mode.name << " " << c.line;
      EXPECT_TRUE(p.on("Nice")) << mode.name;
      p.game.eng.run_for(mode.removal_delay - 0.05);
      EXPECT_EQ(p.shown(1), c.board[1]) << mode.name << " " << c.line << ": nothing removed yet";
      p.game.eng.run_for(0.1);
      EXPECT_FALSE(p.play().flying()) << mode.name;
      EXPECT_EQ(p.play().selected(), -1) << mode.name;
      EXPECT_EQ(p.play().lifted(), 0) << mode.name;
      auto left = [&](const std::vector<int>& expected) {
        return expected.empty() && mode.refills ? 4u : expected.size();
      };
      EXPECT_EQ(p.shown(0).size(), left(c.source_left)) << mode.name << " " << c.line;
      EXPECT_EQ(p.shown(1).size(), left(c.target_left)) << mode.name << " " << c.line;
      if (!c.target_left.empty()) {
        EXPECT_EQ(p.shown(1), c.target_left) << mode.name;
      }
      EXPECT_EQ(p.game.obj("ComboText").get<engine::Label>()->text, c.combo) << mode.name;
      EXPECT_TRUE(p.game.log.contains(c.line)) << mode.name << " " << c.line;
      EXPECT_EQ(p.game.key(keys::Coin), mode.coins) << mode.name << " " << c.line;
      EXPECT_EQ(p.game.key(mode.count_key), 1) << mode.name << " " << c.line;
      for (std::string_view k : mode.also_counted)
        EXPECT_EQ(p.game.key(k), 1) << mode.name << " " << k;
      EXPECT_EQ(p.game.obj("CapBucket").get<engine::Animator>()->current(), "Bucket") << mode.name;
      // The collection display shows the run taken from the target.
      engine::Object& row = p.game.obj("CapBucketSeries[1]");
      EXPECT_TRUE(row.active()) << mode.name;
      for (int k = 0; k < 4; ++k)
        EXPECT_EQ(row.child(k)->active_self(), k < c.pictures) << mode.name << " " << c.line;
      EXPECT_EQ(row.child(0)->visual.colour_index, c.board[1][0]) << mode.name;
      EXPECT_EQ(p.game.obj("CapBucketSeries[0]").active_self(), !mode.one_collected_row)
          << mode.name << ": the earlier match's row";
    }
}

// The same payout on a full balance and count holds at the top instead of wrapping.
TEST(SharedPath, AMatchOnAFullBalanceKeepsItAndTheCountAtTheTop) {
  for (const Mode& mode : kModes) {
    SharedPath p(mode, {{A}, {A}});
    p.game.store.set(keys::Coin, INT_MAX - 47);
    p.game.store.set(mode.count_key, INT_MAX);
    p.game.store.set(keys::AdBreak, INT_MAX);
    p.tap(0);
    p.tap(1);
    p.game.eng.run_for(mode.removal_delay + 0.1);
    EXPECT_EQ(p.game.key(keys::Coin), INT_MAX) << mode.name;
    EXPECT_EQ(p.game.key(mode.count_key), INT_MAX) << mode.name;
    EXPECT_GE(p.game.key(keys::AdBreak), 0) << mode.name << ": the ad-break count does not wrap";
  }
}

TEST(SharedPath, TapsWaitWhileTheRunFlies) {
  for (const Mode& mode : kModes) {
    SharedPath p(mode, {{A, A}, {A}, {A, B}});
    p.tap(0);
    p.tap(1);
    ASSERT_TRUE(p.play().flying()) << mode.name;
    p.tap(0);  // would put back mid-flight
    p.tap(2);  // would start a second move
    EXPECT_EQ(p.play().target(), 1) << mode.name;
    p.game.eng.run_for(mode.removal_delay + 0.1);
    EXPECT_EQ(p.shown(2), (std::vector<int>{A, B})) << mode.name;
    EXPECT_EQ(p.game.key(mode.count_key), 1) << mode.name;
    EXPECT_EQ(p.play().selected(), -1) << mode.name;
  }
}

TEST(SharedPath, TheLiftedCapsFlyTowardsTheTargetsTopCap) {
  for (const Mode& mode : kModes) {
    SharedPath p(mode, {{A}, {A}});
    p.tap(0);
    const engine::Vec3 goal = p.places(1)[0];
    const float start = engine::distance(p.places(0)[0], goal);
    p.tap(1);  // the tap's own frame flies the caps one step
    EXPECT_NEAR(start - engine::distance(p.places(0)[0], goal), 20.0f / 60.0f, 1e-3) << mode.name;
    p.game.eng.run_for(mode.removal_delay - 0.05);
    EXPECT_EQ(p.places(0)[0], goal) << mode.name;
  }
}

// A power-up clears the target while the run flies: the landing removes nothing, the run goes
// back where it stood with nothing left lifted, and the move still pays and counts.
TEST(SharedPath, ATargetEmptiedDuringTheFlightRemovesNothingButStillCounts) {
  for (const Mode& mode : kModes) {
    SharedPath p(mode, {{B, B, A}, {B}});
    const auto before = p.places(0);
    p.tap(0);
    p.tap(1);
    p.play().clear(1);
    p.game.eng.run_for(mode.removal_delay + 0.1);
    EXPECT_EQ(p.shown(0), (std::vector<int>{B, B, A})) << mode.name;
    EXPECT_EQ(p.places(0), before) << mode.name;
    EXPECT_EQ(p.play().selected(), -1) << mode.name;
    EXPECT_EQ(p.play().lifted(), 0) << mode.name;
    EXPECT_EQ(p.game.key(keys::Coin), mode.coins) << mode.name;
    EXPECT_EQ(p.game.key(mode.count_key), 1) << mode.name;
  }
}

// Every reading of a slot agrees within the frame that removes caps: the model, the report and
// the slot object all leave them out at once.
TEST(SharedPath, EveryReadingOfASlotAgreesInTheFrameOfARemoval) {
  for (const Mode& mode : kModes) {
    SharedPath p(mode, {{A, B}, {C}});
    p.play().clear(0);
    EXPECT_EQ(p.play().cap_count(0), 0) << mode.name;
    EXPECT_TRUE(p.shown(0).empty()) << mode.name;
    engine::BoardReporter* report = &mode == &kModes[0]
                                        ? static_cast<engine::BoardReporter*>(&sorting_manager())
                                        : &matching_manager();
    EXPECT_TRUE(report->report_slots()[0].caps.empty()) << mode.name;
    EXPECT_EQ(p.slot(0)->child_count(), 2u) << mode.name << ": the objects go at the frame's end";
    p.tap(0);
    EXPECT_EQ(p.play().selected(), -1) << mode.name << ": nothing to lift";
  }
}

}  // namespace
