// The player's music and sound settings outlive the game: switched off in one launch, they are
// still off in the next, kept in the player's configuration folder and not as progress.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "console/capsort_process.h"

namespace {

using nlohmann::json;

// The replies of one launch of the console on the scratch folder's progress file.
std::vector<json> launch(const ScratchDir& dir, const std::string& script) {
  auto r = run_capsort({"console", "--store", (dir / "progress.db").string(), "--network", "none"},
                       script, dir);
  EXPECT_EQ(r.exit_code, 0);
  return json_lines(r);
}

bool shown(const json& state, const std::string& name) {
  const auto& v = state["visible"];
  return std::find(v.begin(), v.end(), name) != v.end();
}

const char* kOpenSettings = "load 0_MainMenu\npress SettingBtn\n";

TEST(PlayerSettings, MusicAndSoundSwitchedOffStayOffAtTheNextLaunch) {
  ScratchDir dir;
  auto first =
      launch(dir, std::string(kOpenSettings) + "state\npress MusicOn\npress SoundOn\nstate\n");
  ASSERT_GE(first.size(), 6u);
  const json& fresh = first[2];
  EXPECT_TRUE(shown(fresh, "MusicOn") && shown(fresh, "SoundOn")) << "a first launch has both on";
  const json& after = first.back();
  EXPECT_TRUE(shown(after, "MusicOff") && shown(after, "SoundOff"));

  // In the configuration folder, not in the progress file nor beside it.
  std::ifstream kept(config_file(dir, "settings.json"));
  ASSERT_TRUE(kept) << "no settings file in the configuration folder";
  EXPECT_FALSE(std::filesystem::exists(dir / "settings.json"));
  json file = json::parse(kept);
  EXPECT_EQ(file, (json{{"music", false}, {"sound", false}}));
  EXPECT_EQ(after["keys"], fresh["keys"]) << "the settings became progress keys";

  auto second = launch(dir, std::string(kOpenSettings) + "state\n");
  ASSERT_GE(second.size(), 3u);
  const json& again = second.back();
  EXPECT_TRUE(shown(again, "MusicOff")) << "music came back on";
  EXPECT_TRUE(shown(again, "SoundOff")) << "sound came back on";
  EXPECT_FALSE(shown(again, "MusicOn") || shown(again, "SoundOn"));

  // Switched on again, they are on at the launch after.
  launch(dir, std::string(kOpenSettings) + "press MusicOff\npress SoundOff\n");
  auto third = launch(dir, std::string(kOpenSettings) + "state\n");
  EXPECT_TRUE(shown(third.back(), "MusicOn") && shown(third.back(), "SoundOn"));
}

TEST(PlayerSettings, ADamagedSettingsFileIsLoggedAndPlaysWithTheDefaults) {
  ScratchDir dir;
  std::filesystem::create_directories(config_file(dir, ""));
  { std::ofstream(config_file(dir, "settings.json")) << "{\"music\": 7"; }
  auto r = run_capsort({"console", "--store", (dir / "progress.db").string(), "--network", "none"},
                       std::string(kOpenSettings) + "state\n", dir);
  EXPECT_EQ(r.exit_code, 0);
  auto replies = json_lines(r);
  ASSERT_FALSE(replies.empty());
  EXPECT_TRUE(shown(replies.back(), "MusicOn") && shown(replies.back(), "SoundOn"));
  std::ifstream log(state_file(dir, "capsort.log"));
  std::string text((std::istreambuf_iterator<char>(log)), {});
  EXPECT_NE(text.find("settings.json is damaged"), std::string::npos) << text;
  // Nothing was written over it: the player may still mend it.
  std::ifstream still(config_file(dir, "settings.json"));
  std::string kept((std::istreambuf_iterator<char>(still)), {});
  EXPECT_EQ(kept, "{\"music\": 7");
}

}  // namespace
