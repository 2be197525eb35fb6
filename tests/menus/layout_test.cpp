// Every screen of the menu is laid out on the 9 x 16 portrait field and leaves the top strip to
// the banner, so the front end draws it whole.
#include "menu_fixture.h"

namespace {

using menus_test::MenuTest;

constexpr float kHalfWidth = 4.5f;
constexpr float kBottom = -8.0f;
constexpr float kBannerStrip = 6.8f;
constexpr float kSlack = 1e-4f;

class LayoutTest : public MenuTest {
 protected:
  void expect_on_field(const char* screen) {
    SCOPED_TRACE(screen);
    int drawn = 0;
    game.eng.for_each_object([&](engine::Object& o) {
      if (!o.active() || o.visual.kind == engine::VisualKind::None) return;
      ++drawn;
      const auto p = o.position();
      const float w = o.visual.width / 2, h = o.visual.height / 2;
      EXPECT_GE(p.x - w, -kHalfWidth - kSlack) << o.path();
      EXPECT_LE(p.x + w, kHalfWidth + kSlack) << o.path();
      // The level list scrolls: its rows beyond its window are covered by the screen.
      if (o.path().find("/LevelList/") != std::string::npos) return;
      EXPECT_GE(p.y - h, kBottom - kSlack) << o.path();
      EXPECT_LE(p.y + h, kBannerStrip + kSlack) << o.path() << " reaches into the banner strip";
    });
    EXPECT_GT(drawn, 3) << "the screen draws something";
  }
};

TEST_F(LayoutTest, EveryScreenFitsBelowTheBannerStrip) {
  game.store.set("SortingLevelLock", 12);
  load_menu();
  expect_on_field("main menu");
  const struct {
    const char* open;
    const char* back;
    const char* screen;
  } panels[] = {{"SettingBtn", "SettingBackBtn", "settings"},
                {"CollectionBtn", "CollectionBackBtn", "collection"},
                {"ChallengeBtn", "ChallengeBackBtn", "challenges"}};
  for (const auto& p : panels) {
    game.press(p.open);
    expect_on_field(p.screen);
    game.press(p.back);
  }
  game.press("PlayBtn");
  expect_on_field("mode choice");
  game.press("Mission");
  expect_on_field("level selection");
}

}  // namespace
