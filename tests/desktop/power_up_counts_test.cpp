// The counts on the power-up and deal buttons, in the smallest window the game is made for:
// each is drawn large enough to read, inside its badge and the screen, clear of the buttons
// beside it. In a 360 x 640 window they were 9 px tall, half over their button's top edge.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "desktop/desktop_rig.h"
#include "engine/widgets.h"

namespace {

constexpr float kMinTextHeight = 13;  // pixels; the buttons' own captions are about as tall

bool overlaps(view::PixelRect a, view::PixelRect b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(DesktopPowerUpCounts, AreReadableInA360By640Window) {
  const struct {
    const char* scene;
    std::vector<std::pair<const char*, int>> keys;
    std::vector<std::pair<std::string, std::string>> counts;  // label, text
  } screens[] = {
      {"3_CapsGamePlaySorting",  // a level that teaches a power-up shows its use buttons
       {{"SortingLevelIndex", 10},
        {"SortingLevelLock", 10},
        {"BombMission", 12},
        {"Dinosour", 3},
        {"Panda", 7},
        {"Penguin", 25}},
       {{"AnimalNoText[0]", "12"}, {"AnimalNoText[1]", "3"}, {"AnimalNoText[3]", "25"}}},
      {"2_CapsGamePlayOpen",
       {{"MaterialPref", 5},
        {"DealFirstTime", 1},
        {"MatchBombDestroy", 12},
        {"MatchDinoDestroy", 3},
        {"MatchPandaDestroy", 7},
        {"MatchPenguinDestroy", 25},
        {"MatchBomblock", 1},
        {"MatchDinolock", 1},
        {"MatchPandalock", 1},
        {"MatchPenguinlock", 1}},
       {{"AnimalText[0]", "12"},
        {"AnimalText[1]", "3"},
        {"AnimalText[2]", "7"},
        {"AnimalText[3]", "25"},
        {"DealStockText", "5"}}},
  };
  for (const auto& s : screens) {
    SCOPED_TRACE(s.scene);
    DesktopRig rig([](engine::Scene&) {}, 360, 640);
    for (const auto& [key, value] : s.keys) rig.game.store.set(key, value);
    rig.game.load(s.scene);
    rig.render();
    const auto& v = rig.screen->viewport();
    auto box_of = [&v](const engine::Object& o) {
      return v.box(o.position(), o.visual.width, o.visual.height);
    };
    for (const auto& [name, text] : s.counts) {
      SCOPED_TRACE(name);
      const engine::Object& label = rig.game.obj(name);
      EXPECT_EQ(label.get<engine::Label>()->text, text);
      const view::DrawnLabel* drawn = nullptr;
      for (const auto& d : rig.screen->view().labels())
        if (d.object == &label) drawn = &d;
      ASSERT_NE(drawn, nullptr) << "not drawn";
      const view::PixelRect b = drawn->box;
      EXPECT_GE(b.h, kMinTextHeight);
      // Also on a greyed button (the other power-ups while a level teaches one): the count says
      // what the player holds.
      EXPECT_EQ(drawn->colour.a, 255) << "dimmed";
      EXPECT_TRUE(b.x >= 0 && b.y >= 0 && b.x + b.w <= 360 && b.y + b.h <= 640) << "off screen";
      // Inside its badge, which stands out from the button under it.
      const view::PixelRect badge = box_of(*label.parent());
      EXPECT_TRUE(b.x >= badge.x - 1 && b.x + b.w <= badge.x + badge.w + 1)
          << "wider than its badge";
      const engine::Object* own = label.parent()->parent();
      for (const auto& item : rig.screen->items()) {
        const engine::Object& o = *item.object;
        if (&o == own || !item.drawn || !o.get<engine::Button>()) continue;
        EXPECT_FALSE(overlaps(b, v.box(item.position, item.width, item.height)))
            << "over " << o.name();
      }
    }
  }
}

}  // namespace
