// The player's consent choice from the first launch to the next: what each ad request carried,
// and that nothing was requested before the consent screen was answered.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "ads/mediation_handler.h"
#include "core/keys.h"
#include "support/test_game.h"

namespace {

namespace k = core::keys;
using sdk::ads::RequestRecord;

// One launch of the game on the player's store. The ads network, the SDK's consent form and
// the process-wide ad state are new each time, as after a restart.
struct Launch {
  explicit Launch(engine::MemoryStore& store) : game(1, TestGame::Setup{&store, {}}) {}
  TestGame game;

  // Whether the consent panel waits for the player when the start-up screen opens.
  bool start() {
    game.load("StartUp");
    const bool panel = game.obj("consentad_untickpanel").active();
    game.eng.run_for(3);  // the SDK is up and the consent module has answered
    return panel;
  }
  std::vector<RequestRecord> requests() const { return game.ads_sdk->network().requests(); }
  // Runs on to the menu and asks for one interstitial, as an ad break would.
  void play_on() {
    game.eng.run_for(16);
    game.ads_sdk->close();  // the splash's app-open ad, where one came
    ads::FindMediation(game.eng)->LoadInterstitial();
    game.eng.run_for(2);
  }
};

// How many of `r` asked for personalised ads, and how many did not.
std::pair<int, int> split(const std::vector<RequestRecord>& r) {
  int personal = 0;
  for (const auto& x : r) personal += x.personalised;
  return {personal, static_cast<int>(r.size()) - personal};
}

struct ChoiceCase {
  const char* name;
  // The player's answer on a first launch, with the consent screen on; may use the SDK's form.
  std::function<void(TestGame&)> answer;
  sdk::ads::ConsentStatus form_status;  // what the consent module says after its update
  int stored_choice;                    // "PersonalisedAds" once answered
  bool personalised;                    // what every request after the answer carried
  // In the menu after that: whether the player withdraws in Settings.
  bool withdraw;
};

void Tick(TestGame& g) {
  g.press("consentad_untickpanel/TickBox");
}

TEST(ConsentChoice, EveryRequestCarriesTheChoiceAndNothingGoesBeforeTheAnswer) {
  using S = sdk::ads::ConsentStatus;
  const ChoiceCase cases[] = {
      {"agree: tick, OK",
       [](TestGame& g) {
         Tick(g);
         g.press("consenttad_tickpanel/OkButton");
       },
       S::NotRequired, 1, true, false},
      {"decline: OK with the box empty",
       [](TestGame& g) { g.press("consentad_untickpanel/OkButton"); }, S::NotRequired, 0, false,
       false},
      {"decline: continue without personalised ads",
       [](TestGame& g) { g.press("consentad_untickpanel/DeclineButton"); }, S::NotRequired, 0,
       false, false},
      {"agree here, then 'do not consent' on the SDK's form",
       [](TestGame& g) {
         Tick(g);
         g.press("consenttad_tickpanel/OkButton");
         g.consent.choose(false);
         g.eng.step();
       },
       S::Required, 0, false, false},
      {"decline here, then consent on the SDK's form",
       [](TestGame& g) {
         g.press("consentad_untickpanel/DeclineButton");
         g.consent.choose(true);
         g.eng.step();
       },
       S::Required, 1, true, false},
      {"agree, then withdraw in Settings",
       [](TestGame& g) {
         Tick(g);
         g.press("consenttad_tickpanel/OkButton");
       },
       S::NotRequired, 1, true, true},
  };
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine::MemoryStore store;
    {
      Launch first(store);
      first.game.consent.status_after_update = c.form_status;
      ASSERT_TRUE(first.start());
      EXPECT_TRUE(first.requests().empty()) << "requested before the answer";
      EXPECT_EQ(first.game.consent.form_on_screen(), c.form_status == S::Required);
      c.answer(first.game);
      EXPECT_EQ(first.game.key(k::ConsentAd), 1);
      EXPECT_EQ(first.game.key(k::PersonalisedAds), c.stored_choice);
      // What went out after the last answer: everything, unless the SDK's form answered last
      // (the start-up loads go out the frame the screen is answered).
      const std::size_t answered = c.form_status == S::Required ? first.requests().size() : 0;
      first.play_on();
      ASSERT_EQ(first.game.eng.scenes().active()->name(), "0_MainMenu");
      auto all = first.requests();
      auto [personal, not_personal] =
          split({all.begin() + static_cast<std::ptrdiff_t>(answered), all.end()});
      EXPECT_GT(personal + not_personal, 0);
      EXPECT_EQ(personal > 0, c.personalised);
      EXPECT_EQ(not_personal > 0, !c.personalised);
      if (c.withdraw) {
        first.game.press("SettingBtn");
        EXPECT_TRUE(first.game.obj("SettingPanel/PersonalisedAdsOn").active());
        first.game.press("SettingPanel/WithdrawConsentBtn");
        EXPECT_EQ(first.game.key(k::ConsentAd), 0);
        EXPECT_EQ(first.game.key(k::PersonalisedAds), 0);
        EXPECT_TRUE(first.game.obj("SettingPanel/PersonalisedAdsOff").active());
        // The launch goes on; its next request is no longer personalised.
        const std::size_t before = first.requests().size();
        ads::FindMediation(first.game.eng)->LoadRewardedVideo();
        first.game.eng.step();
        auto after = first.requests();
        ASSERT_GT(after.size(), before);
        EXPECT_FALSE(after.back().personalised);
      }
    }
    // The next launch: an answered screen goes straight to the splash and every request
    // carries the stored choice; a withdrawn one asks again and requests nothing meanwhile.
    Launch next(store);
    EXPECT_EQ(next.start(), c.withdraw);
    if (c.withdraw) {
      next.game.eng.run_for(20);
      EXPECT_TRUE(next.requests().empty()) << "requested before the answer";
      next.game.press("consentad_untickpanel/DeclineButton");
    }
    next.play_on();
    auto [personal, not_personal] = split(next.requests());
    const bool expect_personal = c.withdraw ? false : c.personalised;
    EXPECT_GT(personal + not_personal, 0);
    EXPECT_EQ(personal > 0, expect_personal);
    EXPECT_EQ(not_personal > 0, !expect_personal);
  }
}

// Settings shows the stored choice and changes it both ways; agreeing there answers the
// question for a player who had withdrawn.
TEST(ConsentChoice, SettingsShowsAndChangesTheChoice) {
  engine::MemoryStore store;
  store.set(k::ConsentAd, 1);
  Launch launch(store);
  launch.game.load("0_MainMenu");
  launch.game.press("SettingBtn");
  EXPECT_TRUE(launch.game.obj("SettingPanel/PersonalisedAdsOff").active()) << "never agreed";
  launch.game.press("SettingPanel/PersonalisedAdsOff");
  EXPECT_EQ(store.get(k::PersonalisedAds), 1);
  EXPECT_TRUE(launch.game.obj("SettingPanel/PersonalisedAdsOn").active());
  launch.game.press("SettingPanel/PersonalisedAdsOn");
  EXPECT_EQ(store.get(k::PersonalisedAds), 0);
  EXPECT_EQ(store.get(k::ConsentAd), 1) << "choosing is not withdrawing";
  launch.game.press("SettingPanel/WithdrawConsentBtn");
  EXPECT_EQ(store.get(k::ConsentAd), 0);
  launch.game.press("SettingPanel/PersonalisedAdsOff");
  EXPECT_EQ(store.get(k::ConsentAd), 1);
  EXPECT_EQ(store.get(k::PersonalisedAds), 1);
}

}  // namespace
