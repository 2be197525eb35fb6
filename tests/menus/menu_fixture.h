#pragma once
// The menu scene on in-memory services, with a recording ad facade that survives scene loads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/mediation_handler.h"
#include "support/test_game.h"

namespace menus_test {

// Records every facade call by name ("ShowSmallBanner(Top)"); answers readiness from flags.
class FakeMediation : public ads::MediationHandler {
 public:
  FakeMediation() { AdTypes = ads::AdType::Ad; }  // a device that is served ads
  std::string_view type_name() const override { return "FakeMediation"; }
  bool small_banner_ready = false;
  std::vector<std::string> calls;
  bool called(const std::string& name) const;

  bool IsRewardedAdReady() override { return false; }
  bool IsRewardedInterstitialAdReady() override { return false; }
  bool IsMediumBannerReady() override { return false; }
  bool IsSmallBannerReady() override;
  bool IsSmallAdaptiveBannerReady() override { return false; }
  bool IsSmallSmartBannerReady() override { return false; }
  bool IsVideoAdReady() override { return false; }
  bool IsInterstitialAdReady() override { return false; }
  void LoadSmallBanner() override { calls.push_back("LoadSmallBanner"); }
  void LoadMediumBanner() override { calls.push_back("LoadMediumBanner"); }
  void LoadSmallAdaptiveBanner() override { calls.push_back("LoadSmallAdaptiveBanner"); }
  void LoadInterstitial() override { calls.push_back("LoadInterstitial"); }
  void LoadVideo() override { calls.push_back("LoadVideo"); }
  void LoadRewardedVideo() override { calls.push_back("LoadRewardedVideo"); }
  void LoadRewardedInterstitial() override { calls.push_back("LoadRewardedInterstitial"); }
  void ShowInterstitial() override { calls.push_back("ShowInterstitial"); }
  void ShowVideo() override { calls.push_back("ShowVideo"); }
  void ShowSmallBanner(ads::BannerPosition p) override;
  void ShowSmallAdaptiveBanner(ads::BannerPosition) override {}
  void ShowSmallSmartBanner(ads::BannerPosition) override {}
  void ShowMediumBanner(ads::BannerPosition) override {}
  void HideSmallBannerEvent() override { calls.push_back("HideSmallBannerEvent"); }
  void HideSmallAdaptiveBannerEvent() override {}
  void HideSmallSmartBannerEvent() override {}
  void HideMediumBannerEvent() override {}
  void ShowRewardedVideo(ads::RewardUserDelegate) override {}
  void ShowRewardedInterstitialAd(ads::RewardUserDelegate) override {}
  void LoadAppOpenAd() override {}
  void ShowAdIfAvailable() override {}
};

class MenuTest : public ::testing::Test {
 protected:
  // Puts a facade into the surviving scene; call before load_menu().
  FakeMediation& add_facade();
  void load_menu() { game.load("0_MainMenu"); }
  bool shown(const std::string& name) { return game.obj(name).active(); }
  std::string text(const std::string& name);
  bool logged(const std::string& line) const;
  std::string active_scene();
  // Runs frames until the active scene changes or `seconds` pass.
  void run_until_scene_changes(double seconds = 3.0);

  TestGame game;
};

}  // namespace menus_test
