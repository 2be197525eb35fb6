// Ads drawn over the game: banners beside the board, full-screen ads with their countdown, and a
// rewarded ad that pays only when watched to the end.
#include <gtest/gtest.h>

#include "desktop/desktop_rig.h"
#include "sdk/ads/consent/consent_module.h"
#include "view/ads_screen.h"
#include "view/network_ads.h"

namespace {

using view::BannerEdge;
using view::FullScreenKind;

struct FakeAds : view::AdsScreen {
  std::vector<view::BannerOnScreen> shown;
  std::optional<view::FullScreenOnScreen> up;
  std::vector<std::uint64_t> watched_ids, closed_ids;

  std::vector<view::BannerOnScreen> banners() const override { return shown; }
  std::optional<view::FullScreenOnScreen> full_screen() const override { return up; }
  void watched(std::uint64_t id) override {
    watched_ids.push_back(id);
    up.reset();
  }
  void closed_early(std::uint64_t id) override {
    closed_ids.push_back(id);
    up.reset();
  }
};

struct AdsRig : DesktopRig {
  AdsRig()
      : DesktopRig([](engine::Scene& s) {
          make_slot(s, "Slot", {0, 4.5f, 0}, {1, 1, 0, 0});
        }) {
    screen->ads().attach(&ads);
  }
  void show(FullScreenKind kind, std::uint64_t id) {
    ads.up = view::FullScreenOnScreen{kind, id, "test-unit"};
  }
  // The countdown runs on the overlay's look at the game (every frame); drawing now and then
  // is enough for the test.
  void run(double seconds) {
    int frame = 0;
    for (double t = 0; t < seconds; t += 1.0 / 60) {
      game.eng.step();
      screen->refresh();
      if (++frame % 15 == 0) screen->draw();
    }
    screen->draw();
  }
  void click_close() {
    // The close control sits in the field's top right corner.
    auto f = screen->viewport().field();
    float u = screen->viewport().pixels_per_unit();
    screen->pointer_up(f.x + f.w - u * 0.75f, f.y + u * 0.85f);
  }
  FakeAds ads;
};

// The band at the top of the field that every screen leaves free for the banner.
constexpr float kFreeTopBand = 8.0f - 6.8f;

TEST(DesktopAds, ATopBannerTakesTheFreeBandAboveTheBoardAndTheBoardKeepsItsSize) {
  AdsRig rig;
  rig.render();
  auto before = rig.screen->viewport().field();
  rig.ads.shown = {{"banner", BannerEdge::Top, false, false}};
  EXPECT_TRUE(rig.screen->refresh()) << "a banner coming up is a new picture";
  rig.render();
  const auto& v = rig.screen->viewport();
  auto field = v.field();
  EXPECT_EQ(field.y, before.y);
  EXPECT_EQ(field.h, before.h);
  // Its strip is the settings' height, at the field's top edge, inside the free band.
  auto strip = rig.screen->ads().strip(rig.ads.shown[0], v);
  EXPECT_NEAR(strip.h, rig.settings.banner_height * v.pixels_per_unit(), 1);
  EXPECT_NEAR(strip.y, field.y, 0.5f);
  // The slot near the top is still fully drawn, below the banner.
  auto tube = v.box({0, 4.5f, 0}, 1.2f, 4.2f);
  EXPECT_GE(tube.y, strip.y + strip.h);
  EXPECT_LE(strip.y + strip.h, field.y + kFreeTopBand * v.pixels_per_unit() + 0.5f);
  EXPECT_EQ(rig.nearest_colour(rig.at_world(0.85f / 2 * 0.78f, 4.5f + 1.35f - 0.02f)), 1);
}

TEST(DesktopAds, InATallWindowTheBannerSitsInTheLetterboxOffTheField) {
  AdsRig rig;
  rig.ads.shown = {{"banner", BannerEdge::Top, false, false}};
  rig.canvas.~Offscreen();
  new (&rig.canvas) desktop::Offscreen(540, 1200);
  rig.open_screen();
  rig.screen->ads().attach(&rig.ads);
  rig.render();
  const auto& v = rig.screen->viewport();
  auto strip = rig.screen->ads().strip(rig.ads.shown[0], v);
  EXPECT_LE(strip.y + strip.h, v.field().y + 0.5f);
  EXPECT_NEAR(v.field().h, 960, 1);
}

TEST(DesktopAds, AMediumRectangleTakesTheHeightTheNetworkGivesItAndTheBoardKeepsItsSize) {
  AdsRig rig;
  rig.render();
  auto before = rig.screen->viewport().field();
  view::BannerOnScreen mrec{"mrec", BannerEdge::Bottom, false, true};
  mrec.height = 3.0f;
  rig.ads.shown = {mrec};
  rig.render();
  const auto& v = rig.screen->viewport();
  auto strip = rig.screen->ads().strip(mrec, v);
  // Sized against the whole window, as an ad is against the phone's screen: 3 of its 9 units.
  EXPECT_NEAR(strip.h, 3.0f * 540 / 9, 1.0f);
  EXPECT_NEAR(strip.y + strip.h, v.field().y + v.field().h, 0.5f);
  EXPECT_EQ(v.field().w, before.w);
  EXPECT_EQ(v.field().h, before.h);
}

TEST(DesktopAds, AClickOnABannerIsTheAdsNotTheGames) {
  int taps = 0;
  DesktopRig rig([&](engine::Scene& s) {
    make_slot(s, "Slot", {0, -6, 0}, {1}).get<engine::TapTarget>()->on_tap_fn = [&] { ++taps; };
  });
  FakeAds ads;
  view::BannerOnScreen mrec{"mrec", BannerEdge::Bottom, false, true};
  ads.shown = {mrec};
  rig.screen->ads().attach(&ads);
  rig.click(0, -6);
  EXPECT_EQ(taps, 0);
  ads.shown.clear();
  rig.click(0, -6);
  EXPECT_EQ(taps, 1);
}

TEST(DesktopAds, AnInterstitialClosesOnlyAfterItsCountdown) {
  AdsRig rig;
  rig.show(FullScreenKind::Interstitial, 7);
  rig.run(0.5);
  EXPECT_TRUE(rig.screen->covered());
  rig.click_close();
  EXPECT_TRUE(rig.ads.up.has_value()) << "closed before its countdown";
  rig.run(rig.settings.ad_countdown_seconds);
  rig.click_close();
  EXPECT_FALSE(rig.ads.up.has_value());
  EXPECT_EQ(rig.ads.watched_ids, std::vector<std::uint64_t>{7});
}

TEST(DesktopAds, ARewardedAdPaysOnlyWhenWatchedToTheEnd) {
  AdsRig rig;
  rig.show(FullScreenKind::Rewarded, 1);
  rig.run(1.0);
  rig.click_close();  // closed early: no reward
  EXPECT_EQ(rig.ads.closed_ids, std::vector<std::uint64_t>{1});
  EXPECT_TRUE(rig.ads.watched_ids.empty());

  rig.show(FullScreenKind::Rewarded, 2);
  rig.run(rig.settings.rewarded_seconds - 0.5);
  EXPECT_TRUE(rig.ads.watched_ids.empty());
  rig.run(1.0);
  EXPECT_EQ(rig.ads.watched_ids, std::vector<std::uint64_t>{2});
}

TEST(DesktopAds, AnAdTheNetworkTimesPaysOnlyOnceTheNetworkSaysItIsFinished) {
  AdsRig rig;
  view::FullScreenOnScreen ad{FullScreenKind::Rewarded, 4, "test-unit", 10.0, 0, false};
  rig.ads.up = ad;
  rig.run(rig.settings.rewarded_seconds + 1);  // longer than the overlay's own countdown
  EXPECT_TRUE(rig.ads.watched_ids.empty()) << "the network's clock, not the overlay's, decides";
  rig.ads.up->elapsed = 10;
  rig.ads.up->finished = true;
  rig.run(0.1);
  EXPECT_TRUE(rig.ads.up.has_value()) << "the player closes a finished ad";
  rig.click_close();
  EXPECT_EQ(rig.ads.watched_ids, std::vector<std::uint64_t>{4});
  EXPECT_TRUE(rig.ads.closed_ids.empty());
}

TEST(DesktopAds, TheGameGetsNoInputWhileAnAdIsUp) {
  AdsRig rig;
  int taps = 0;
  rig.game.eng.find("Slot")->get<engine::TapTarget>()->on_tap_fn = [&] { ++taps; };
  rig.show(FullScreenKind::AppOpen, 3);
  rig.run(0.1);
  rig.click(0, 5.5f);
  EXPECT_EQ(taps, 0);
  // The picture says what it is: a test ad.
  EXPECT_GT(rig.count_near({-3.0f, 7.4f, 0}, 2.6f, 0.7f, {255, 214, 10, 255}, 10), 100);
}

}  // namespace

