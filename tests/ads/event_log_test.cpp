/*
 * Checks how ad events become log lines and where those lines end up. Enumeration members are
 * turned into tags through GA_Log and the Tag look-up, with fixed samples for the spelling and
 * sweeps over the numeric range for the gaps. The numeric positions matter throughout, because the
 * list of untagged members is written as plain numbers. The last test leaves the enumeration and
 * follows raw lines from two threads to the log and to the engine's console.
 */
#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "ads/admob_ga_events.h"
#include "support/test_game.h"

namespace {

using ads::AdmobGA_Helper;
using ads::AdmobGAEvents;
using E = AdmobGAEvents;

// The lines GA_Log writes for one member, through the attached engine's log.
std::vector<std::string> lines_for(int value) {
  // A new game for every call gives an empty log, so the result holds just what this one value
  // wrote.
  TestGame game;
  AdmobGA_Helper::GA_Log(static_cast<AdmobGAEvents>(value));
  return game.log.lines();
}

// Pins values at several points, so a member inserted or removed in the middle shows up as a
// shift: one added before RewardedInterstitialAdClosed would move it from 79 to 80. The count is
// the last value plus one, 167 + 1 = 168.
TEST(AdmobGAEvents, HasItsMembersInOrder) {
  EXPECT_EQ(static_cast<int>(E::Initializing), 0);
  EXPECT_EQ(static_cast<int>(E::RewardedInterstitialAdClosed), 79);
  EXPECT_EQ(static_cast<int>(E::AdaptersInitialized), 80);
  EXPECT_EQ(static_cast<int>(E::MediumBannerClicked), 146);
  EXPECT_EQ(static_cast<int>(E::InterstialOffline), 160);
  EXPECT_EQ(static_cast<int>(E::ShowApp_Open_LowEcpm), 167);
  EXPECT_EQ(ads::kAdmobGAEventCount, 168);
}

TEST(GA_Log, WritesTheMembersTag) {
  // Tags can't be derived from member names: the suffix is _H_ECPM in some and _H_Ecpm in others,
  // and RewardedAdFailedToShow becomes RewardFailedToShow. Each string is therefore spelled out
  // exactly.
  struct Case {
    AdmobGAEvents member;
    const char* tag;
  } cases[] = {
      {E::Initializing, "Admob_Initializing"},
      {E::Initialized, "Admob_Initialized"},
      {E::LoadInterstitialHighAd, "Admob_iAd_Request_H_Ecpm"},
      {E::LoadVideoAd_Medium_ECPM, "Admob_vAd_Request_M_Ecpm"},
      {E::LoadRewardedAd_L_Ecpm, "Admob_rAd_Request_L_Ecpm"},
      {E::InterstitialAdLoadedMedium, "Admob_iAd_Loaded_M_Ecpm"},
      {E::VideoAdLoaded_H_ECPM, "Admob_vAd_Loaded_H_ECPM"},
      {E::VideoAdLoaded_L_ECPM, "Admob_vAd_Loaded_L_ECPM"},
      {E::RewardedAdLoaded_H_Ecpm, "Admob_rAd_Loaded_H_Ecpm"},
      {E::ShowInterstitialAdLow, "Admob_iAd_ShowCall_L_Ecpm"},
      {E::ShowRewardedAd_M_Ecpm, "Admob_rAd_ShowCall_M_Ecpm"},
      {E::VideoAdWillDisplay_M_ECPM, "Admob_vAd_WillDisplay_M_Ecpm"},
      {E::RewardedAdDisplayed_L_Ecpm, "Admob_rAd_Displayed_L_Ecpm"},
      {E::InterstitialAdNoInventorylow, "Admob_iAd_NoInventory_L_Ecpm"},
      {E::RewardedAdNoInventory_H_ECPM, "Admob_rAd_NoInventory_H_Ecpm"},
      {E::RewardedAdStarted_M_ECPM, "Admob_rAd_Started_M_Ecpm"},
      {E::RewardedAdReward_H_ECPM, "Admob_rAd_Reward_H_Ecpm"},
      {E::RewardedAdReward_M_ECPM, "Admob_rAd_Reward_M_Ecpm"},
      {E::InterstitialAdClicked, "Admob_iAd_Clicked"},
      {E::VideoAdClicked, "Admob_vAd_Clicked"},
      {E::RewardedAdClicked, "Admob_rAd_Clicked"},
      {E::InterstitialAdClosed_High_ECPM, "Admob_iAd_Closed_H_Ecpm"},
      {E::VideoAdClosed_Low_ECPM, "Admob_vAd_Closed_L_Ecpm"},
      {E::RewardedAdClosed_M_ECPM, "Admob_rAd_Closed_M_Ecpm"},
      {E::AdaptersInitialized, "Admob_Adapters_Initialized"},
      {E::AdaptersNotInitialized, "Admob_Adapters_NotInitialized"},
      {E::RewardedAdFailedToShow, "Admob_rAd_RewardFailedToShow"},
      {E::LoadSmallBanner_H_Ecpm, "Admob_SB_Request_H_Ecpm"},
      {E::LoadSmallAdaptiveBanner_M_Ecpm, "Admob_AB_Request_M_Ecpm"},
      {E::LoadSmallSmartBanner_L_Ecpm, "Admob_SMB_Request_L_Ecpm"},
      {E::LoadMediumBanner_L_Ecpm, "Admob_MB_Request_L_Ecpm"},
      {E::ShowSmallBanner_H_Ecpm, "Admob_SB_ShowCall_H_Ecpm"},
      {E::ShowMediumBanner_L_Ecpm, "Admob_MB_ShowCall_L_Ecpm"},
      {E::SmallBannerLoaded_M_Ecpm, "Admob_SB_Loaded_M_Ecpm"},
      {E::MediumBannerLoaded_L_Ecpm, "Admob_MB_Loaded_L_Ecpm"},
      {E::SmallAdaptiveBannerNoInventory_H_Ecpm, "Admob_AB_NoInventory_H_Ecpm"},
      {E::SmallSmartBannerDisplayed_M_Ecpm, "Admob_SMB_Displayed_M_Ecpm"},
      {E::MediumBannerDisplayed_L_Ecpm, "Admob_MB_Displayed_L_Ecpm"},
      {E::InterstialOffline, "QZ >> Admob_iad_ShowCall_Offline"},
  };
  for (const Case& c : cases) {
    // Comparing the whole vector also fails on a second line, not only on a wrong tag.
    EXPECT_EQ(lines_for(static_cast<int>(c.member)), std::vector<std::string>{c.tag})
        << static_cast<int>(c.member);
  }
}

TEST(GA_Log, WritesNothingForMembersWithoutATag) {
  // These 9 single values, the 17 from 143 to 159 and the 7 from 161 to 167 make the 33 untagged
  // members that the tag count below subtracts. Value 160, InterstialOffline, is skipped because
  // it does have a tag.
  std::vector<int> silent = {11, 19, 20, 30, 40, 50, 65, 66, 79};
  for (int v = 143; v <= 159; ++v) silent.push_back(v);
  for (int v = 161; v <= 167; ++v) silent.push_back(v);
  for (int v : silent) EXPECT_TRUE(lines_for(v).empty()) << v;
}

TEST(GA_Log, WritesNothingForAValueOutsideTheEnumeration) {
  // -1 and 168 sit just outside the valid range 0 to 167.
  for (int v : {-1, 168, 1000}) EXPECT_TRUE(lines_for(v).empty()) << v;
}

TEST(GA_Log, EveryOtherMemberHasAWellFormedTagOfItsOwn) {
  std::set<std::string> seen;
  for (int v = 0; v < ads::kAdmobGAEventCount; ++v) {
    std::string tag(AdmobGA_Helper::Tag(static_cast<AdmobGAEvents>(v)));
    // Untagged members all give an empty string, which would count as a duplicate from the second
    // one on.
    if (tag.empty()) continue;
    EXPECT_TRUE(tag.starts_with("Admob_") || tag.starts_with("QZ >> Admob_")) << v;
    EXPECT_TRUE(seen.insert(tag).second) << "duplicate tag " << tag;
  }
  // 168 - 33 = 135 distinct tags. Giving a silent member a tag, or taking one away, must change
  // both this number and the silent list.
  EXPECT_EQ(seen.size(), 168u - 33u);
}

TEST(Logging, MainThreadLinesReachTheConsoleOthersTheLogOnly) {
  TestGame game;
  // Empties the console lines left from set-up, so the final check sees only what is logged below.
  game.eng.take_log_lines();
  ads::Logging::Log("QZ >> main");
  // The join ends the worker before the log is read, and the main line is written before the
  // worker exists, so the order of the two lines is fixed.
  std::thread([] { ads::Logging::Log("QZ >> worker"); }).join();
  EXPECT_EQ(game.log.lines(), (std::vector<std::string>{"QZ >> main", "QZ >> worker"}));
  EXPECT_EQ(game.eng.take_log_lines(), std::vector<std::string>{"QZ >> main"});
}

}  // namespace
