#pragma once
// A sorting screen on the whole game, with helpers that read the board and play it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "board/solver.h"
#include "core/keys.h"
#include "engine/animation.h"
#include "engine/widgets.h"
#include "play/cap_stack.h"
#include "play/host_ops.h"
#include "sorting/grid_holder.h"
#include "sorting/level_table.h"
#include "sorting/sorting_manager.h"
#include "support/test_game.h"

namespace sorting_test {

namespace keys = core::keys;
inline constexpr const char* kScene = "3_CapsGamePlaySorting";
// Long enough for a move's removal and reward steps.
inline constexpr double kMoveTime = 0.3;

class SortingTest : public ::testing::Test {
 protected:
  TestGame game;

  // Starts level `level` with slots 0..5 open and the colours that playing in order gives.
  void start_level(int level, int colours_pref = -1) {
    game.store.set(keys::SortingLevelIndex, level);
    for (int s = 0; s <= 5; ++s) game.store.set(keys::SlotSortingIndex[s], 1);
    game.store.set(keys::SortingMaterialPref, colours_pref >= 0 ? colours_pref : prefs_for(level));
    game.load(kScene);
  }
  static int prefs_for(int level) {
    if (level <= 3) return 2;
    if (level <= 5) return 3;
    if (level <= 10) return 4;
    if (level <= 16) return 5;
    if (level == 17) return 6;
    if (level <= 22) return 7;
    return 8;
  }

  // Replaces the caps of slots 0.. with `board` (top first), opening those slots; the other
  // slots are emptied.
  void arrange(const board::Stacks& board) {
    auto& m = manager();
    m.Play().clear_all();
    game.eng.step();
    for (std::size_t s = 0; s < board.size(); ++s) {
      game.store.set(keys::SlotSortingIndex[s], 1);
      m.Play().open(static_cast<int>(s));
      m.Play().arrange(static_cast<int>(s), board[s]);
      board::set_tappable(m.Slot[s], true);
    }
  }

  sorting::SortingManager& manager() {
    EXPECT_NE(sorting::SortingManager::ins, nullptr);
    return *sorting::SortingManager::ins;
  }
  board::Stacks stacks() {
    board::Stacks out;
    for (auto& r : manager().report_slots()) out.push_back(r.caps);
    return out;
  }
  std::vector<int> slot(int s) { return stacks().at(static_cast<std::size_t>(s)); }
  bool tappable(int s) { return manager().report_slots().at(static_cast<std::size_t>(s)).tappable; }
  bool shown(const std::string& name) { return game.obj(name).active(); }
  std::string text(const std::string& name) {
    auto* l = game.obj(name).get<engine::Label>();
    return l ? l->text : "";
  }
  void tap_slot(int s) { game.tap("Slot[" + std::to_string(s) + "]"); }
  void move(int from, int to) {
    tap_slot(from);
    tap_slot(to);
    game.eng.run_for(kMoveTime);
  }
  bool event_sent(const std::string& name) {
    for (auto& e : game.analytics.event_names())
      if (e == name) return true;
    return false;
  }

  // Plays the board with the solver's best moves, through taps, until `matches` more matches
  // are made or no move is left; answers the matches made.
  int play(int matches) {
    int made = 0;
    while (made < matches) {
      board::Stacks now = stacks();
      int best = board::solve(now).matches;
      if (best == 0) break;
      bool played = false;
      for (board::Move m : board::legal_moves(now)) {
        if (!tappable(m.from)) continue;
        if (board::solve(*board::apply_move(now, m)).matches != best - 1) continue;
        move(m.from, m.to);
        played = true;
        break;
      }
      if (!played) break;
      ++made;
    }
    return made;
  }
};

}  // namespace sorting_test
