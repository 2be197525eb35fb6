#pragma once
// The screens of the menu scene, each built under the main menu's controller by its own
// function (menu_panels.cpp: settings, collection, challenge; menu_mode_screen.cpp: the mode
// choice, level selection and the loading panel).
#include "engine/audio.h"
#include "engine/scene.h"
#include "scenes/kit.h"

namespace board {
class ColourTable;
}
namespace menus {
class MainMenuHandler;
struct MenuData;
}  // namespace menus

namespace scenes {

// The area every screen of the menu covers: the main menu, its side panels and the mode screen
// lie exactly over one another. Their top strip holds the amounts and the back buttons.
inline constexpr kit::Box kScreenBox{{0, -0.6f, 0}, 9, 14.8f};
inline constexpr float kTopStripY = 6.2f;
inline constexpr engine::Colour kBackColour{90, 90, 130, 255};

struct MenuContext {
  engine::Scene& scene;
  menus::MainMenuHandler& menu;
  engine::AudioSource* click;  // the menu's sound player
  const menus::MenuData& data;
  const board::ColourTable& colours;
};

// A coin and a diamond label on `panel`'s top strip, registered with the main menu's Scoring.
void AddAmountLabels(MenuContext& ctx, engine::Object* panel, int layer);

engine::Object& AddSettingPanel(MenuContext& ctx, engine::Object* root);
engine::Object& AddCollectionPanel(MenuContext& ctx, engine::Object* root);
engine::Object& AddChallengePanel(MenuContext& ctx, engine::Object* root);

// The loading panel "Loading" with its scene loader; hidden.
engine::Object& AddLoadingPanel(MenuContext& ctx);
// The mode screen "ModeScreen" (mode choice and level selection); hidden until Play.
engine::Object& AddModeScreen(MenuContext& ctx, engine::Object& loading);

}  // namespace scenes
