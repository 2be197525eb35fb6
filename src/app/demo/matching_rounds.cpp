// The endless mode after the last sorting level: matches chosen as a player picks them (the move
// that clears the most caps now), a deal when the board has no move, the gift wheel spun at each
// gift point, every new cap collected (the premium video tried first), a slot bought whenever
// the game points at one. What the mode promises is checked on the way (endless_checks.cpp).
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "app/demo/demo_player.h"
#include "app/demo/endless_screen.h"
#include "board/solver.h"
#include "board/stack_rules.h"
#include "core/field_names.h"
#include "core/keys.h"
#include "matching/manager.h"
#include "scenes/scene_list.h"

namespace app::demo {

namespace {

namespace keys = core::keys;

constexpr double kSceneLimit = 10.0;
constexpr double kMoveLimit = 2.0;      // a match pays 0.5 s after the drop, plus its reward step
constexpr double kAdBreakLimit = 20.0;  // the ad break closes itself

matching::Manager& manager() {
  return endless_manager();
}

board::SameColour same_colour() {
  return [](int a, int b) { return manager().TotalMaterial->same(a, b); };
}

// The move that clears the most caps now, among the slots that take taps.
std::optional<board::Move> best_move(const std::vector<engine::SlotReport>& slots) {
  board::Stacks stacks;
  for (const auto& s : slots) stacks.push_back(s.caps);
  const auto same = same_colour();
  std::optional<board::Move> best;
  int best_cleared = 0;
  for (board::Move m : board::legal_moves(stacks, same)) {
    const auto& from = slots.at(static_cast<std::size_t>(m.from));
    const auto& to = slots.at(static_cast<std::size_t>(m.to));
    if (!from.tappable || !to.tappable) continue;
    const int cleared =
        board::lift_run(from.caps, same) + board::removal_run(to.caps, from.caps.front(), same);
    if (cleared > best_cleared) {
      best = m;
      best_cleared = cleared;
    }
  }
  return best;
}

// The lowest closed slot: the one the unlock prompt points at (slots open in order).
int next_closed_slot() {
  const auto slots = manager().report_slots();
  for (const auto& s : slots)
    if (!s.open) return s.index;
  return -1;
}

// Whether the coins pay for `slot` (the prices start at the first closed slot of a fresh board).
bool affordable(int slot, int coins) {
  const auto& price = manager().UnlockPrice;
  const int k = slot - matching::kFirstLocked;
  return k >= 0 && k < static_cast<int>(price.size()) &&
         coins >= price[static_cast<std::size_t>(k)];
}

}  // namespace

matching::Manager& endless_manager() {
  if (!matching::Manager::ins) throw DemoFailure("no matching screen is active");
  return *matching::Manager::ins;
}

// The switch happens at the end of the frame that asked for it; a reloaded screen opens with its
// new-cap panel closed.
void DemoPlayer::wait_for_matching_screen() {
  wait_until(
      [&] {
        return scene() == core::scenes::kMatching && matching::Manager::ins &&
               !shown("UnlockCapPanel");
      },
      kSceneLimit, "the endless mode's screen");
  frame();  // the screen is set up before its first frame
  check_fresh_board();
}

// Whatever the last match opened, answered as a player would; true when something was.
bool DemoPlayer::answer_matching_panels() {
  check_one_panel();
  if (close_screen_ad()) return true;
  if (shown("UnlockCapPanel")) {
    collect_new_cap();
    return true;
  }
  if (shown("GiftPanel")) {
    open_gift();
    return true;
  }
  if (shown("AdsBreakMatching")) {
    wait_until([&] { return !shown("AdsBreakMatching"); }, kAdBreakLimit, "the ad break to close");
    return true;
  }
  if (shown("TutorialPanel")) {
    if (!buy_next_slot())
      throw DemoFailure("the game points at a slot to buy, but it cannot be bought with " +
                        std::to_string(key(keys::Coin)) + " coins");
    return true;
  }
  if (shown("DealStockPanel")) {
    press("DealCloseBtn");
    return true;
  }
  return false;
}

// Taps the lock of the next closed slot when the coins pay for it; true when it opened.
bool DemoPlayer::buy_next_slot() {
  const int slot = next_closed_slot();
  if (slot < 0 || !affordable(slot, key(keys::Coin))) return false;
  tap(core::indexed("SlotLayout", slot));
  if (key(keys::SlotIndex.at(static_cast<std::size_t>(slot))) != 1)
    throw DemoFailure("could not buy slot " + std::to_string(slot) + " with " +
                      std::to_string(key(keys::Coin)) + " coins");
  ++tally_.endless_slots;
  return true;
}

void DemoPlayer::play_matching(int count) {
  try {
    wait_for_matching_screen();
    int made = 0;
    int level_start_matches = 0;
    auto level_line = [&](int level) {
      char line[160];
      std::snprintf(line, sizeof line,
                    "endless level %d  matches %d  coins %d  diamonds %d  MaterialPref %d",
                    level + 1, made - level_start_matches, key(keys::Coin), key(keys::Diamond),
                    key(keys::MaterialPref));
      out_ << line << std::endl;  // a line per level as it ends, through a pipe too
      level_start_matches = made;
    };
    while (made < count) {
      const int level = key(keys::LevelIndex);
      while (answer_matching_panels()) {
      }
      check_endless_board();
      if (key(keys::LevelIndex) != level) level_line(level);  // a new cap ended the level
      auto move = best_move(manager().report_slots());
      if (!move && buy_next_slot()) continue;  // a wider board before a reshuffle
      if (!move) {
        take_way_out();
        continue;
      }
      const Pay before = pay_now();
      tap(core::indexed("Slot", move->from));
      tap(core::indexed("Slot", move->to));
      wait_until(
          [&] { return key(keys::MatchCap) > before.matches; }, kMoveLimit,
          "the match from slot " + std::to_string(move->from) + " to " + std::to_string(move->to));
      frame();
      check_match_paid(before);
      ++made;
      ++tally_.matching_rounds;
    }
    while (answer_matching_panels()) {
    }
    level_line(key(keys::LevelIndex));
  } catch (const DemoFailure& e) {
    throw DemoFailure("endless mode, match " + std::to_string(tally_.matching_rounds + 1) + ": " +
                      e.what());
  }
}

}  // namespace app::demo
