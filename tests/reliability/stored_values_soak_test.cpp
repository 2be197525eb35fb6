// Every scene started from stores whose every key holds a value play never writes (negative,
// huge, 2, 30, 999), then played at random while the analytics service and the network fail:
// no crash, no bad read (the sanitizer builds run this too), and the promises of the store hold
// after every action. make soak plays longer.
#include <gtest/gtest.h>

#include <climits>
#include <random>

#include "core/keys.h"
#include "engine/board_report.h"
#include "reliability/random_player.h"
#include "reliability/soak_scale.h"
#include "scenes/scene_list.h"
#include "support/test_game.h"

namespace reliability {
namespace {

constexpr int kRoundsPerScene = 8;
constexpr int kActionsPerRound = 500;
constexpr int kSettledFrames = 30;  // a wait this long lets every move and blast finish
constexpr int kCapsPerSlot = 4;
constexpr int kLastLevel = 29;
constexpr std::uint64_t kSeed = 4242;
constexpr double kLateAdSeconds = 20;
constexpr int kAdEndOneIn = 8;  // after about one action in eight, the ad on screen ends

constexpr int kOrdinaryBound = 6;  // 0..5: flags, small counts, early levels
const int kOddValues[] = {-1, -200, INT_MIN, INT_MAX, INT_MAX - 100, 2, 30, 999, 24, 100000000};

// Every key odd; or, to reach further into play, each key odd or ordinary at even odds.
void fill_with_odd_values(engine::Store& store, std::mt19937_64& random, bool all_odd) {
  for (std::string_view key : core::keys::All) {
    bool odd = all_odd || random() % 2;
    store.set(key, odd ? kOddValues[random() % std::size(kOddValues)]
                       : static_cast<int>(random() % kOrdinaryBound));
  }
  store.commit();
}

using Snapshot = std::map<std::string, int, std::less<>>;

Snapshot snapshot(const engine::Store& store) {
  Snapshot s;
  for (auto& [k, v] : store.entries()) s[k] = v;
  return s;
}

int at(const Snapshot& s, std::string_view key) {
  auto it = s.find(key);
  return it == s.end() ? 0 : it->second;
}

// The store's promises between two moments of play; empty when they hold.
std::string broken_promise(const Snapshot& before, const Snapshot& after) {
  int coin0 = at(before, core::keys::Coin), coin1 = at(after, core::keys::Coin);
  if (coin1 < coin0 && coin1 < 0)
    return "Coin went from " + std::to_string(coin0) + " to " + std::to_string(coin1);
  auto slot_closed = [&](std::string_view key) {
    return at(before, key) == 1 && at(after, key) != 1;
  };
  for (auto key : core::keys::SlotSortingIndex)
    if (slot_closed(key)) return std::string(key) + " closed";
  for (auto key : core::keys::SlotIndex)
    if (slot_closed(key)) return std::string(key) + " closed";
  int lock0 = at(before, core::keys::SortingLevelLock),
      lock1 = at(after, core::keys::SortingLevelLock);
  // Level selection rewrites a lock past the last level as the last level; nothing else lowers it.
  bool clamped = lock0 > kLastLevel && lock1 == kLastLevel;
  if (lock1 < lock0 && !clamped)
    return "SortingLevelLock went from " + std::to_string(lock0) + " to " + std::to_string(lock1);
  return "";
}

std::string overfull_slot(engine::Engine& eng) {
  // The matching board refills every open slot once slots 0..3 are empty, one that still holds
  // caps included: there a stack may grow past four by the rules.
  if (auto* scene = eng.scenes().active(); !scene || scene->name() == core::scenes::kMatching)
    return "";
  auto* board = eng.find_component<engine::BoardReporter>();
  if (!board || board->report_selected() != -1) return "";
  for (const auto& slot : board->report_slots())
    if (slot.caps.size() > kCapsPerSlot)
      return "slot " + std::to_string(slot.index) + " holds " + std::to_string(slot.caps.size()) +
             " caps";
  return "";
}

// The services around the game fail too, in turn: the analytics check fails, the probe gets
// 500 and no ad fills; or the probe is never answered, the network is gone and ads come late.
void break_services(TestGame& game, int round) {
  switch (round % 3) {
    case 1:
      game.analytics.set_dependency_status(sdk::analytics::DependencyStatus::UnavailableOther);
      game.http.answer = {500, ""};
      if (game.ads_sdk) game.ads_sdk->network().set_fill_all(false);
      break;
    case 2:
      game.http.hold = true;
      game.network.state = engine::Reachability::None;
      // Ads that come back long after the screen that asked for them is gone.
      if (game.ads_sdk) game.ads_sdk->network().set_latency_all(kLateAdSeconds);
      break;
    default:
      break;
  }
}

class StoredValuesSoak : public testing::TestWithParam<std::string> {};

TEST_P(StoredValuesSoak, PlayFromOddStoresKeepsTheStoresPromises) {
  const int rounds = kRoundsPerScene * soak_scale();
  for (int round = 0; round < rounds; ++round) {
    std::uint64_t seed = kSeed + static_cast<std::uint64_t>(round);
    std::mt19937_64 random(seed);
    TestGame game(seed);
    fill_with_odd_values(game.eng.store(), random, round % 2 == 0);
    break_services(game, round);
    game.load(GetParam());
    RandomPlayer player(game.eng, seed, PlayerWeights{55, 35, 10, 2, 90});
    Snapshot before = snapshot(game.eng.store());
    std::string history;
    for (int i = 0; i < kActionsPerRound; ++i) {
      std::string what = player.act();
      // The player watches an ad to its end or closes it early, whichever is on screen.
      if (game.ads_sdk && random() % kAdEndOneIn == 0)
        what += random() % 2 ? (game.ads_sdk->watch_to_end() ? ", ad watched" : "")
                             : (game.ads_sdk->close() ? ", ad closed" : "");
      history += what + "\n";
      Snapshot after = snapshot(game.eng.store());
      std::string broken = broken_promise(before, after);
      if (broken.empty() && player.last_wait_frames >= kSettledFrames)
        broken = overfull_slot(game.eng);
      ASSERT_EQ(broken, "") << "seed " << seed << ", in " << game.eng.scenes().active()->name()
                            << ", after: " << what << "\nlast actions:\n"
                            << history.substr(history.size() > 2000 ? history.size() - 2000 : 0);
      before = std::move(after);
    }
  }
}

std::vector<std::string> scene_names() {
  TestGame game;
  std::vector<std::string> names;
  for (auto& [index, name] : game.eng.scenes().list()) names.push_back(name);
  return names;
}

INSTANTIATE_TEST_SUITE_P(Scenes, StoredValuesSoak, testing::ValuesIn(scene_names()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           std::string n = info.param;
                           for (char& c : n)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return n;
                         });

}  // namespace
}  // namespace reliability
