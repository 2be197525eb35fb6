// The mode choice with level selection, and the loading panel through which both enter a mode.
#include <string>

#include "core/field_names.h"
#include "engine/widgets.h"
#include "menus/level_selection.h"
#include "menus/loading_sync.h"
#include "menus/menu_data.h"
#include "menus/mode_handler.h"
#include "menus/off_obj.h"
#include "menus/scroll_content.h"
#include "menus/scroll_script.h"
#include "menus/shake.h"
#include "scenes/kit.h"
#include "scenes/menu_screens.h"

namespace scenes {

namespace {

using kit::Box;
using kit::MakeButton;
using kit::Panel;
using kit::Picture;
using kit::Text;
using kit::Wire;

constexpr engine::Colour kBackground{24, 40, 64, 255};
constexpr engine::Colour kChoiceColour{70, 100, 190, 255};
constexpr engine::Colour kLevelColour{30, 90, 170, 255};
constexpr engine::Colour kNewestGlow{250, 210, 70, 255};
constexpr engine::Colour kLockColour{255, 214, 90, 255};
constexpr engine::Colour kDoneColour{255, 210, 60, 255};
constexpr engine::Colour kTagInk{60, 40, 10, 255};
constexpr engine::Colour kBarColour{120, 120, 160, 255};
constexpr int kModeLayer = 10;
constexpr int kLoadingLayer = 20;
constexpr float kTitleY = 5.0f;

// Level grid: 4 across, in rows from the top.
constexpr int kLevelColumns = 4;
constexpr float kLevelStep = 1.95f;
constexpr float kLevelSize = 1.6f;
constexpr float kFirstLevelY = 3.3f;
// The list's window: five rows at a time, the rest reached with the scroll bar.
constexpr float kListTop = 4.3f, kListBottom = -5.6f;
constexpr int kOverList = kModeLayer + 6;  // the top strip and the title, over the list's edges

// One level button and its parts, in the order the level selection addresses them.
engine::Object& LevelButton(MenuContext& ctx, engine::Object& list, menus::LevelSelection& levels,
                            int i) {
  const int col = i % kLevelColumns, row = i / kLevelColumns;
  const float first_x = -kLevelStep * (kLevelColumns - 1) / 2.0f;
  const engine::Vec3 at{first_x + kLevelStep * col, kFirstLevelY - kLevelStep * row, 0};
  auto& button = MakeButton(ctx.scene, core::indexed("Levels", i), &list,
                            {at, kLevelSize, kLevelSize}, "", kLevelColour, kModeLayer + 2);
  button.interactable = false;  // until level selection opens the level
  Wire(button, levels, "LevelSelect", ctx.click, i);
  engine::Object& b = button.object();
  // A closed level still answers a tap: it shakes and says what opens it.
  b.add<engine::TapTarget>().on_tap_fn = [&levels, i] { levels.LockedLevel(i); };
  b.add<menus::Shake>();

  // Parts draw above their button: the newest level wears a "play" tag on its top edge, done
  // levels a star in the corner, closed ones a lock.
  Picture(ctx.scene, "Newest", &b, {{at.x, at.y + 0.6f, 0}, 0.9f, 0.34f}, "", kNewestGlow,
          kModeLayer + 3);
  auto& tag = Text(ctx.scene, "PlayMark", &b, {{at.x, at.y + 0.6f, 0}, 0.9f, 0.34f}, "play", 20,
                   kModeLayer + 4);
  tag.colour = kTagInk;
  Text(ctx.scene, "Number", &b, {at, kLevelSize, 0.6f}, std::to_string(i + 1), 40, kModeLayer + 3);
  Picture(ctx.scene, "Lock", &b, {{at.x + 0.45f, at.y - 0.42f, 0}, 0.62f, 0.62f}, "lock",
          kLockColour, kModeLayer + 4);
  Picture(ctx.scene, "Done", &b, {{at.x + 0.4f, at.y - 0.4f, 0}, 0.5f, 0.5f}, "star", kDoneColour,
          kModeLayer + 4);
  b.child(menus::LevelSelection::kNewestMark)->set_active(false);
  b.child(menus::LevelSelection::kNewestLabel)->set_active(false);
  b.child(menus::LevelSelection::kDoneMark)->set_active(false);
  return b;
}

}  // namespace

engine::Object& AddLoadingPanel(MenuContext& ctx) {
  engine::Object& panel =
      Panel(ctx.scene, "Loading", nullptr, {{0, 0, 0}, 9, 16}, kBackground, kLoadingLayer);
  auto& loader = panel.add<menus::LoadingSync>();
  Text(ctx.scene, "Title", &panel, {{0, 1.2f, 0}, 8, 1.2f}, "Loading", 56, kLoadingLayer + 1);
  engine::Object& bar = kit::Shape(ctx.scene, "slider", &panel, {{0, 0, 0}, 6, 0.4f},
                                   engine::VisualKind::Bar, {90, 200, 120, 255}, kLoadingLayer + 1);
  loader.slider = &bar.add<engine::Slider>();
  loader.loadingtext = &Text(ctx.scene, "loadingtext", &panel, {{0, -0.9f, 0}, 4, 0.7f}, "0%", 32,
                             kLoadingLayer + 1);
  panel.set_active(false);
  return panel;
}

engine::Object& AddModeScreen(MenuContext& ctx, engine::Object& loading) {
  engine::Scene& scene = ctx.scene;
  engine::Object& screen = Panel(scene, "ModeScreen", nullptr, kScreenBox, kBackground, kModeLayer);
  auto& mode = screen.add<menus::ModeHandler>();
  mode.Loading = &loading;

  // Top strip: back buttons (one per panel), the plain coin and diamond counts.
  auto& mode_back = MakeButton(scene, "ModeBack", &screen, {{-3.2f, kTopStripY, 0}, 2.0f, 0.8f},
                               "Back", kBackColour, kOverList);
  Wire(mode_back, mode, "BackMainMenu", ctx.click);
  auto& level_back = MakeButton(scene, "LevelBack", &screen, {{-3.2f, kTopStripY, 0}, 2.0f, 0.8f},
                                "Back", kBackColour, kOverList);
  Picture(scene, "CoinIcon", &screen, {{-1.6f, kTopStripY, 0}, 0.5f, 0.5f}, "coin",
          {250, 200, 60, 255}, kOverList);
  mode.CoinText =
      &Text(scene, "CoinText", &screen, {{0, kTopStripY, 0}, 2.6f, 0.8f}, "", 30, kOverList);
  Picture(scene, "DiamondIcon", &screen, {{1.7f, kTopStripY, 0}, 0.5f, 0.5f}, "diamond",
          {120, 220, 255, 255}, kOverList);
  mode.DiamondText =
      &Text(scene, "DiamondText", &screen, {{3.2f, kTopStripY, 0}, 2.2f, 0.8f}, "", 30, kOverList);
  auto& mode_text =
      Text(scene, "ModeText", &screen, {{0, kTitleY, 0}, 8, 1.0f}, "Choose a mode", 48, kOverList);
  auto& level_text = Text(scene, "LevelText", &screen, {{0, kTitleY, 0}, 8, 1.0f}, "Choose a level",
                          48, kOverList);

  // The mode choice.
  engine::Object& choice = scene.create("ModeSelection", &screen);
  mode.ModeSelection = &choice;
  const struct {
    const char* name;
    const char* caption;
    const char* hint;
    float y;
    const char* op;
  } choices[] = {
      {"OpenWorld", "Open world", "Endless caps, gifts and new colours", 1.8f, "OpenWorldMode"},
      {"Mission", "Missions", "30 levels to sort", -1.6f, "MissionMode"},
  };
  for (const auto& c : choices) {
    auto& b = MakeButton(scene, c.name, &choice, {{0, c.y, 0}, 6.4f, 2.0f}, c.caption,
                         kChoiceColour, kModeLayer + 1);
    Wire(b, mode, c.op, ctx.click);
    Text(scene, std::string(c.name) + "Hint", &choice, {{0, c.y - 1.3f, 0}, 7, 0.5f}, c.hint, 22,
         kModeLayer + 1);
    (std::string_view(c.name) == "OpenWorld" ? mode.OpenWorld : mode.Mission) = &b.object();
  }

  // Level selection.
  engine::Object& panel = scene.create("LevelSelection", &screen);
  mode.LevelSelection = &panel;
  auto& levels = panel.add<menus::LevelSelection>();
  levels.Loading = &loading;
  levels.ModeSelection = &choice;
  levels.ModeText = &mode_text.object();
  levels.LevelText = &level_text.object();
  levels.ModeBack = &mode_back.object();
  levels.LevelBack = &level_back.object();
  Wire(level_back, levels, "Back", ctx.click);
  // The list is seen through a window: rows scrolled beyond it are neither drawn nor clicked.
  engine::Object& window = scene.create("ListWindow", &panel);
  window.set_position({0, (kListTop + kListBottom) / 2, 0});
  auto& clip = window.add<engine::ClipArea>();
  clip.width = kScreenBox.width;
  clip.height = kListTop - kListBottom;
  engine::Object& list = scene.create("LevelList", &window);
  for (int i = 0; i < menus::LevelSelection::kLevels; ++i)
    levels.Levels.push_back(&LevelButton(ctx, list, levels, i));

  // The rows below the window come into view with the bar (wheel, drag, or the bar itself).
  engine::Object& bar =
      kit::Shape(scene, "scroll", &panel,
                 {{4.25f, (kListTop + kListBottom) / 2, 0}, 0.22f, kListTop - kListBottom},
                 engine::VisualKind::Bar, kBarColour, kModeLayer + 1);
  auto& scrollbar = bar.add<engine::Scrollbar>();
  auto& content = panel.add<menus::ScrollContent>();
  content.bar = &scrollbar;
  content.content = &list;
  content.window_top = kListTop;
  content.window_bottom = kListBottom;
  const int rows = (menus::LevelSelection::kLevels + kLevelColumns - 1) / kLevelColumns;
  content.content_height = kLevelStep * static_cast<float>(rows);
  // What a tap on a closed level says, over the strip below the list.
  auto& locked = Text(scene, "LockedLevelText", &panel, {{0, kListBottom - 0.5f, 0}, 8, 0.7f}, "",
                      28, kOverList);
  locked.object().add<menus::OffObj>().time = 2.0f;
  locked.object().set_active(false);
  levels.LockedNote = &locked.object();
  auto& scroller = panel.add<menus::ScrollScript>();
  scroller.scroll = &scrollbar;
  scroller.table = ctx.data.level_scroll;

  level_text.object().set_active(false);
  level_back.object().set_active(false);
  panel.set_active(false);
  screen.set_active(false);
  return screen;
}

}  // namespace scenes
