/*
 * Stands in for the ad facade by turning each load, show and hide request into a string in one
 * ordered list, which tests compare as a whole. Readiness queries leave no entry: two answer from
 * flags the test sets, the others here answer false. No request changes those flags, so a recorded
 * load does not make an ad ready. A rewarded video request also keeps its reward callback until
 * the test ends the video with earn().
 */
#pragma once
// A facade that records every call, for placements that must call it in the right order.
#include <string>
#include <vector>

#include "ads/mediation_handler.h"

class RecordingMediation : public ads::MediationHandler {
 public:
  RecordingMediation() { AdTypes = ads::AdType::Ad; }  // a device that is served ads
  std::string_view type_name() const override { return "RecordingMediation"; }
  std::vector<std::string> calls;
  bool interstitial_ready = false;
  bool rewarded_ready = false;

  void note(std::string c) { calls.push_back(std::move(c)); }
  bool IsRewardedAdReady() override { return rewarded_ready; }
  bool IsRewardedInterstitialAdReady() override { return false; }
  bool IsMediumBannerReady() override { return false; }
  bool IsSmallBannerReady() override { return false; }
  bool IsSmallAdaptiveBannerReady() override { return false; }
  bool IsSmallSmartBannerReady() override { return false; }
  bool IsVideoAdReady() override { return false; }
  bool IsInterstitialAdReady() override { return interstitial_ready; }
  void LoadSmallBanner() override { note("LoadSmallBanner"); }
  void LoadMediumBanner() override { note("LoadMediumBanner"); }
  void LoadSmallAdaptiveBanner() override { note("LoadSmallAdaptiveBanner"); }
  void LoadInterstitial() override { note("LoadInterstitial"); }
  void LoadVideo() override { note("LoadVideo"); }
  void LoadRewardedVideo() override { note("LoadRewardedVideo"); }
  void LoadRewardedInterstitial() override { note("LoadRewardedInterstitial"); }
  void ShowInterstitial() override { note("ShowInterstitial"); }
  void ShowVideo() override { note("ShowVideo"); }
  // The position is part of the entry for small and medium banners only; the adaptive and smart
  // variants drop it, so a test cannot see where those were placed.
  void ShowSmallBanner(ads::BannerPosition p) override {
    note(std::string("ShowSmallBanner:") + ads::to_string(p));
  }
  void ShowSmallAdaptiveBanner(ads::BannerPosition) override { note("ShowSmallAdaptiveBanner"); }
  void ShowSmallSmartBanner(ads::BannerPosition) override { note("ShowSmallSmartBanner"); }
  void ShowMediumBanner(ads::BannerPosition p) override {
    note(std::string("ShowMediumBanner:") + ads::to_string(p));
  }
  void HideSmallBannerEvent() override { note("HideSmallBannerEvent"); }
  void HideSmallAdaptiveBannerEvent() override { note("HideSmallAdaptiveBannerEvent"); }
  void HideSmallSmartBannerEvent() override { note("HideSmallSmartBannerEvent"); }
  void HideMediumBannerEvent() override { note("HideMediumBannerEvent"); }
  void ShowRewardedVideo(ads::RewardUserDelegate d) override {
    note("ShowRewardedVideo");
    // Only the latest callback is kept: a second request before earn() replaces the first one.
    pending_reward = std::move(d);
  }
  // The video played to its end: the facade hands the reward back on the main thread.
  void earn() {
    // Moved to a local before the call, so a reward that requests another video can store its new
    // callback without destroying the one running. With nothing pending, this does nothing.
    if (auto d = std::move(pending_reward)) d();
  }
  ads::RewardUserDelegate pending_reward;
  // The callback is dropped, so earn() cannot pay a rewarded interstitial.
  void ShowRewardedInterstitialAd(ads::RewardUserDelegate) override {
    note("ShowRewardedInterstitialAd");
  }
  void LoadAppOpenAd() override { note("LoadAppOpenAd"); }
  void ShowAdIfAvailable() override { note("ShowAdIfAvailable"); }
};
