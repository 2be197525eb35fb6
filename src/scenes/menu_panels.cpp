// The main menu's side panels: settings, cap collection and challenges, and the amount labels.
#include <string>

#include "core/field_names.h"
#include "core/keys.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/widgets.h"
#include "menus/cap_collection.h"
#include "menus/main_menu_handler.h"
#include "menus/player_choices.h"
#include "menus/setting.h"
#include "placements/banner_placements.h"
#include "play/colour_table.h"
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

// Builds the settings, collection and challenge panels under a root the caller supplies, and the
// coin and diamond labels that the main menu shares with the settings panel. Each panel starts
// from the same titled background and ends with a back button. Settings and collection also get a
// component whose fields are filled with pointers to the objects made here. Buttons reach their
// operations through names passed as strings. The sound and music objects must exist before the
// settings panel is built, and the panels are returned active, so the caller hides them.
constexpr engine::Colour kBackground{28, 32, 58, 255};
constexpr engine::Colour kOnColour{24, 104, 46, 255};
constexpr engine::Colour kOffColour{96, 96, 108, 255};
constexpr engine::Colour kLockedColour{70, 70, 90, 255};
constexpr engine::Colour kGoldCap{240, 196, 40, 255};
constexpr engine::Colour kIconColour{120, 220, 255, 255};
// The main menu draws on layers 0 and 1, so a panel on 2 with its contents on 3 covers it, while
// the mode screen starts higher, at 10.
constexpr int kPanelLayer = 2;
constexpr float kTitleY = 4.6f;
constexpr float kBackY = -5.2f;

// Collection grid: 24 entries, the 23 colours and a gold cap for the last one.
constexpr int kCollectionEntries = 24;
// Six columns put 24 entries in four rows. A size of 1.1 against steps of 1.4 and 1.5 leaves gaps
// of 0.3 across and 0.4 down.
constexpr int kCollectionColumns = 6;
constexpr float kEntryStep = 1.4f;
constexpr float kEntryRowStep = 1.5f;
constexpr float kEntrySize = 1.1f;
constexpr float kFirstEntryY = 2.8f;

engine::Object& SidePanel(MenuContext& ctx, const char* name, engine::Object* root,
                          const char* title) {
  engine::Object& panel = Panel(ctx.scene, name, root, kScreenBox, kBackground, kPanelLayer);
  Text(ctx.scene, "Title", &panel, {{0, kTitleY, 0}, 8, 1.2f}, title, 56, kPanelLayer + 1);
  return panel;
}

// The operation is named by a string, so the compiler does not catch a misspelt op or one that
// belongs to another target.
void BackButton(MenuContext& ctx, engine::Object& panel, const char* name,
                engine::Component& target, const char* op) {
  Wire(MakeButton(ctx.scene, name, &panel, {{0, kBackY, 0}, 4, 1.1f}, "Back", kBackColour,
                  kPanelLayer + 1),
       target, op, ctx.click);
}

// A toggle: two buttons in one place, `on_shown` choosing which one the scene starts with.
struct ToggleSpec {
  // Serves as the visible caption and, with "Label" appended, as the object's name, so "Sound"
  // gives "SoundLabel".
  const char* title;
  float y;
  const char* on_name;  // the button shown while the setting is on, and its operation
  const char* on_op;
  const char* off_name;
  const char* off_op;
};

// Stores both buttons in the caller's fields through the pointer references, so the fields passed
// must match the names and operations in the spec.
void Toggle(MenuContext& ctx, engine::Object& panel, menus::Setting& setting, const ToggleSpec& t,
            engine::Object*& on_field, engine::Object*& off_field, bool on_shown) {
  Text(ctx.scene, std::string(t.title) + "Label", &panel, {{-2.0f, t.y, 0}, 3.6f, 1.0f}, t.title,
       36, kPanelLayer + 1);
  auto& on = MakeButton(ctx.scene, t.on_name, &panel, {{2.0f, t.y, 0}, 3.0f, 1.1f}, "On", kOnColour,
                        kPanelLayer + 1);
  auto& off = MakeButton(ctx.scene, t.off_name, &panel, {{2.0f, t.y, 0}, 3.0f, 1.1f}, "Off",
                         kOffColour, kPanelLayer + 1);
  Wire(on, setting, t.on_op, ctx.click);
  Wire(off, setting, t.off_op, ctx.click);
  on_field = &on.object();
  off_field = &off.object();
  // Both buttons fill the same box, so the opposite flags leave exactly one of them showing.
  on.object().set_active(on_shown);
  off.object().set_active(!on_shown);
}

}  // namespace

