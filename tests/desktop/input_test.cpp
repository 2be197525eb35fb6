// Clicks become taps and presses on what is under them, as a finger on the phone would.
#include <gtest/gtest.h>

#include "desktop/desktop_rig.h"
#include "engine/widgets.h"

namespace {

// Each test builds a small scene whose callbacks bump counters, sends pointer, wheel or back input
// to the screen, and then checks the counters or the scroll bar's value. The callbacks hold raw
// pointers into these counters, so a test declares its counters before the rig and they outlive
// the scene. Tests that drive the screen directly call refresh() before the input, and step the
// engine before they read a counter.
struct Counts {
  int taps = 0, presses = 0;
};

// The slot gets no caps, so a tap depends on its tap target alone. The returned object lets a
// caller change that target further while the scene is built.
engine::Object& tappable(engine::Scene& s, const char* name, engine::Vec3 at, int* taps) {
  auto& o = make_slot(s, name, at, {});
  o.get<engine::TapTarget>()->on_tap_fn = [taps] { ++*taps; };
  return o;
}

engine::Object& pressable(engine::Scene& s, const char* name, engine::Vec3 at, int* presses) {
  auto& o = s.create(name);
  o.set_position(at);
  o.visual.kind = engine::VisualKind::Button;
  o.visual.width = 3;
  o.visual.height = 1;
  o.visual.layer = 5;
  o.add<engine::Button>().on_click = [presses] { ++*presses; };
  return o;
}

// The first click lands half a unit above the slot's centre, so the hit covers an area and not
// just the middle. The last check adds both counters: a total still at 2 means the empty spot set
// off neither.
TEST(DesktopInput, AClickTapsTheSlotAndPressesTheButtonUnderIt) {
  Counts n;
  DesktopRig rig([&](engine::Scene& s) {
    tappable(s, "Slot", {-2, 0, 0}, &n.taps);
    pressable(s, "Button", {2, 4, 0}, &n.presses);
  });
  rig.click(-2, 0.5f);
  EXPECT_EQ(n.taps, 1);
  rig.click(2, 4);
  EXPECT_EQ(n.presses, 1);
  rig.click(2, 0);  // nothing there
  EXPECT_EQ(n.taps + n.presses, 2);
}

// Both slots share one counter, so a tap credited to either the pressed or the released slot would
// show.
TEST(DesktopInput, PressAndReleaseMustLandOnTheSameObject) {
  Counts n;
  DesktopRig rig([&](engine::Scene& s) {
    tappable(s, "SlotA", {-2, 0, 0}, &n.taps);
    tappable(s, "SlotB", {2, 0, 0}, &n.taps);
  });
  const auto& v = rig.screen->viewport();
  rig.screen->refresh();
  rig.screen->pointer_down(v.to_px_x(-2), v.to_px_y(0));
  rig.screen->pointer_up(v.to_px_x(2), v.to_px_y(0));
  rig.game.eng.step();
  EXPECT_EQ(n.taps, 0);
}

// Clicking the same point again with the panel inactive shows that the panel alone had stopped the
// first click.
TEST(DesktopInput, WhatAPanelCoversCannotBeTapped) {
  Counts n;
  DesktopRig rig([&](engine::Scene& s) {
    tappable(s, "Slot", {0, 0, 0}, &n.taps);
    make_panel(s, "Panel", {0, 0, 0}, 6, 6, {40, 40, 60, 255});
  });
  rig.click(0, 0);
  EXPECT_EQ(n.taps, 0);
  rig.game.eng.find("Panel")->set_active(false);
  rig.click(0, 0);
  EXPECT_EQ(n.taps, 1);
}

TEST(DesktopInput, ADisabledTargetOrButtonTakesNothing) {
  Counts n;
  DesktopRig rig([&](engine::Scene& s) {
    tappable(s, "Slot", {0, 0, 0}, &n.taps).get<engine::TapTarget>()->enabled = false;
    pressable(s, "Button", {0, 5, 0}, &n.presses).get<engine::Button>()->interactable = false;
  });
  rig.click(0, 0);
  rig.click(0, 5);
  EXPECT_EQ(n.taps + n.presses, 0);
}

TEST(DesktopInput, ATapTargetsOwnHitBoxWins) {
  Counts n;
  DesktopRig rig([&](engine::Scene& s) {
    auto& o = tappable(s, "Slot", {0, 0, 0}, &n.taps);
    // A width of 3 reaches 1.5 to each side and the tube only 0.6, so the click at 1.3 can hit
    // only through the target's own width.
    o.get<engine::TapTarget>()->width = 3;  // wider than its 1.2-unit tube
  });
  rig.click(1.3f, 0);
  EXPECT_EQ(n.taps, 1);
}

TEST(DesktopInput, EscPressesTheScreensBackButton) {
  Counts n, other;
  DesktopRig rig([&](engine::Scene& s) {
    pressable(s, "PlayButton", {0, 3, 0}, &other.presses);
    pressable(s, "BackBtn", {0, -3, 0}, &n.presses);
  });
  rig.screen->refresh();
  rig.screen->back();
  rig.game.eng.step();
  EXPECT_EQ(n.presses, 1);
  EXPECT_EQ(other.presses, 0);
}

TEST(DesktopInput, EscOnALeaveQuestionAnswersNo) {
  Counts screen_back, stay, leave;
  DesktopRig rig([&](engine::Scene& s) {
    pressable(s, "BackBtn", {0, 6, 0}, &screen_back.presses);
    // The panel spans y from -8 to 8 on layer 20, so it covers the back button at y 6 on layer 5.
    auto& question = make_panel(s, "WarningPanel", {0, 0, 0}, 9, 16, {30, 30, 50, 240}, 20);
    pressable(s, "NoBackHome", {-2, 0, 0}, &stay.presses).set_parent(&question);
    pressable(s, "BackHome", {2, 0, 0}, &leave.presses).set_parent(&question);
  });
  rig.screen->refresh();
  rig.screen->back();
  rig.game.eng.step();
  EXPECT_EQ(stay.presses, 1);
  EXPECT_EQ(leave.presses + screen_back.presses, 0);
}

TEST(DesktopInput, WheelAndDragMoveTheScrollBar) {
  DesktopRig rig([](engine::Scene& s) {
    auto& view = make_panel(s, "LevelList", {0, 0, 0}, 8, 10, {30, 30, 50, 255}, 1);
    auto& bar = s.create("Scroll", &view);
    bar.set_position({3.8f, 0, 0});
    bar.visual.kind = engine::VisualKind::Bar;
    bar.visual.width = 0.3f;
    bar.visual.height = 10;
    bar.add<engine::Scrollbar>();
  });
  auto* bar = rig.game.eng.find("Scroll")->get<engine::Scrollbar>();
  const auto& v = rig.screen->viewport();
  rig.screen->refresh();
  // The pointer is over the middle of the list, not over the bar at x 3.8, so the list has to pass
  // the wheel on to its child bar.
  rig.screen->wheel(v.to_px_x(0), v.to_px_y(0), -2);  // two notches down: further along
  EXPECT_GT(bar->value(), 0.1f);
  // Kept so that the drag must move further on from where the wheel stopped, not merely leave the
  // bar off its start.
  float after_wheel = bar->value();
  rig.screen->pointer_down(v.to_px_x(0), v.to_px_y(-2));
  rig.screen->pointer_move(v.to_px_x(0), v.to_px_y(0));
  rig.screen->pointer_move(v.to_px_x(0), v.to_px_y(2));  // the finger pushes the list up
  rig.screen->pointer_up(v.to_px_x(0), v.to_px_y(2));
  EXPECT_GT(bar->value(), after_wheel);
  rig.screen->wheel(v.to_px_x(0), v.to_px_y(0), 100);
  EXPECT_EQ(bar->value(), 0);  // and back to the start, no further
}

}  // namespace
