// The menu scene "0_MainMenu": the main menu with its settings, collection and challenge
// panels, the mode choice with level selection, and the loading panel that enters a play mode.
//
// Layout is in world units on the 9 x 16 portrait field (x -4.5..4.5, y -8..8); the top strip
// above y 6.8 stays free for the banner.
#include <string>

#include "engine/audio.h"
#include "engine/widgets.h"
#include "menus/main_menu_handler.h"
#include "menus/menu_audio.h"
#include "menus/menu_data.h"
#include "play/colour_table.h"
#include "scenes/common.h"
#include "scenes/kit.h"
#include "scenes/menu_screens.h"
#include "scenes/scene_list.h"

namespace scenes {

namespace {

using kit::MakeButton;
using kit::Panel;
using kit::Text;
using kit::Wire;

constexpr engine::Colour kBackground{28, 32, 58, 255};
constexpr engine::Colour kPlayColour{24, 104, 46, 255};
constexpr engine::Colour kButtonColour{70, 100, 190, 255};
constexpr engine::Colour kSmallButtonColour{90, 90, 130, 255};
constexpr int kMenuLayer = 0;

}  // namespace

engine::Loaded<engine::SceneBuilder> make_menu_scene(const std::filesystem::path& data_dir) {
  auto loaded_data = menus::MenuData::load(data_dir);
  if (!loaded_data) return loaded_data.error();
  auto loaded_colours = board::ColourTable::load(data_dir);
  if (!loaded_colours) return loaded_colours.error();
  return engine::SceneBuilder(
      [data = std::move(*loaded_data), colours = std::move(*loaded_colours)](engine::Scene& scene) {
        add_common(scene);

        engine::Object& root = scene.create("MainMenu");
        auto& menu = root.add<menus::MainMenuHandler>();
        menu.StoreLink = data.store_page;
        menu.MoreGamesLink = data.more_games;

        engine::Object& music = scene.create("MusicSource", &root);
        auto& music_player = music.add<engine::AudioSource>();
        music_player.clip = data.music_clip;
        music_player.loop = true;
        music_player.play_on_awake = true;
        engine::Object& sound = scene.create("SoundSource", &root);
        auto& click = sound.add<engine::AudioSource>();
        click.clip = data.click_clip;

        MenuContext ctx{scene, menu, &click, data, colours};

        // Main menu panel.
        engine::Object& main =
            Panel(scene, "MainMenuPanel", &root, kScreenBox, kBackground, kMenuLayer);
        menu.MainMenuPanel = &main;
        Text(scene, "Title", &main, {{0, 4.6f, 0}, 8, 1.4f}, "Cap Sort", 72, kMenuLayer + 1);
        AddAmountLabels(ctx, &main, kMenuLayer + 1);

        auto& play = MakeButton(scene, "PlayBtn", &main, {{0, 2.2f, 0}, 5.6f, 1.5f}, "Play",
                                kPlayColour, kMenuLayer + 1);
        const struct {
          const char* name;
          const char* caption;
          float y;
          const char* op;
        } menu_buttons[] = {
            {"SettingBtn", "Settings", 0.4f, "SettingOpen"},
            {"CollectionBtn", "Collection", -1.2f, "CollectionOpen"},
            {"ChallengeBtn", "Challenges", -2.8f, "ChallengeOpen"},
        };
        for (const auto& b : menu_buttons)
          Wire(MakeButton(scene, b.name, &main, {{0, b.y, 0}, 5.6f, 1.2f}, b.caption, kButtonColour,
                          kMenuLayer + 1),
               menu, b.op, &click);
        Wire(MakeButton(scene, "RateUsBtn", &main, {{-2.1f, -5.2f, 0}, 3.8f, 1.1f}, "Rate us",
                        kSmallButtonColour, kMenuLayer + 1),
             menu, "RateUs", &click);
        Wire(MakeButton(scene, "MoreGamesBtn", &main, {{2.1f, -5.2f, 0}, 3.8f, 1.1f}, "More games",
                        kSmallButtonColour, kMenuLayer + 1),
             menu, "MoreGames", &click);

        menu.SettingPanel = &AddSettingPanel(ctx, &root);
        menu.CollectionPanel = &AddCollectionPanel(ctx, &root);
        menu.ChalengePanel = &AddChallengePanel(ctx, &root);

        // The loading panel lies above everything; the mode choice and the level buttons show it.
        engine::Object& loading = AddLoadingPanel(ctx);
        menu.LoadingPanel = &loading;
        engine::Object& mode_screen = AddModeScreen(ctx, loading);

        // The play button sends its event and opens the mode choice in place of the main menu.
        play.on_click = menu.guarded([&menu, &click, &main, &mode_screen] {
          menus::PlayClick(&click);
          menu.Play();
          main.set_active(false);
          mode_screen.set_active(true);
        });

        for (engine::Object* panel : {menu.SettingPanel, menu.CollectionPanel, menu.ChalengePanel})
          panel->set_active(false);
      });
}

}  // namespace scenes