// Adds one label to each of the menu's two lists. The count before the push numbers both names, so
// the lists have to grow together: the main menu's pair gets 0 and the settings panel's pair gets
// 1.
void AddAmountLabels(MenuContext& ctx, engine::Object* panel, int layer) {
  const int k = static_cast<int>(ctx.menu.ScoringText.size());
  Picture(ctx.scene, "CoinIcon", panel, {{-3.8f, kTopStripY, 0}, 0.6f, 0.6f}, "coin",
          {250, 200, 60, 255}, layer);
  ctx.menu.ScoringText.push_back(&Text(ctx.scene, core::indexed("ScoringText", k), panel,
                                       {{-2.2f, kTopStripY, 0}, 2.6f, 0.8f}, "", 32, layer));
  Picture(ctx.scene, "DiamondIcon", panel, {{1.0f, kTopStripY, 0}, 0.6f, 0.6f}, "diamond",
          kIconColour, layer);
  ctx.menu.DiamondText.push_back(&Text(ctx.scene, core::indexed("DiamondText", k), panel,
                                       {{2.6f, kTopStripY, 0}, 2.6f, 0.8f}, "", 32, layer));
}

engine::Object& AddSettingPanel(MenuContext& ctx, engine::Object* root) {
  engine::Object& panel = SidePanel(ctx, "SettingPanel", root, "Settings");
  panel.add<placements::BannerAdz>();  // the top banner stays while the panel covers the menu
  auto& setting = panel.add<menus::Setting>();
  AddAmountLabels(ctx, &panel, kPanelLayer + 1);
  // back() is the label just added by AddAmountLabels, so these two lines must directly follow
  // that call.
  setting.CoinText = ctx.menu.ScoringText.back();
  setting.DiamondText = ctx.menu.DiamondText.back();
  setting.SoundSource = ctx.scene.find("SoundSource");
  setting.MusicSource = ctx.scene.find("MusicSource");

  // The toggles start as things are: the menu's sound player as the player last left it (on
  // when nothing keeps the player's choices), the master volume outlives the scene, and
  // "Vibration" is 1 while the off button shows.
  engine::Engine& eng = ctx.scene.engine();
  // Any volume above zero counts as on, so a master volume of 0.3 still shows the "On" button.
  const bool music_on = eng.audio().master_volume > 0;
  const auto* kept = eng.service<menus::PlayerChoices>();
  const bool sound_on = !kept || kept->sound();
  // Mutes the player to agree with the "Off" button shown below. With sound on, the mute flag is
  // left as it is.
  if (setting.SoundSource && !sound_on)
    if (auto* player = setting.SoundSource->get<engine::AudioSource>()) player->mute = true;
  // The stored sense is inverted here: 1 means off and any other value shows "On". Personalised
  // ads below work the other way round, where only 1 shows "On".
  const bool vibration_on = eng.store().get(core::keys::Vibration) != 1;
  Toggle(ctx, panel, setting,
         {"Sound", 2.4f, "SoundOn", "SoundOnClick", "SoundOff", "SoundOffClick"}, setting.SoundOn,
         setting.SoundOff, sound_on);
  Toggle(ctx, panel, setting,
         {"Music", 0.6f, "MusicOn", "MusicOnClick", "MusicOff", "MusicOffClick"}, setting.MusicOn,
         setting.MusicOff, music_on);
  Toggle(
      ctx, panel, setting,
      {"Vibration", -1.2f, "VibrationOn", "VibrationONClick", "VibrationOff", "VibrationOFFClick"},
      setting.VibrationOn, setting.VibrationOff, vibration_on);
  Toggle(ctx, panel, setting,
         {"Personal ads", -2.7f, "PersonalisedAdsOn", "PersonalisedAdsOnClick",
          "PersonalisedAdsOff", "PersonalisedAdsOffClick"},
         setting.PersonalisedAdsOn, setting.PersonalisedAdsOff,
         eng.store().get(core::keys::PersonalisedAds) == 1);
  Wire(MakeButton(ctx.scene, "WithdrawConsentBtn", &panel, {{0, -3.9f, 0}, 5.6f, 0.9f},
                  "Withdraw ad consent", kOffColour, kPanelLayer + 1),
       setting, "WithdrawConsent", ctx.click);
  // Starts empty and is handed to the setting component, which holds the pointer to it.
  setting.ConsentNote =
      &Text(ctx.scene, "ConsentNote", &panel, {{0, -4.55f, 0}, 8, 0.5f}, "", 22, kPanelLayer + 1);
  BackButton(ctx, panel, "SettingBackBtn", setting, "SettingBack");
  return panel;
}

