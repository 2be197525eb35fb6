#include <gtest/gtest.h>

#include <cmath>

#include "app/desktop/sound.h"
#include "scenes/scene_list.h"
#include "support/must_load.h"
#include "support/test_game.h"
#include "view/sound_clips.h"

namespace {

TEST(DesktopSound, EveryClipIsSynthesizedAudibleAndWithinRange) {
  for (int i = 0; i < static_cast<int>(view::Sound::Count); ++i) {
    auto clip = view::synthesize(static_cast<view::Sound>(i));
    ASSERT_FALSE(clip.empty()) << i;
    float peak = 0;
    for (float s : clip) {
      ASSERT_TRUE(std::isfinite(s)) << i;
      peak = std::max(peak, std::abs(s));
    }
    EXPECT_GT(peak, 0.05f) << i;
    EXPECT_LE(peak, 1.0f) << i;
  }
}

TEST(DesktopSound, TheMusicLoopsWithoutAClick) {
  auto music = view::synthesize(view::Sound::Music);
  EXPECT_LT(std::abs(music.front()), 0.01f);
  EXPECT_LT(std::abs(music.back()), 0.01f);
}

}  // namespace

namespace {

// SDL's dummy audio driver: a real device as far as the player can tell, on any machine.
struct DesktopSoundPlayer : ::testing::Test {
  void SetUp() override {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(player.open()) << SDL_GetError();
  }

  TestGame game;
  view::Settings settings = must_load(view::Settings::load(scenes::default_data_dir()));
  desktop::SoundPlayer player{settings};
};

TEST_F(DesktopSoundPlayer, PlayersStartStopAndLoseTheirLoopsWhenTheyGo) {
  game.eng.scenes().add("Sounds", 91, [](engine::Scene& s) {
    auto& music = s.create("Music").add<engine::AudioSource>();
    music.clip = "MenuMusic";
    music.loop = true;
    s.create("Click").add<engine::AudioSource>().clip = "Click";
  });
  game.load("Sounds");
  auto* music = game.eng.find("Music")->get<engine::AudioSource>();
  auto* click = game.eng.find("Click")->get<engine::AudioSource>();

  music->play();
  click->play_one_shot("Click");
  player.update(game.eng);
  EXPECT_EQ(player.looping_voices(), 1u);

  music->play();  // playing a loop again restarts it rather than doubling it
  player.update(game.eng);
  EXPECT_EQ(player.looping_voices(), 1u);

  music->stop();
  player.update(game.eng);
  EXPECT_EQ(player.looping_voices(), 0u);

  music->play();
  player.update(game.eng);
  EXPECT_EQ(player.looping_voices(), 1u);
  // The music's object goes away: its loop must not outlive it (nor be read after it).
  game.eng.find("Music")->destroy();
  game.eng.step();
  player.update(game.eng);
  EXPECT_EQ(player.looping_voices(), 0u);
}

}  // namespace
