// What the endless mode promises a player, checked as the demo plays it: no stack above four
// caps, never a board without a move and without a way out, no fresh board without a move or
// without the newest colour, one full-screen panel at a time with nothing showing through, every
// reward paid exactly once (a match, a full bar, a gift wheel, a new cap, its premium video), a bar
// that never sticks and a next-cap picture that is never blank.
#include <set>
#include <string>

#include "app/demo/demo_player.h"
#include "app/demo/endless_screen.h"
#include "board/board_model.h"
#include "board/stack_rules.h"
#include "core/keys.h"
#include "engine/widgets.h"
#include "placements/online.h"
#include "play/colour_table.h"
#include "sdk/ads/mobile_ads.h"

namespace app::demo {

namespace {

namespace keys = core::keys;

constexpr int kMatchCoins = 100;
constexpr int kFullBarCoins = 1000;
constexpr int kLastNewCapPref = 22;   // a new cap is offered while "MaterialPref" is at most this
constexpr double kDealSeconds = 1.3;  // a deal reshuffles after 1.2 s
constexpr double kGiftLimit = 15.0;   // the wheel turns, the box opens for 1.2 s, shows for 3 s
constexpr double kVideoLimit = 15.0;  // the loading panel's count is about 8.3 s
constexpr int kWheelPays[] = {2, 3, 5};

float bar_fill() {
  auto* bar = endless_manager().NewCoinBar;
  return bar ? bar->fill() : 0.0f;
}

std::string paid(int n) {
  return n == 0 ? "nothing" : std::to_string(n);
}

}  // namespace

DemoPlayer::Pay DemoPlayer::pay_now() const {
  return {key(keys::MatchCap), key(keys::Coin), key(keys::MaterialPref), bar_fill()};
}

// A match pays its coins once; past the last colour, the match that fills the bar also pays the
// full bar once and the bar starts again.
void DemoPlayer::check_match_paid(const Pay& before) {
  const int coins = key(keys::Coin) - before.coins;
  const bool restarted = bar_fill() < before.fill;
  if (before.pref > kLastNewCapPref && restarted) {
    if (coins != kMatchCoins + kFullBarCoins)
      throw DemoFailure("the full bar paid " + paid(coins - kMatchCoins) + " coins, not " +
                        std::to_string(kFullBarCoins));
    ++tally_.full_bars;
  } else if (coins != kMatchCoins) {
    throw DemoFailure("a match paid " + paid(coins) + " coins, not " + std::to_string(kMatchCoins));
  }
  if (key(keys::MatchCap) != before.matches + 1)
    throw DemoFailure("one match counted " + std::to_string(key(keys::MatchCap) - before.matches) +
                      " times");
}

void DemoPlayer::check_endless_board() {
  matching::Manager& m = endless_manager();
  for (const auto& slot : m.report_slots())
    if (static_cast<int>(slot.caps.size()) > board::kMaxStack)
      throw DemoFailure("slot " + std::to_string(slot.index) + " holds " +
                        std::to_string(slot.caps.size()) + " caps");
  if (m.NextCap && m.NextCap->picture.empty()) throw DemoFailure("the next-cap picture is blank");
  if (bar_fill() >= 1)
    throw DemoFailure("the bar is full and nothing opened (MaterialPref " +
                      std::to_string(key(keys::MaterialPref)) + ")");
}

// One full-screen panel at a time, and nothing of the board or the HUD through it. The rewarded
// loading panel stands over the offer it loads for, so it is not one of them.
void DemoPlayer::check_one_panel() {
  static constexpr const char* kPanels[] = {"GiftPanel",        "UnlockCapPanel",
                                            "DealStockPanel",   "WatchVideoBombPanel",
                                            "AdsBreakMatching", "WarningPanel"};
  std::string up;
  int count = 0;
  for (const char* name : kPanels)
    if (shown(name)) {
      up += (count++ ? " and " : "") + std::string(name);
    }
  if (count > 1) throw DemoFailure("two full-screen panels at once: " + up);
  if (count == 0) return;
  if (shown("GridObject") || shown("GamePlaySCreen"))
    throw DemoFailure("the board shows through " + up);
  // The feedback of the move that opened the panel goes with the board.
  static constexpr const char* kFeedback[] = {"Emoji[0]",   "Emoji[3]", "WrongCap",         "Nice",
                                              "CoinReward", "Combo",    "MatchCoinParticle"};
  for (const char* name : kFeedback)
    if (shown(name))
      throw DemoFailure("the feedback " + std::string(name) + " shows through " + up);
}

// A board just built (on entry, after a new cap) is never dead on arrival and shows the colour
// collected last, and more than one colour.
void DemoPlayer::check_fresh_board() {
  matching::Manager& m = endless_manager();
  if (!m.TotalMaterial) return;
  const board::Board& b = m.Play().board();
  if (!board::has_move(b, m.TotalMaterial->matcher()))
    throw DemoFailure("a fresh board has no move");
  std::set<int> colours;
  for (const auto& slot : b.slots) colours.insert(slot.caps.begin(), slot.caps.end());
  const int newest = m.NewestColour();
  if (newest >= 0 && !colours.contains(newest))
    throw DemoFailure("a fresh board lacks the newest colour (" + std::to_string(newest) + ")");
  if (colours.size() < 2) throw DemoFailure("a fresh board is of one colour");
}

// A board without a move: the deal is the way out, stocked or free, and it leaves a move.
void DemoPlayer::take_way_out() {
  const int stock = key(keys::DealStock);
  press("DealBtn");
  if (shown("DealStockPanel"))
    throw DemoFailure("a board without a move and no way out: the deal asks for a video (" +
                      std::to_string(stock) + " deals left)");
  wait(kDealSeconds);
  ++tally_.deals;
  if (!endless_manager().Play().has_move()) throw DemoFailure("a deal left a board without a move");
}

// The premium offer first, live exactly while the device is online (off line no video can come,
// so it is greyed out and the free cap is taken); when its video pays the cap is collected once,
// and when it does not (no fill, or one closed early) the offer is still there and the free cap
// is taken.
void DemoPlayer::collect_new_cap() {
  const int level = key(keys::LevelIndex);
  auto* sdk = engine_.service<sdk::ads::MobileAds>();
  auto* premium = object("PremiumCapBtn").get<engine::Button>();
  const bool live = premium && premium->interactable;
  if (live != placements::Online(engine_))
    throw DemoFailure(live ? "the premium offer is live off line"
                           : "the premium offer is off on line");
  if (live) press("PremiumCapBtn");
  bool video = false;
  wait_until(
      [&] {
        video = sdk && sdk->screen_ad() && sdk->screen_ad()->rewarded;
        return video || !shown("RewardedLoadingPanel");
      },
      kVideoLimit, "the premium cap's video or the loading panel to close");
  if (video) {
    sdk->watch_to_end();
    wait_until([&] { return key(keys::LevelIndex) != level; }, kVideoLimit,
               "the premium cap's video to pay");
    wait_for_matching_screen();
    if (key(keys::LevelIndex) != level + 1)
      throw DemoFailure("the premium cap was paid " +
                        std::to_string(key(keys::LevelIndex) - level) + " times");
    ++tally_.premium_caps;
  } else {
    if (key(keys::LevelIndex) != level) throw DemoFailure("a premium cap paid without a video");
    if (!shown("UnlockCapPanel")) throw DemoFailure("the new cap went with its premium offer");
    press("FreeCapBtn");
    wait_for_matching_screen();
    if (key(keys::LevelIndex) != level + 1)
      throw DemoFailure("the free cap was paid " + paid(key(keys::LevelIndex) - level) + " times");
  }
  ++tally_.new_caps;
}

// The wheel pays 2, 3 or 5 diamonds once, then the gift opens and the panel closes.
void DemoPlayer::open_gift() {
  const int diamonds = key(keys::Diamond);
  press("GetRewardBtn");
  wait_until([&] { return !shown("GiftPanel"); }, kGiftLimit, "the gift panel to close");
  const int won = key(keys::Diamond) - diamonds;
  bool one_of = false;
  for (int n : kWheelPays) one_of = one_of || won == n;
  if (!one_of) throw DemoFailure("the gift wheel paid " + paid(won) + " diamonds");
  ++tally_.endless_gifts;
}

// A full-screen ad of the ad network (an ad break's interstitial) is watched to its end.
bool DemoPlayer::close_screen_ad() {
  auto* sdk = engine_.service<sdk::ads::MobileAds>();
  if (!sdk || !sdk->screen_ad()) return false;
  sdk->watch_to_end();
  frame();
  return true;
}

}  // namespace app::demo
