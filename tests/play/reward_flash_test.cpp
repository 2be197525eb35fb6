// The coin flash tells what each paying event of both modes paid: the coins the balance gained,
// or nothing at all when the event paid no coins (a power-up, a figure, a skipped level).
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/amount.h"
#include "core/keys.h"
#include "engine/time.h"
#include "engine/widgets.h"
#include "matching/manager.h"
#include "placements/recording_mediation.h"
#include "play/host_ops.h"
#include "sorting/sorting_manager.h"
#include "support/test_game.h"

namespace {

namespace k = core::keys;

constexpr const char* kSorting = "3_CapsGamePlaySorting";
constexpr const char* kMatching = "2_CapsGamePlayOpen";

// One game with the steps the cases share. Store keys that a scene should start from are written
// before its load.
struct Rig {
  TestGame game;
  // Not owned: the component belongs to an object in the persistent scene, made at the first call
  // of ads().
  RecordingMediation* facade = nullptr;

  // Cases with a video call this before loading their level and again for earn(), and both calls
  // must reach the same object, hence the kept pointer.
  RecordingMediation& ads() {
    if (!facade) {
      auto& o = game.eng.scenes().persistent().create("AdsFacade");
      facade = &o.add<RecordingMediation>();
      facade->rewarded_ready = true;
    }
    return *facade;
  }
  // Sorting level `level` with slots 0..5 open and `pref` as the colours' key.
  void sorting_level(int level, int pref) {
    game.store.set(k::SortingLevelIndex, level);
    game.store.set(k::SortingLevelLock, level);
    for (int s = 0; s <= 5; ++s) game.store.set(k::SlotSortingIndex[s], 1);
    game.store.set(k::SortingMaterialPref, pref);
    game.load(kSorting);
  }
  // Two lone caps of one colour in slots 0 and 1, the rest of the board empty.
  void two_alike() {
    // The mode is told by which manager exists at the moment, so a scene must be loaded first;
    // with neither manager nothing happens.
    if (auto* m = sorting::SortingManager::ins) {
      m->Play().clear_all();
      game.eng.step();
      for (int s : {0, 1}) {
        m->Play().arrange(s, std::vector<int>{0});
        board::set_tappable(m->Slot[s], true);
      }
    } else if (auto* m = matching::Manager::ins) {
      // Here slots 0 and 1 alone are emptied and refilled; the others stay as the load left them.
      for (int s : {0, 1}) {
        m->Play().arrange(s, {});
        game.eng.step();
        m->Play().arrange(s, std::vector<int>{0});
      }
    }
  }
  void match() {
    game.tap("Slot[0]");
    game.tap("Slot[1]");
  }
  // `keys` runs after the coin is set and before the load, so a case can add to or override the
  // starting store.
  void endless(std::function<void()> keys = {}) {
    matching::Manager::ResetStatics();
    game.store.set(k::Coin, 1);  // never exactly a slot's price
    if (keys) keys();
    game.load(kMatching);
  }
  void every_colour_in() {
    game.store.set(k::MaterialPref, 23);
    game.store.set(k::LevelIndex, 20);
    game.store.set(k::BarGift, 1);  // this round's gift answered
  }
};

// Set-up and event are kept apart so that the balance can be read between them, and coins gained
// on the way there do not count.
struct FlashCase {
  const char* event;
  std::function<void(Rig&)> before;  // up to the moment of the event
  std::function<void(Rig&)> event_;  // the event itself
  // In engine time, run as fixed steps, not in real time.
  double seconds;                    // how long it takes to pay
  int coins;                         // what it pays
  const char* flash;                 // what the flash says meanwhile ("" = not shown)
  // Cases that expect no flash need this: without it they would also pass if the event had never
  // happened. Left empty, nothing is checked.
  std::string_view done_key = {};    // a key the event sets, to show it happened
  int done_value = 0;
};

TEST(RewardFlash, SaysWhatEachEventOfBothModesPaid) {
  const FlashCase cases[] = {
      {"sorting match",
       [](Rig& r) {
         r.sorting_level(2, 2);
         r.two_alike();
       },
       [](Rig& r) { r.match(); }, 0.3, 200, "+200.0$"},
      {"sorting match that wins the level",
       [](Rig& r) {
         r.sorting_level(1, 2);
         r.game.store.set(k::SortingMatchCap, 2);
         r.two_alike();
       },
       [](Rig& r) { r.match(); }, 0.3, 200, "+200.0$"},
      {"sorting power-up clear",
       [](Rig& r) {
         r.sorting_level(5, 3);
         r.game.press("AnimalBtn[1]");
       },
       [](Rig& r) { r.game.tap("SlotLayout[3]/3"); }, 1.7, 0, "", k::Dinosour, 0},
      {"sorting figure video",
       [](Rig& r) {
         r.ads();
         r.sorting_level(2, 2);
         // Asking for the video is still set-up; the event is the reward arriving through earn().
         r.game.press("AnimalWatchBtn[1]/1");
         r.game.eng.run_for(0.2);
       },
       [](Rig& r) { r.ads().earn(); }, 0.5, 0, "", k::DinoSortUnlock, 1},
      {"sorting skip video",
       [](Rig& r) {
         r.ads();
         r.sorting_level(3, 2);
         r.game.press("SkipLevelBtn");
         // The level is skipped when the reward is earned, which takes the level index from 3 to
         // 4.
         r.game.eng.run_for(0.2);
       },
       [](Rig& r) { r.ads().earn(); }, 0.5, 0, "", k::SortingLevelIndex, 4},
      {"sorting new cap video",
       [](Rig& r) {
         r.ads();
         r.sorting_level(3, 2);
         r.game.press("ProCapBtn");
         r.game.eng.run_for(0.2);
       },
       [](Rig& r) { r.ads().earn(); }, 2.5, 0, "", k::SortingMaterialPref, 3},
      {"sorting gift", [](Rig& r) { r.sorting_level(6, 3); },
       [](Rig& r) { r.game.press("CapGiftList[0]"); }, 4.2, 0, "", k::SortingMaterialPref, 4},
      {"endless match",
       [](Rig& r) {
         r.endless();
         r.two_alike();
       },
       [](Rig& r) { r.match(); }, 0.6, 100, "+100.0$"},
      {"endless match that fills the bar past the last colour",
       [](Rig& r) {
         r.endless([&r] { r.every_colour_in(); });
         r.two_alike();
         // Just short of full, so the next match tips it over. The match pays 100 and the bar
         // 1000, and the flash must show them as one sum, 1100, not as two texts.
         matching::Manager::ins->NewCoinBar->set_fill(0.9999f);
       },
       [](Rig& r) { r.match(); }, 0.6, 100 + 1000, "+1.1K $"},
      {"endless bar found full on entry",
       [](Rig& r) {
         // Written out instead of calling endless(), because here the load is itself the event and
         // must not happen during set-up.
         r.game.store.set(k::Coin, 1);
         r.every_colour_in();
         r.game.store.set(k::BarFill, 1'000'000);  // a full bar
       },
       [](Rig& r) { r.game.load(kMatching); }, 0.1, 1000, "+1.0K $"},
      {"endless gift",
       [](Rig& r) {
         r.endless();
         auto& m = *matching::Manager::ins;
         m.NewCoinBar->set_fill(m.GiftPoints[0]);
         // Called directly, so the gift is offered without playing matches up to that point. This
         // case gains 200 coins and still expects no flash.
         m.FillamountCheck();
       },
       [](Rig& r) { r.game.press("Get2xRewardBtn"); }, 4.5, 200, "", k::Diamond, 2},
      {"endless power-up",
       [](Rig& r) {
         r.endless([&r] {
           r.game.store.set(k::MatchDinolock, 1);
           r.game.store.set(k::MatchDinoDestroy, 1);
         });
       },
       [](Rig& r) { r.game.press("AnimalDestoryBtnList[1]"); }, 3.0, 0, "", k::MatchDinoDestroy, 0},
  };
  for (const FlashCase& c : cases) {
    SCOPED_TRACE(c.event);
    // The statics outlive a Rig, so they are cleared before each new one; otherwise a case would
    // start with what the last one left.
    matching::Manager::ResetStatics();
    Rig rig;
    c.before(rig);
    // Whatever the flash said before the event is not what the event says.
    if (auto* flash = rig.game.eng.find("CoinReward")) flash->set_active(false);
    const int coins = rig.game.key(k::Coin);
    // Collects the different texts seen during the event. A second text, even for one step, makes
    // the comparison with the single expected one fail.
    std::set<std::string> said;
    auto look = [&] {
      // Looked up afresh each time, since an event may load a scene and bring a new flash object,
      // or none may exist yet.
      if (auto* flash = rig.game.eng.find("CoinReward"); flash && flash->active())
        said.insert(flash->get<engine::Label>()->text);
    };
    c.event_(rig);
    // Looks once before the first step, for a flash shown by the event call itself.
    look();
    for (double t = 0; t < c.seconds; t += engine::kFixedStep) {
      rig.game.eng.step();
      look();
    }
    if (!c.done_key.empty()) {
      EXPECT_EQ(rig.game.key(c.done_key), c.done_value) << c.done_key;
    }
    // In the plain endless match the balance goes from 1 to 101, so 100 was paid.
    const int paid = rig.game.key(k::Coin) - coins;
    EXPECT_EQ(paid, c.coins);
    if (*c.flash) {
      EXPECT_EQ(said, std::set<std::string>{c.flash});
      // Ties the text in the table to the measured gain: 200 coins must read "+200.0$" and 1100
      // "+1.1K $".
      EXPECT_EQ(c.flash, core::GainText(paid)) << "the flash is the balance's gain";
    } else {
      // The message is built only when the check fails, and then `said` has a first element to
      // read.
      EXPECT_TRUE(said.empty()) << "a flash of " << *said.begin() << " for " << paid << " coins";
    }
  }
  // Leaves no statics from the last case to later tests in the same process.
  matching::Manager::ResetStatics();
}

}  // namespace