namespace {

TEST(DesktopConsent, TheConsentFormIsDrawnOverTheGameAndPassesTheChoiceOn) {
  DesktopRig rig([](engine::Scene& s) { make_slot(s, "Slot", {0, 0, 0}, {1}); });
  auto& consent = rig.game.consent;
  bool dismissed = false;
  consent.Update({}, [](sdk::ads::MaybeError) {});
  rig.game.eng.step();
  consent.LoadForm([&](std::shared_ptr<sdk::ads::ConsentForm> form, sdk::ads::MaybeError) {
    consent.Show(form, [&](sdk::ads::MaybeError) { dismissed = true; });
  });
  for (int i = 0; i < 3 && !consent.form_on_screen(); ++i) rig.game.eng.step();
  ASSERT_TRUE(consent.form_on_screen());
  rig.render();
  EXPECT_TRUE(rig.screen->covered());
  // The game under the form takes no input; the form's first choice consents.
  int taps = 0;
  rig.game.eng.find("Slot")->get<engine::TapTarget>()->on_tap_fn = [&] { ++taps; };
  rig.click(0, 0);
  EXPECT_EQ(taps, 0);
  EXPECT_FALSE(consent.choice().has_value());
  const auto& v = rig.screen->viewport();
  auto f = v.field();
  float u = v.pixels_per_unit();
  // The "Consent" button: 3.2 units above the bottom of the form's card (9 units from 3.5 down).
  rig.screen->pointer_up(f.x + f.w / 2, f.y + u * (3.5f + 9 - 3.2f + 0.6f));
  rig.game.eng.step();
  ASSERT_TRUE(consent.choice().has_value());
  EXPECT_TRUE(*consent.choice());
  EXPECT_TRUE(dismissed);
}

}  // namespace

