// The picture, checked pixel by pixel at the places that matter (not against a golden image).
#include <gtest/gtest.h>

#include "desktop/desktop_rig.h"
#include "engine/animation.h"
#include "engine/widgets.h"

namespace {

// Half the cap's width of 0.85, so 0.425; sample points are given as fractions of it.
constexpr float kCapRadius = 0.85f / 2;

// Fixes z at 0 and the cap width at 0.85, then hands over to the global helper of the same name.
int cap_colour_at(DesktopRig& rig, float x, float y) {
  return ::cap_colour_at(rig, {x, y, 0}, kCapRadius * 2);
}

// Colours are listed from the top cap down. Cap k is centred at y = 1.35 - 0.9k, which gives 1.35,
// 0.45, -0.45 and -1.35 for the four caps.
TEST(DesktopRender, CapsShowTheirColoursAtTheirPositions) {
  DesktopRig rig([](engine::Scene& s) {
    make_slot(s, "SlotA", {-1.5f, 0, 0}, {1, 1, 0, 0});
    make_slot(s, "SlotB", {1.5f, 0, 0}, {3, 4, 5, 2});
  });
  rig.render();
  struct Case {
    float x;
    std::vector<int> colours;
  } cases[] = {{-1.5f, {1, 1, 0, 0}}, {1.5f, {3, 4, 5, 2}}};
  for (const auto& c : cases)
    for (std::size_t k = 0; k < c.colours.size(); ++k)
      EXPECT_EQ(cap_colour_at(rig, c.x, 1.35f - 0.9f * k), c.colours[k])
          << "slot at x " << c.x << ", cap " << k;
}

TEST(DesktopRender, EveryCapCarriesItsColoursSymbol) {
  // The centre of a cap is ink (its symbol), not face: players who cannot tell the colours
  // apart read the symbol.
  DesktopRig rig([](engine::Scene& s) { make_slot(s, "Slot", {0, 0, 0}, {0}); });
  rig.render();
  // The face is sampled 0.6 of the radius from the centre, about 0.255, to miss the symbol. The
  // ink is counted around the centre itself, as near-white pixels.
  auto face = rig.at_world(kCapRadius * 0.6f, 1.35f);
  int ink = rig.count_near({0, 1.35f, 0}, 0.3f, 0.3f, {255, 255, 255, 255}, 40);
  EXPECT_NE(rig.nearest_colour(face), -1);
  EXPECT_GT(ink, 10);
}

// The points read lie on all four caps, so a cap drawn over the cover would show up as a wrong
// colour. The match is exact, which also means the panel must be opaque and unshaded there.
TEST(DesktopRender, APanelAboveTheBoardHidesIt) {
  const engine::Colour panel{250, 240, 200, 255};
  DesktopRig rig([&](engine::Scene& s) {
    make_slot(s, "Slot", {0, 0, 0}, {1, 1, 0, 0});
    make_panel(s, "Cover", {0, 0, 0}, 9, 16, panel);
  });
  rig.render();
  for (int k = 0; k < 4; ++k) EXPECT_EQ(rig.at_world(0.25f, 1.35f - 0.9f * k), panel) << k;

  // Hidden again, the board shows through.
  rig.game.eng.find("Cover")->set_active(false);
  rig.render();
  EXPECT_EQ(cap_colour_at(rig, 0, 1.35f), 1);
}

// The slot sets no layer, while its group and the backdrop are both on 5. If the group's layer
// were not passed down, the backdrop would cover the cap and colour 2 would not be found.
TEST(DesktopRender, ChildrenAreNeverDrawnBelowTheirPanel) {
  // The caps carry no layer of their own; under a raised group they rise with it.
  const engine::Colour panel{20, 20, 20, 255};
  DesktopRig rig([&](engine::Scene& s) {
    make_panel(s, "Backdrop", {0, 0, 0}, 6, 8, panel, 5);
    auto& group = s.create("Group");
    group.visual.layer = 5;
    make_slot(s, "Slot", {0, 0, 0}, {2}).set_parent(&group);
  });
  rig.render();
  EXPECT_EQ(cap_colour_at(rig, 0, 1.35f), 2);
}

// The labels sit four units apart so that each count sees just one of them. The empty label proves
// that the backdrop itself has no pixels close to the ink colour.
TEST(DesktopRender, LabelTextAppearsAndMarkupSetsItsSize) {
  const engine::Colour ink{255, 40, 40, 255};
  DesktopRig rig([&](engine::Scene& s) {
    make_panel(s, "Back", {0, 0, 0}, 9, 16, {20, 20, 40, 255}, 0);
    auto add = [&](const char* name, float y, const char* text) {
      auto& o = s.create(name);
      o.set_position({0, y, 0});
      o.visual.kind = engine::VisualKind::Label;
      o.visual.layer = 1;
      auto& l = o.add<engine::Label>();
      l.text = text;
      l.font_size = 40;
      l.colour = ink;
    };
    add("Plain", 4, "MMMM");
    add("Big", 0, "<size=90>MMMM</size>");
    add("Empty", -4, "");
  });
  rig.render();
  int plain = rig.count_near({0, 4, 0}, 9, 1.5f, ink, 30);
  int big = rig.count_near({0, 0, 0}, 9, 2.5f, ink, 30);
  int empty = rig.count_near({0, -4, 0}, 9, 1.5f, ink, 30);
  EXPECT_GT(plain, 200);
  // The factor 3 stays well under the expected 5 because soft glyph edges fall outside the colour
  // tolerance, and they weigh more in small text.
  EXPECT_GT(big, plain * 3);  // (90/40)^2 is about 5
  EXPECT_EQ(empty, 0);
}

TEST(DesktopRender, ADisabledButtonLooksDisabled) {
  const engine::Colour orange{255, 140, 0, 255};
  DesktopRig rig([&](engine::Scene& s) {
    for (auto [name, y, on] : {std::tuple{"On", 3.0f, true}, std::tuple{"Off", -3.0f, false}}) {
      auto& b = s.create(name);
      b.set_position({0, y, 0});
      b.visual.kind = engine::VisualKind::Button;
      b.visual.width = 4;
      b.visual.height = 1.4f;
      b.visual.colour = orange;
      b.add<engine::Button>().interactable = on;
    }
  });
  rig.render();
  // Both points are 0.3 below the button's centre, inside its half height of 0.7.
  auto on = rig.at_world(0, 3 - 0.3f), off = rig.at_world(0, -3 - 0.3f);
  // The spread between the strongest and weakest channel: 255 for the orange used here, 0 for any
  // grey. It tells a washed-out button from a vivid one without fixing the exact disabled colour.
  auto saturation = [](engine::Colour c) {
    return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
  };
  EXPECT_GT(saturation(on), 200);
  EXPECT_LT(saturation(off), saturation(on) / 2);
}

TEST(DesktopRender, ProgressBarShowsItsFill) {
  const engine::Colour fill{40, 220, 90, 255};
  DesktopRig rig([&](engine::Scene& s) {
    auto& b = s.create("Bar");
    b.visual.kind = engine::VisualKind::Bar;
    b.visual.width = 6;
    b.visual.height = 0.6f;
    b.visual.colour = fill;
    // The bar is 6 wide and centred on 0, so it runs from -3 to 3 and a fill of 0.5 ends at x = 0.
    // The two points read below lie 1.5 to either side of that edge.
    b.add<engine::ProgressBar>().set_fill(0.5f);
  });
  rig.render();
  EXPECT_EQ(rig.at_world(-1.5f, 0), fill);  // a quarter along: inside the fill
  EXPECT_NE(rig.at_world(1.5f, 0), fill);   // three quarters along: bare track
}

// The canvas is far wider than 9:16. At the full height of 960 the field is 540 wide, leaving
// (1000 - 540) / 2 = 230 pixels on each side, so pixel column 5 is well inside the letterbox.
TEST(DesktopRender, LetterboxKeepsTheFieldsShape) {
  DesktopRig rig([](engine::Scene& s) { make_slot(s, "Slot", {0, 0, 0}, {1}); }, 1000, 960);
  rig.render();
  auto f = rig.screen->viewport().field();
  EXPECT_NEAR(f.w / f.h, 9.0f / 16.0f, 0.01f);
  EXPECT_NEAR(f.x, (1000 - f.w) / 2, 1);
  EXPECT_EQ(rig.at_pixel(5, 480), rig.settings.letterbox);
  EXPECT_EQ(cap_colour_at(rig, 0, 1.35f), 1);
}

// refresh() tells whether a new picture is needed, and draw() follows only when it returns true.
// The count of text renders is taken after the first draw, so the symbols drawn then are already
// in it.
TEST(DesktopRender, AStillScreenIsNotDrawnAgain) {
  DesktopRig rig([](engine::Scene& s) { make_slot(s, "Slot", {0, 0, 0}, {1, 2}); });
  EXPECT_TRUE(rig.screen->refresh());
  rig.screen->draw();
  std::size_t rendered = rig.screen->text().renders();
  for (int i = 0; i < 5; ++i) {
    // Engine time passing is not a change by itself: a step that leaves the scene as it was must
    // not ask for a redraw.
    rig.game.eng.step();
    EXPECT_FALSE(rig.screen->refresh()) << "frame " << i;
  }
  // A cap that moves asks for a new picture; its text (the symbol) is not rendered again.
  auto* cap = rig.game.eng.find("Slot/Cap0");
  cap->set_position(cap->position() + engine::Vec3{0, 1, 0});
  EXPECT_TRUE(rig.screen->refresh());
  rig.screen->draw();
  EXPECT_EQ(rig.screen->text().renders(), rendered);
}

TEST(DesktopRender, APlayedAnimationPulsesUntilItEnds) {
  DesktopRig rig([](engine::Scene& s) {
    auto& p = s.create("Nice");
    p.visual.kind = engine::VisualKind::Picture;
    p.visual.width = p.visual.height = 2;
    p.visual.picture = "star";
    p.add<engine::Animator>();
  });
  rig.render();
  EXPECT_FALSE(rig.screen->animating());
  rig.game.eng.find("Nice")->get<engine::Animator>()->play("Pop");
  rig.render();
  EXPECT_TRUE(rig.screen->animating());
  // One second of engine time must be enough for the animation to finish; a longer one would need
  // a longer run here.
  rig.game.eng.run_for(1.0);
  rig.render();
  EXPECT_FALSE(rig.screen->animating());
}

}  // namespace
