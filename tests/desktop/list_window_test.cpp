// A list scrolled through a window: what lies beyond the window is not drawn and not reached by a
// click, whatever kind of thing it is; a click there goes to what the window leaves uncovered.
#include <gtest/gtest.h>

#include <string>

#include "desktop/desktop_rig.h"
#include "desktop/scene_tour.h"
#include "engine/widgets.h"

namespace {

constexpr engine::Colour kBackdrop{20, 24, 40, 255};
constexpr engine::Colour kTile{220, 60, 60, 255};

// A window 6 x 4 around the origin (y -2..2); a second, narrower window inside it on the right.
// Each kind of tile straddles the top edge of the outer window; "Deep" lies wholly beyond it.
void build(engine::Scene& s, int* taps, int* strip_presses) {
  make_panel(s, "Backdrop", {0, 0, 0}, 9, 16, kBackdrop, 0);
  // A strip the window does not cover, under the tiles' overhang: a click there is its own.
  auto& strip = make_panel(s, "Strip", {0, 2.75f, 0}, 9, 1.5f, kBackdrop, 1);
  strip.visual.kind = engine::VisualKind::Button;
  strip.add<engine::Button>().on_click = [strip_presses] { ++*strip_presses; };

  auto& window = s.create("Window");
  auto& clip = window.add<engine::ClipArea>();
  clip.width = 6;
  clip.height = 4;
  auto& list = s.create("List", &window);
  auto tile = [&](const char* name, engine::Object* parent, engine::Vec3 at,
                  engine::VisualKind kind) -> engine::Object& {
    auto& t = s.create(name, parent);
    t.set_position(at);
    t.visual.kind = kind;
    t.visual.width = t.visual.height = 1.2f;
    t.visual.colour = kTile;
    t.visual.layer = 5;
    t.add<engine::TapTarget>().on_tap_fn = [taps] { ++*taps; };
    return t;
  };
  tile("Panel", &list, {-2, 2, 0}, engine::VisualKind::Panel);
  auto& cap = tile("Cap", &list, {-0.5f, 2, 0}, engine::VisualKind::Cap);
  cap.visual.colour_index = 0;
  auto& label = tile("Label", &list, {1, 2, 0}, engine::VisualKind::Panel);
  label.add<engine::Label>().text = "88";
  tile("Deep", &list, {-2, 5, 0}, engine::VisualKind::Panel);

  auto& inner = s.create("Inner", &list);
  inner.set_position({2.4f, 0, 0});
  auto& inner_clip = inner.add<engine::ClipArea>();
  inner_clip.width = 1.2f;
  inner_clip.height = 8;  // taller than the outer window: the outer one still cuts
  tile("Nested", &inner, {2.4f, 2, 0}, engine::VisualKind::Panel);
}

bool near(engine::Colour a, engine::Colour b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

TEST(ListWindow, WhatLiesBeyondTheWindowIsNeitherDrawnNorReached) {
  int taps = 0, strip = 0;
  DesktopRig rig([&](engine::Scene& s) { build(s, &taps, &strip); });
  rig.render();
  for (const auto& item : rig.screen->items())
    EXPECT_NE(item.object->name(), "Deep") << "listed although wholly beyond its window";

  const struct {
    const char* tile;
    float x;
  } tiles[] = {{"Panel", -2}, {"Cap", -0.5f}, {"Label", 1}, {"Nested", 2.4f}};
  for (const auto& t : tiles) {
    SCOPED_TRACE(t.tile);
    // The band of the tile beyond the edge shows the backdrop; just inside, the tile.
    EXPECT_TRUE(near(rig.at_world(t.x, 2.3f), kBackdrop, 2)) << "drawn beyond the window";
    EXPECT_FALSE(near(rig.at_world(t.x, 1.85f), kBackdrop, 2)) << "cut inside the window";

    const int taps_before = taps, strip_before = strip;
    rig.click(t.x, 2.3f);
    EXPECT_EQ(taps, taps_before) << "a click beyond the window reached the tile";
    EXPECT_EQ(strip, strip_before + 1) << "the strip beside the window lost its click";
    rig.click(t.x, 1.8f);
    EXPECT_EQ(taps, taps_before + 1) << "a click inside the window missed the tile";
  }
  // Inside the inner window's height but beyond the outer one: still out of reach.
  const int taps_before = taps;
  rig.click(2.4f, 2.55f);
  EXPECT_EQ(taps, taps_before);
}

// The game's own level list: with the rows scrolled part way, every tile of a row cut by the
// window's top edge starts nothing from its part beyond the edge, and starts its level from
// the part inside.
TEST(ListWindow, AClickOnALevelTileBeyondTheListStartsNothing) {
  const TourStart level_list{"level list", "0_MainMenu",
                             [](TestGame& g) { g.eng.store().set("SortingLevelLock", 29); },
                             [](TestGame& g) {
                               g.press("PlayBtn");
                               g.press("Mission");
                             }};
  constexpr float kListTop = 4.3f;
  for (int i = 4; i < 8; ++i) {
    SCOPED_TRACE("level " + std::to_string(i + 1));
    auto rig = open_start(level_list);
    TestGame& g = rig->game;
    auto* bar = g.obj("ModeScreen/LevelSelection/scroll").get<engine::Scrollbar>();
    engine::Object& tile =
        g.obj("ModeScreen/LevelSelection/ListWindow/LevelList/Levels[" + std::to_string(i) + "]");
    // Scroll until the tile's middle sits on the window's top edge.
    bar->set_value(0);
    g.eng.run_for(0.1);
    const float travel = kListTop - tile.position().y;
    for (int step = 0; step < 400 && tile.position().y < kListTop; ++step) {
      bar->set_value(bar->value() + 0.0025f);
      g.eng.run_for(1.0 / 60);
    }
    ASSERT_GT(travel, 0);
    ASSERT_NEAR(tile.position().y, kListTop, 0.1f);
    g.eng.store().set("SortingLevelIndex", -1);
    const float x = tile.position().x;
    rig->render();
    auto inside = rig->at_world(x, kListTop - 0.3f), beyond = rig->at_world(x, kListTop + 0.3f);
    EXPECT_FALSE(near(inside, beyond, 8)) << "the tile looks the same on both sides of the edge";
    rig->click(x, kListTop + 0.3f);
    g.eng.run_for(0.1);
    EXPECT_EQ(g.eng.store().get("SortingLevelIndex"), -1) << "started from beyond the list";
    rig->click(x, kListTop - 0.3f);
    g.eng.run_for(0.1);
    EXPECT_EQ(g.eng.store().get("SortingLevelIndex"), i) << "not started from inside the list";
  }
}

}  // namespace