namespace {

// The overlay on the game's own stand-in network: a rewarded video pays only when it has played
// to its end, whatever the player clicks before.
TEST(DesktopNetworkAds, ARewardedVideoOfTheNetworkPaysOnlyWhenWatchedToTheEnd) {
  DesktopRig rig([](engine::Scene&) {});
  auto& sdk = *rig.game.ads_sdk;
  auto ads = view::network_ads(rig.game.eng);
  ASSERT_NE(ads, nullptr);
  rig.screen->ads().attach(ads.get());

  int rewards = 0;
  auto show_one = [&] {
    auto ad = sdk.NewRewardedAd("ca-app-pub-0000000000000000/rewarded");
    bool loaded = false;
    ad->OnAdLoaded.subscribe([&] { loaded = true; });
    ad->OnUserEarnedReward.subscribe([&](const sdk::ads::Reward&) { ++rewards; });
    ad->LoadAd({});
    for (int i = 0; i < 600 && !loaded; ++i) {
      sdk.advance(1.0 / 60);
      rig.game.eng.step();
    }
    EXPECT_TRUE(loaded);
    ad->Show();
    rig.game.eng.step();
    return ad;
  };
  auto play = [&](double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60) {
      sdk.advance(1.0 / 60);
      rig.game.eng.step();
      rig.screen->refresh();
    }
    rig.screen->draw();
  };
  auto close = [&] {
    auto f = rig.screen->viewport().field();
    float u = rig.screen->viewport().pixels_per_unit();
    rig.screen->pointer_up(f.x + f.w - u * 0.75f, f.y + u * 0.85f);
    rig.game.eng.step();
  };

  auto first = show_one();
  play(1.0);
  ASSERT_TRUE(rig.screen->covered());
  close();  // early: the ad goes, the reward does not come
  play(0.2);
  EXPECT_FALSE(sdk.screen_ad().has_value());
  EXPECT_EQ(rewards, 0);

  auto second = show_one();
  play(sdk.screen_ad()->duration + 0.5);
  ASSERT_TRUE(sdk.screen_ad().has_value() && sdk.screen_ad()->watched_to_end);
  close();
  play(0.2);
  EXPECT_FALSE(sdk.screen_ad().has_value());
  EXPECT_EQ(rewards, 1);
}

}  // namespace
