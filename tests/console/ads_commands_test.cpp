// The ads through the real binary's console: the network scripted, an ad watched and closed,
// and the "ads" field of `state`.
#include <gtest/gtest.h>

#include "console/capsort_process.h"

namespace {

using nlohmann::json;

std::vector<std::string> args(const ScratchDir& dir) {
  return {"console", "--store", (dir / "progress.db").string(), "--seed", "3"};
}

TEST(ConsoleAds, FillWatchCloseAndTheAdsState) {
  ScratchDir dir;
  const std::string script =
      "set ConsentAd 1\n"  // a returning player: the consent screen was answered before
      "ads fill all off\n"
      "load 0\n"
      "run 8\n"
      "state\n"
      "ads fill all on\n"
      "call AdmobAdsManager LoadInterstitial\n"
      "run 4\n"
      "call AdmobAdsManager ShowInterstitial\n"
      "state\n"
      "ads watch\n"
      "ads close\n"
      "ads fill\n";
  auto a = json_lines(run_capsort(args(dir), script, dir));
  ASSERT_EQ(a.size(), 13u);
  EXPECT_EQ(a[1]["ok"], true);
  const json& before = a[4]["ads"];
  EXPECT_EQ(before["initialized"], true);
  EXPECT_EQ(before["formats"]["small_banner"]["ready"], false);
  EXPECT_EQ(before["formats"]["app_open"]["tier"], "Low");  // every tier answered no fill
  const json& after = a[9]["ads"];
  EXPECT_EQ(after["on_screen"]["kind"], "interstitial");
  EXPECT_EQ(a[10]["ok"], true);
  EXPECT_EQ(a[10]["closed"], "interstitial");
  EXPECT_EQ(a[11]["ok"], false);  // nothing on screen any more
  EXPECT_EQ(a[12]["ok"], false);  // usage
}

}  // namespace
