// A first launch as a player goes through it: tick the consent box, OK, wait out the splash,
// then Play, the mission mode and its first level.
#include "app/demo/demo_player.h"
#include "scenes/scene_list.h"

namespace app::demo {

namespace {
constexpr const char* kTickBox = "consentad_untickpanel/TickBox";
constexpr const char* kConsentOk = "consenttad_tickpanel/OkButton";
constexpr const char* kPlay = "PlayBtn";
constexpr const char* kMissionMode = "ModeScreen/ModeSelection/Mission";
constexpr const char* kFirstLevel = "Levels[0]";
// The splash waits 15 s before the menu; the loaders take a few seconds more.
constexpr double kSplashLimit = 30.0;
constexpr double kSceneLimit = 10.0;
}  // namespace

void DemoPlayer::start_up() {
  wait_until([&] { return scene() == core::scenes::kStartUp && shown(kTickBox); }, kSceneLimit,
             "the consent screen");
  press(kTickBox);
  press(kConsentOk);
  wait_until([&] { return scene() == core::scenes::kMainMenu && shown(kPlay); }, kSplashLimit,
             "the main menu");
  press(kPlay);
  wait_until([&] { return shown(kMissionMode); }, kSceneLimit, "the mode choice");
  press(kMissionMode);
  wait_until([&] { return shown(kFirstLevel); }, kSceneLimit, "the level list");
  press(kFirstLevel);
  wait_until([&] { return scene() == core::scenes::kSorting; }, kSceneLimit,
             "the first sorting level");
}

}  // namespace app::demo
