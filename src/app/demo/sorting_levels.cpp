// The 30 sorting levels in order, played with the board solver's best moves. Each level's row
// of the level table says what the player has to do before its board appears: buy the slot the
// tutorial points at, use the power-up it hands out, or open its gift.
#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "app/demo/demo_player.h"
#include "board/solver.h"
#include "core/field_names.h"
#include "core/keys.h"
#include "scenes/scene_list.h"
#include "sdk/ads/mobile_ads.h"
#include "sorting/level_table.h"
#include "sorting/power_up_table.h"
#include "sorting/sorting_manager.h"

namespace app::demo {

namespace {

namespace keys = core::keys;

// Limits of the waits, in simulated seconds: far above what the game takes, so only a game
// that stopped answering reaches them.
constexpr double kBoardLimit = 6.0;      // a gift opens in 4 s, a power-up clears in 1.5 s
constexpr double kMoveLimit = 2.0;       // a match counts 0.21 s after the drop
constexpr double kCompleteLimit = 30.0;  // panel after 2 s, count after 1 s, up to ~7 s of count
constexpr double kAdBreakLimit = 20.0;   // the ad break closes itself after ~8 s
constexpr double kSceneLimit = 10.0;
constexpr double kSkipLimit = 60.0;  // the panel's wait for a video, then the video itself

constexpr const char* kSkipButton = "SkipLevelBtn";

// What the level lines call the power-ups, in the power-up table's order.
constexpr std::array<const char*, 4> kPowerUpNames = {"bomb", "dino", "panda", "penguin"};

sorting::SortingManager& manager() {
  if (!sorting::SortingManager::ins) throw DemoFailure("no sorting screen is active");
  return *sorting::SortingManager::ins;
}

board::Stacks stacks(const std::vector<engine::SlotReport>& slots) {
  board::Stacks out;
  for (const auto& s : slots) out.push_back(s.caps);
  return out;
}

int cap_count(const board::Stacks& b) {
  int n = 0;
  for (const auto& s : b) n += static_cast<int>(s.size());
  return n;
}

board::SameColour same_colour() {
  return [](int a, int b) { return manager().SameColour(a, b); };
}

// The next move of a best plan whose lifted slot takes taps now (the first tutorial opens its
// second slot only once the first is lifted, so the plan's own first move may have to wait).
std::optional<board::Move> next_move(const std::vector<engine::SlotReport>& slots,
                                     board::Plan& plan, std::size_t& next) {
  const board::Stacks now = stacks(slots);
  auto tappable = [&](int s) { return slots.at(static_cast<std::size_t>(s)).tappable; };
  if (next < plan.moves.size() && tappable(plan.moves[next].from)) return plan.moves[next++];
  const auto same = same_colour();
  const int best = board::solve(now, same).matches;
  for (board::Move m : board::legal_moves(now, same)) {
    if (!tappable(m.from)) continue;
    board::Stacks after = *board::apply_move(now, m, same);  // legal: it was listed
    board::Plan rest = board::solve(after, same);
    if (rest.matches != best - 1) continue;
    plan = std::move(rest);
    next = 0;
    return m;
  }
  return std::nullopt;
}

}  // namespace

void DemoPlayer::play_sorting(int first, const std::set<int>& skip) {
  for (int level = first; level < sorting::kLevelCount; ++level) {
    const std::string where = "level " + std::to_string(level + 1) + ": ";
    try {
      wait_until(
          [&] {
            return scene() == core::scenes::kSorting && sorting::SortingManager::ins &&
                   sorting::SortingManager::ins->LevelIndex == level;
          },
          kSceneLimit, "its screen");
      frame();  // the screen is set up before its first frame
      if (skip.count(level))
        skip_sorting_level(level);
      else
        play_sorting_level(level);
    } catch (const DemoFailure& e) {
      throw DemoFailure(where + e.what());
    }
  }
}

// The skip offer as a player takes it: the button, the loading panel, the whole video, then its
// close; the device is on line from the press until the game has moved on, and off line before
// the next screen starts.
void DemoPlayer::skip_sorting_level(int level) {
  const int index = key(keys::SortingLevelIndex);
  if (online_) online_(true);
  press(kSkipButton);
  wait_until(
      [&] {
        const bool moved = key(keys::SortingLevelIndex) != index || key(keys::Mode) != 1;
        if (moved && online_) online_(false);
        return moved;
      },
      kSkipLimit, "the skip video to pay");
  if (online_) online_(false);
  // The video has paid; the player closes it, as the front end's close button does.
  if (auto* sdk = engine_.service<sdk::ads::MobileAds>()) sdk->close();
  ++tally_.skipped;
  print_level_line(level, "skipped", "");
}

// What the level asks before its board appears, done as a player does it; what was done, for
// the level's line.
std::string DemoPlayer::build_sorting_board(int level) {
  const sorting::LevelRow& row = sorting::level_row(level);
  std::string done;
  auto board_built = [&] { return cap_count(stacks(manager().report_slots())) > 0; };
  if (board_built()) return done;  // a tutorial whose slot is owned builds its board at once
  switch (row.built_by) {
    case sorting::BuiltBy::AtOnce:
      break;
    case sorting::BuiltBy::SlotUnlock: {
      const int slot = sorting::start_arg(row, sorting::StartAction::UnlockButton);
      // The tutorial's coins come with the sale: what the padlock took is the rest.
      const int coins = key(keys::Coin) + manager().SaleGrant(slot);
      tap(core::indexed("SlotLayout", slot) + "/2");
      if (key(keys::SlotSortingIndex.at(static_cast<std::size_t>(slot))) != 1)
        throw DemoFailure("could not buy slot " + std::to_string(slot) + " with " +
                          std::to_string(coins) + " coins");
      ++tally_.slots_bought;
      done += "  bought slot " + std::to_string(slot) + " for " +
              std::to_string(coins - key(keys::Coin));
      break;
    }
    case sorting::BuiltBy::PowerUp: {
      const int h = sorting::start_arg(row, sorting::StartAction::PowerUpUsable);
      const auto& power = sorting::kPowerUps.at(static_cast<std::size_t>(h));
      press(core::indexed("AnimalBtn", h));
      const int slot = power_up_target(row.goal);
      const int uses = key(power.count_key);
      tap(core::indexed("SlotLayout", slot) + "/3");
      wait_until(
          [&] {
            auto slots = manager().report_slots();
            return key(power.count_key) == uses - 1 &&
                   slots.at(static_cast<std::size_t>(slot)).caps.empty() &&
                   std::any_of(slots.begin(), slots.end(), [](auto& s) { return s.tappable; });
          },
          kBoardLimit, "the power-up to clear slot " + std::to_string(slot));
      ++tally_.power_ups_used;
      done += "  " + std::string(kPowerUpNames.at(static_cast<std::size_t>(h))) + " on slot " +
              std::to_string(slot);
      break;
    }
    case sorting::BuiltBy::Gift: {
      const int gift = sorting::start_arg(row, sorting::StartAction::ShowGift);
      press(core::indexed("CapGiftList", gift));
      wait_until(board_built, kBoardLimit, "the gift to open");
      ++tally_.gifts_opened;
      done += "  opened gift " + std::to_string(gift);
      break;
    }
  }
  if (!board_built()) throw DemoFailure("no board appeared");
  return done;
}

// With the dead-end check on: in a level without a power-up, slots bought for coins (7 to 11,
// in order, once affordable) until a line of play into a board with no move left exists. The
// game must say so at once and its free restart must keep the slots, charge nothing and bring
// the level back.
std::string DemoPlayer::lead_into_dead_end(int level) {
  const sorting::LevelRow& row = sorting::level_row(level);
  if (!dead_ends_ || sorting::start_arg(row, sorting::StartAction::PowerUpStock) >= 0) return "";
  std::string done;
  constexpr int kFirstSold = 6;
  std::vector<board::Move> line;
  auto search = [&] {
    auto slots = manager().report_slots();
    std::vector<bool> sources;
    for (const auto& r : slots) sources.push_back(r.tappable);
    line = board::line_to_dead_end(stacks(slots), row.goal - key(keys::SortingMatchCap), sources,
                                   same_colour());
  };
  // The caps a purchase brings are random: a board that has no way into a dead end yet may
  // have one with the next slot.
  for (int slot = kFirstSold; slot < sorting::kSlotCount; ++slot) {
    if (key(keys::SlotSortingIndex.at(slot)) == 1) continue;
    if (key(keys::SlotSortingIndex.at(kFirstSold)) == 1) {
      search();
      if (!line.empty()) break;
    }
    const int coins = key(keys::Coin);
    if (coins < manager().PriceToOpen(slot)) break;
    tap(core::indexed("SlotLayout", slot) + "/2");
    if (key(keys::SlotSortingIndex.at(slot)) != 1)
      throw DemoFailure("could not buy slot " + std::to_string(slot + 1) + " with " +
                        std::to_string(coins) + " coins");
    ++tally_.dead_end_slots;
    done += "  bought slot " + std::to_string(slot + 1) + " for " +
            std::to_string(coins - key(keys::Coin));
  }
  if (key(keys::SlotSortingIndex.at(kFirstSold)) != 1) return done;
  if (line.empty()) search();
  if (line.empty()) return done;
  for (board::Move m : line) {
    if (shown("DeadBoardPanel")) throw DemoFailure("a board with a move was told it had none");
    const int count = key(keys::SortingMatchCap);
    tap(core::indexed("Slot", m.from));
    tap(core::indexed("Slot", m.to));
    wait_until([&] { return key(keys::SortingMatchCap) > count; }, kMoveLimit,
               "the match from slot " + std::to_string(m.from) + " to " + std::to_string(m.to));
    frame();
  }
  if (!shown("DeadBoardPanel")) throw DemoFailure("a board with no move left was not told");
  const int coins = key(keys::Coin);
  std::array<bool, sorting::kSlotCount> owned{};
  for (int slot = 0; slot < sorting::kSlotCount; ++slot)
    owned[static_cast<std::size_t>(slot)] = key(keys::SlotSortingIndex.at(slot)) == 1;
  press("DeadBoardPanel/RestartBtn");
  wait_until([&] { return !shown("DeadBoardPanel") && key(keys::SortingMatchCap) == 0; },
             kSceneLimit, "the restarted level");
  frame();
  build_sorting_board(level);
  for (int slot = 0; slot < sorting::kSlotCount; ++slot)
    if (owned[static_cast<std::size_t>(slot)] && key(keys::SlotSortingIndex.at(slot)) != 1)
      throw DemoFailure("the restart lost the bought slot " + std::to_string(slot + 1));
  if (key(keys::Coin) != coins)
    throw DemoFailure("the restart charged " + std::to_string(coins - key(keys::Coin)) + " coins");
  ++tally_.dead_ends;
  return done + "  dead end after " + std::to_string(line.size()) + " moves told, restarted free";
}

void DemoPlayer::play_sorting_level(int level) {
  const sorting::LevelRow& row = sorting::level_row(level);

  std::string done = build_sorting_board(level);  // what the player did besides moving caps
  done += lead_into_dead_end(level);

  // The moves, each through two taps, each waited out until the match has counted.
  board::Plan plan = board::solve(stacks(manager().report_slots()), same_colour());
  if (plan.matches < row.goal)
    throw DemoFailure("the board allows " + std::to_string(plan.matches) + " of the " +
                      std::to_string(row.goal) + " matches it asks for");
  std::size_t next = 0;
  int matches = 0;
  while (key(keys::SortingMatchCap) < row.goal) {
    auto slots = manager().report_slots();
    auto m = next_move(slots, plan, next);
    if (!m) throw DemoFailure("no move left with " + std::to_string(matches) + " matches made");
    const int caps = cap_count(stacks(slots));
    const int count = key(keys::SortingMatchCap);
    tap(core::indexed("Slot", m->from));
    tap(core::indexed("Slot", m->to));
    wait_until([&] { return key(keys::SortingMatchCap) > count; }, kMoveLimit,
               "the match from slot " + std::to_string(m->from) + " to " + std::to_string(m->to));
    frame();  // the removed caps leave at the end of the frame
    tally_.caps_cleared += caps - cap_count(stacks(manager().report_slots()));
    ++matches;
  }
  tally_.matches += matches;

  // The completion panel, the band's count, and the ad break after odd levels.
  wait_until([&] { return shown("ContinueBtn"); }, kCompleteLimit, "the continue button");
  wait_until([&] { return !shown("InsterstitialadsBreak"); }, kAdBreakLimit,
             "the ad break to close");
  if (shown("CharacterPanel")) done += "  character collected";
  ++tally_.levels;

  print_level_line(
      level, "goal " + std::to_string(row.goal) + "  matches " + std::to_string(matches), done);
  press("ContinueBtn");
}

void DemoPlayer::print_level_line(int level, const std::string& what, const std::string& done) {
  char line[160];
  std::snprintf(line, sizeof line, "level %2d  %s  coins %+6d = %6d  diamonds %2d", level + 1,
                what.c_str(), key(keys::Coin) - coins_seen_, key(keys::Coin), key(keys::Diamond));
  coins_seen_ = key(keys::Coin);
  out_ << line << done << std::endl;  // a line per level as it ends, through a pipe too
}

// The slot a power-up clears: the one whose loss still leaves the goal in reach with the fewest
// caps left over, as a player who looks ahead would pick it.
int DemoPlayer::power_up_target(int goal) {
  const auto slots = manager().report_slots();
  const board::Stacks now = stacks(slots);
  const auto same = same_colour();
  int best = -1;
  int best_left = 0;
  for (std::size_t s = 0; s < slots.size(); ++s) {
    if (now[s].empty()) continue;
    const std::string marker = core::indexed("SlotLayout", static_cast<int>(s)) + "/3";
    if (!shown(marker)) continue;
    board::Stacks without = now;
    without[s].clear();
    board::Plan plan = board::solve(without, same);
    if (plan.matches < goal) continue;
    if (best < 0 || plan.caps_left < best_left) {
      best = static_cast<int>(s);
      best_left = plan.caps_left;
    }
  }
  if (best < 0) throw DemoFailure("no slot for the power-up leaves the goal in reach");
  return best;
}

}  // namespace app::demo