engine::Object& AddCollectionPanel(MenuContext& ctx, engine::Object* root) {
  engine::Object& panel = SidePanel(ctx, "CollectionPanel", root, "Collection");
  panel.add<placements::BannerAdz>();
  auto& collection = panel.add<menus::CapCollection>();
  Text(ctx.scene, "Subtitle", &panel, {{0, 3.7f, 0}, 8, 0.7f}, "Caps won in the open world", 26,
       kPanelLayer + 1);
  // Centres the row on x = 0: -1.4 * 5 / 2 gives -3.5, and the sixth column ends at 3.5.
  const float first_x = -kEntryStep * (kCollectionColumns - 1) / 2.0f;
  for (int i = 0; i < kCollectionEntries; ++i) {
    const int col = i % kCollectionColumns, row = i / kCollectionColumns;
    Box box{{first_x + kEntryStep * col, kFirstEntryY - kEntryRowStep * row, 0},
            kEntrySize,
            kEntrySize};
    // Each entry is a parent with a "Locked" and an "Unlocked" child in the same place. Entry 23
    // falls in column 5, row 3, at x 3.5 and y -1.7.
    engine::Object& entry = ctx.scene.create(core::indexed("CapCollect", i), &panel);
    entry.set_position(box.at);
    Picture(ctx.scene, "Locked", &entry, box, "cap_locked", kLockedColour, kPanelLayer + 1);
    engine::Object& open = ctx.scene.create("Unlocked", &entry);
    open.set_position(box.at);
    open.visual.kind = engine::VisualKind::Cap;
    open.visual.width = open.visual.height = kEntrySize;
    open.visual.layer = kPanelLayer + 1;
    // The entry number doubles as the colour index. With 23 colours, 0 to 22 take their colour
    // from the table and 23 fails the test and becomes the gold cap.
    if (ctx.colours.valid(i)) {
      open.visual.colour = ctx.colours.at(i).rgb;
      open.visual.colour_index = i;
    } else {
      open.visual.colour = kGoldCap;
      open.visual.picture = "cap_gold";
    }
    // Every entry starts out locked: only the open cap is hidden, and the "Locked" picture stays
    // active.
    open.set_active(false);
    // Pushed in loop order, so the position in CapCollect equals the colour index.
    collection.CapCollect.push_back(&entry);
  }
  BackButton(ctx, panel, "CollectionBackBtn", collection, "CollectionBack");
  return panel;
}

engine::Object& AddChallengePanel(MenuContext& ctx, engine::Object* root) {
  engine::Object& panel = SidePanel(ctx, "ChalengePanel", root, "Challenges");
  Text(ctx.scene, "ComingSoon", &panel, {{0, 1.2f, 0}, 8, 1.0f}, "Challenges are coming soon", 40,
       kPanelLayer + 1);
  Text(ctx.scene, "Hint", &panel, {{0, 0, 0}, 8, 0.8f},
       "Until then, sort caps in the missions and the open world", 24, kPanelLayer + 1);
  // This panel has no component of its own, so its back button calls the main menu handler
  // directly.
  BackButton(ctx, panel, "ChallengeBackBtn", ctx.menu, "MenuOpen");
  return panel;
}

}  // namespace scenes
