// The start-up consent screen and the SDK consent form loop, through the real start-up scene.
#include <gtest/gtest.h>

#include "core/keys.h"
#include "placements/ads_consent_first_controller.h"
#include "placements/gdprs.h"
#include "support/test_game.h"

namespace {

using sdk::ads::ConsentStatus;

struct Consent : ::testing::Test {
  TestGame game;
  void start() { game.load("StartUp"); }
  bool shown(const std::string& name) { return game.obj(name).active(); }
  std::string scene() { return game.eng.scenes().active()->name(); }
};

TEST_F(Consent, AFirstLaunchWaitsOnThePanelUntilAnswered) {
  start();
  EXPECT_TRUE(shown("consentad_untickpanel"));
  EXPECT_FALSE(shown("UserSplash"));
  // Twice the splash's longest wait of 15 s, so a countdown running behind the panel would have
  // reached the menu by now.
  game.eng.run_for(30);
  EXPECT_EQ(scene(), "StartUp");
  EXPECT_EQ(game.key(core::keys::ConsentAd), 0);
  EXPECT_TRUE(game.ads_sdk->network().requests().empty());
}

TEST_F(Consent, TickingSwapsThePanelsAndOkShowsTheSplash) {
  start();
  // Tick, untick, tick again: the two panels are the two states of one box, each with its own
  // TickBox, and the answer is given from the ticked one. The spelling of their names differs
  // beyond the tick, so copy it exactly.
  game.press("consentad_untickpanel/TickBox");
  EXPECT_TRUE(shown("consenttad_tickpanel"));
  EXPECT_FALSE(shown("consentad_untickpanel"));
  game.press("consenttad_tickpanel/TickBox");
  EXPECT_TRUE(shown("consentad_untickpanel"));
  game.press("consentad_untickpanel/TickBox");
  game.press("consenttad_tickpanel/OkButton");
  EXPECT_EQ(game.key(core::keys::ConsentAd), 1);
  EXPECT_TRUE(shown("UserSplash"));
  EXPECT_FALSE(shown("consenttad_tickpanel"));
}

// The splash waits for the app-open ad only while one may still come: the menu follows 2 s after
// the ad is ready, or 2 s after it is clear that none will come, and 15 s after OK at the latest.
struct SplashCase {
  const char* name;
  engine::Reachability network;
  bool fill;
  double ad_latency;
  double menu_from, menu_to;  // seconds after OK
  bool ad_shown;
};

TEST_F(Consent, TheSplashHoldsThePlayerOnlyWhileTheAppOpenAdMayStillCome) {
  // Offline nothing can come, so the wait is the bare 2 s with 0.1 s of slack. With a network the
  // answer takes time first, hence the upper end of 6 s. At 60 s latency the 15 s limit decides,
  // and the ad must not be shown.
  const SplashCase cases[] = {
      {"offline", engine::Reachability::None, true, 0.5, 2.0, 2.1, false},
      {"an ad that loads", engine::Reachability::Lan, true, 0.5, 2.0, 6.0, true},
      {"no fill", engine::Reachability::Lan, false, 0.5, 2.0, 6.0, false},
      {"an ad slower than the splash", engine::Reachability::Lan, true, 60.0, 15.0, 15.1, false},
  };
  for (const auto& c : cases) {
    TestGame fresh;
    fresh.network.state = c.network;
    fresh.ads_sdk->network().set_fill_all(c.fill);
    fresh.ads_sdk->network().set_latency_all(c.ad_latency);
    fresh.load("StartUp");
    fresh.press("consentad_untickpanel/TickBox");
    fresh.press("consenttad_tickpanel/OkButton");
    const double ok = fresh.eng.time().time;
    // The 30 s bound turns a splash that never ends into a failed check on the scene name rather
    // than a test that hangs.
    while (fresh.eng.scenes().active()->name() == "StartUp" && fresh.eng.time().time - ok < 30)
      fresh.eng.step();
    const double menu = fresh.eng.time().time - ok;
    EXPECT_EQ(fresh.eng.scenes().active()->name(), "0_MainMenu") << c.name;
    EXPECT_GE(menu, c.menu_from) << c.name;
    EXPECT_LE(menu, c.menu_to) << c.name;
    EXPECT_EQ(fresh.log.contains("Displayed app open ad"), c.ad_shown) << c.name;
  }
}

TEST_F(Consent, AReturningLaunchSkipsThePanelAndWithdrawBringsItBackNextLaunch) {
  game.store.set(core::keys::ConsentAd, 1);
  start();
  EXPECT_FALSE(shown("consentad_untickpanel"));
  EXPECT_TRUE(shown("UserSplash"));
  game.press("UserSplash/WithdrawButton");
  EXPECT_EQ(game.key(core::keys::ConsentAd), 0);
  EXPECT_TRUE(shown("UserSplash")) << "withdrawing changes nothing on screen now";
  game.eng.run_for(16);
  EXPECT_EQ(scene(), "0_MainMenu");
  // Loading StartUp again on the same store stands for the next launch: the key is 0 now, so the
  // panel is back.
  start();
  EXPECT_TRUE(shown("consentad_untickpanel"));
}

TEST_F(Consent, LinksOpenOnlyTheirConfiguredWebAddressesAndMoreAppsNeedsTheNetwork) {
  game.store.set(core::keys::ConsentAd, 1);
  start();
  game.network.state = engine::Reachability::None;
  game.press("UserSplash/MoreAppsButton");
  EXPECT_TRUE(game.urls.opened.empty());
  game.network.state = engine::Reachability::Lan;
  game.press("UserSplash/MoreAppsButton");
  // Exactly one also proves that the offline press was dropped, not kept until the network
  // returned. ASSERT guards the index below.
  ASSERT_EQ(game.urls.opened.size(), 1u);
  EXPECT_EQ(game.urls.opened[0].rfind("https://", 0), 0u);
}

TEST_F(Consent, TheFormComesBackAfterEachDismissalOnlyWhileConsentIsRequired) {
  // Set before the scene loads, as the consent update is asked for during start-up.
  game.consent.status_after_update = ConsentStatus::Required;
  start();
  game.eng.step();
  game.eng.step();
  ASSERT_TRUE(game.consent.form_on_screen());
  const auto& req = *game.consent.last_request();
  EXPECT_FALSE(req.tag_for_under_age_of_consent);
  EXPECT_EQ(req.debug_settings.geography, sdk::ads::DebugGeography::EEA);
  // Stops here on a wrong size, as the next line reads element 0; of the id itself just the length
  // is checked.
  ASSERT_EQ(req.debug_settings.test_device_hashed_ids.size(), 1u);
  EXPECT_EQ(req.debug_settings.test_device_hashed_ids[0].size(), 32u);

  game.consent.choose(true);  // the status becomes Obtained: the form is loaded, not shown
  game.eng.run_for(0.5);
  EXPECT_FALSE(game.consent.form_on_screen());
  // One form was loaded at the start and one after the dismissal; the second stays off screen
  // because the status is no longer Required.
  EXPECT_EQ(game.consent.forms_loaded(), 2);
  EXPECT_EQ(game.consent.forms_shown(), 1);
}

TEST_F(Consent, AStatusOtherThanRequiredLeavesTheFormLoadedButNotShown) {
  start();
  game.eng.run_for(0.5);
  EXPECT_EQ(game.consent.forms_loaded(), 1);
  EXPECT_EQ(game.consent.forms_shown(), 0);
  EXPECT_NE(game.obj("GDPRS").get<placements::GDPRS>()->_consentForm, nullptr);
}

TEST_F(Consent, ErrorsAreLoggedAndStopTheLoopWhileTheGameGoesOn) {
  struct Case {
    std::function<void(sdk::ads::ConsentModule&)> fail;
    int loaded, shown;
  };
  // Each row breaks one step of update, load and show. The form counts as loaded just in the last,
  // where loading succeeded before showing failed; shown stays 0 throughout.
  for (const Case& c :
       std::vector<Case>{{[](auto& m) {
                            m.update_error = sdk::ads::FormError{7, "update failed"};
                          },
                          0, 0},
                         {[](auto& m) {
                            m.load_error = sdk::ads::FormError{8, "load failed"};
                          },
                          0, 0},
                         {[](auto& m) {
                            m.show_error = sdk::ads::FormError{9, "show failed"};
                          },
                          1, 0}}) {
    TestGame g;
    g.consent.status_after_update = ConsentStatus::Required;
    c.fail(g.consent);
    // Answered in advance, so the splash can run out: 1 s here and 15 s below pass its 15 s limit,
    // and the menu must open.
    g.store.set(core::keys::ConsentAd, 1);
    g.load("StartUp");
    g.eng.run_for(1);
    EXPECT_TRUE(g.log.contains("Consent error"));
    EXPECT_EQ(g.consent.forms_loaded(), c.loaded);
    EXPECT_EQ(g.consent.forms_shown(), c.shown);
    g.eng.run_for(15);
    EXPECT_EQ(g.eng.scenes().active()->name(), "0_MainMenu");
  }
}

}  // namespace
