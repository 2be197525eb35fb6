#include <gtest/gtest.h>

#include <cmath>

#include "app/desktop/sound.h"

namespace {

TEST(DesktopSound, EveryClipIsSynthesizedAudibleAndWithinRange) {
  for (int i = 0; i < static_cast<int>(desktop::Sound::Count); ++i) {
    auto clip = desktop::synthesize(static_cast<desktop::Sound>(i));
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
  auto music = desktop::synthesize(desktop::Sound::Music);
  EXPECT_LT(std::abs(music.front()), 0.01f);
  EXPECT_LT(std::abs(music.back()), 0.01f);
}

}  // namespace
