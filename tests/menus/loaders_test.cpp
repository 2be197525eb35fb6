/*
 * Checks three small components that begin their work when their object is shown and drop it when
 * it is hidden. LoadingSync loads a named scene while a bar and a label follow the progress,
 * LoadingScript loads one after a three-second delay, and OffObj hides its own object after a set
 * time. The tests build each object hidden, fill in its fields, show it and then run the engine's
 * clock. Delays are checked from both sides, just before and just after they are due.
 */
#include <gtest/gtest.h>

#include "engine/widgets.h"
#include "menus/loading_script.h"
#include "menus/loading_sync.h"
#include "menus/off_obj.h"
#include "support/test_game.h"

namespace {

// A bare scene of our own, so that nothing of the game's screens gets in the way.
struct LoaderFixture : ::testing::Test {
  static constexpr const char* kHere = "LoaderTest";
  TestGame game;
  void SetUp() override {
    game.eng.scenes().add(kHere, 90, [](engine::Scene& s) { s.create("Root"); });
    game.load(kHere);
  }
  engine::Scene& scene() { return *game.eng.scenes().active(); }
  std::string active_scene() { return game.eng.scenes().active()->name(); }
};

// --- LoadingSync ---

struct LoadingPanel {
  // Borrowed pointers to components held by the scene's objects, so use them only while that scene
  // is loaded.
  engine::Slider* slider;
  engine::Label* label;
  menus::LoadingSync* sync;
};

LoadingPanel make_panel(engine::Scene& s, const std::string& target) {
  auto& panel = s.create("LoadingPanel");
  // Hidden while it is put together, so that LoadingSync is enabled only once its slider and label
  // are wired.
  panel.set_active(false);
  auto& bar = s.create("slider", &panel).add<engine::Slider>();
  auto& text = s.create("loadingtext", &panel).add<engine::Label>();
  auto& sync = panel.add<menus::LoadingSync>();
  sync.slider = &bar;
  sync.loadingtext = &text;
  // As the menus do it: show the panel, then name the scene through `ins` in the same step.
  panel.set_active(true);
  // The target arrives after the panel is shown, so the load must wait for the next step; one
  // begun on showing would not know its scene.
  menus::LoadingSync::ins->GameScene = target;
  return {&bar, &text, &sync};
}

using LoadingSyncTest = LoaderFixture;

TEST_F(LoadingSyncTest, ShowingThePanelMakesItTheLoaderCallersReach) {
  auto p = make_panel(scene(), "0_MainMenu");
  EXPECT_EQ(menus::LoadingSync::ins, p.sync);
  EXPECT_EQ(p.sync->GameScene, "0_MainMenu");
}

TEST_F(LoadingSyncTest, BarAndLabelFollowTheReportedProgress) {
  auto p = make_panel(scene(), "0_MainMenu");
  game.eng.step();  // first frame: the load starts and shows its start at once
  ASSERT_NE(p.sync->loading(), nullptr);
  EXPECT_FLOAT_EQ(p.slider->value(), 0.0f);
  EXPECT_EQ(p.label->text, "0%");

  // The bar shows progress divided by 0.9, capped at 1: 0.45 gives 0.5 and "50%", 0.6 gives two
  // thirds and "67%", and 1.0 stays at "100%".
  struct Case {
    float progress;
    float bar;
    const char* label;
  } cases[] = {
      {0.45f, 0.5f, "50%"},
      {0.9f, 1.0f, "100%"},
      {1.0f, 1.0f, "100%"},
      {0.09f, 0.1f, "10%"},
      // whole percent on screen, never "66.66667%"
      {0.6f, 0.6666667f, "67%"},
      {0.3f, 0.3333333f, "33%"},
  };
  auto& load = *p.sync->loading();
  // Keeps the load from finishing, so the rows can set progress up to 1.0 without the target scene
  // replacing this one and its panel.
  load.hold = true;
  for (const Case& c : cases) {
    load.progress = c.progress;
    game.eng.step();
    EXPECT_FLOAT_EQ(p.slider->value(), c.bar) << c.progress;
    EXPECT_EQ(p.label->text, c.label) << c.progress;
  }
  EXPECT_EQ(active_scene(), kHere);
}

TEST_F(LoadingSyncTest, TheTargetSceneReplacesThisOneWhenLoaded) {
  make_panel(scene(), "0_MainMenu");
  game.eng.run_for(0.5);
  EXPECT_EQ(active_scene(), "0_MainMenu");
}

TEST_F(LoadingSyncTest, AnUnknownSceneIsLoggedAndNothingChanges) {
  auto p = make_panel(scene(), "NoSuchScene");
  game.eng.run_for(0.5);
  EXPECT_EQ(active_scene(), kHere);
  // With no such scene there is no load to follow, so loading() stays null and must be checked
  // before use.
  EXPECT_EQ(p.sync->loading(), nullptr);
  EXPECT_TRUE(game.log.contains("LoadingSync: no scene 'NoSuchScene'"));
}

TEST_F(LoadingSyncTest, HidingThePanelStopsShowingProgress) {
  auto p = make_panel(scene(), "0_MainMenu");
  game.eng.step();
  // Without the hold the load could finish and take away the label that is read at the end.
  p.sync->loading()->hold = true;
  p.sync->object().set_active(false);
  EXPECT_EQ(p.sync->running_sequences(), 0u);
  p.sync->loading()->progress = 0.45f;
  game.eng.step();
  // Progress of 0.45 would read "50%" if the sequence still ran; the label keeps the "0%" of the
  // first frame.
  EXPECT_EQ(p.label->text, "0%");
}

// --- LoadingScript ---

using LoadingScriptTest = LoaderFixture;

TEST_F(LoadingScriptTest, LoadsItsSceneThreeSecondsAfterShowing) {
  auto& panel = scene().create("LeavePanel");
  panel.set_active(false);
  panel.add<menus::LoadingScript>().scenename = "0_MainMenu";
  panel.set_active(true);
  // 2.9 and then 3.1 seconds lie on either side of the three-second delay.
  game.eng.run_for(2.9);
  EXPECT_EQ(active_scene(), kHere);
  game.eng.run_for(0.2);
  EXPECT_EQ(active_scene(), "0_MainMenu");
}

TEST_F(LoadingScriptTest, HidingThePanelFirstCancelsTheLoad) {
  auto& panel = scene().create("LeavePanel");
  panel.set_active(false);
  panel.add<menus::LoadingScript>().scenename = "0_MainMenu";
  panel.set_active(true);
  game.eng.run_for(2.0);
  panel.set_active(false);
  // Four seconds have passed since the panel was shown, one more than the delay, so a load that
  // was still pending would have happened.
  game.eng.run_for(2.0);
  EXPECT_EQ(active_scene(), kHere);
}

TEST_F(LoadingScriptTest, AnUnknownSceneIsLoggedAndNothingChanges) {
  auto& panel = scene().create("LeavePanel");
  panel.add<menus::LoadingScript>().scenename = "Elsewhere";
  // The component was added to a panel already shown. Hiding and showing it makes the delay count
  // from a moment when scenename is set.
  panel.set_active(false);
  panel.set_active(true);
  game.eng.run_for(3.1);
  EXPECT_EQ(active_scene(), kHere);
  EXPECT_TRUE(game.log.contains("LoadingScript: no scene 'Elsewhere'"));
}

// --- OffObj ---

struct OffObjTest : LoaderFixture {
  engine::Object* parent = nullptr;
  engine::Object* message = nullptr;
  void SetUp() override {
    // The base goes first: it loads the scene in which the objects below are created.
    LoaderFixture::SetUp();
    parent = &scene().create("Feedback");
    message = &scene().create("NotEnoughCoins", parent);
    message->set_active(false);
    message->add<menus::OffObj>().time = 2.0f;
  }
};

TEST_F(OffObjTest, HidesItselfAfterItsTime) {
  message->set_active(true);
  game.eng.run_for(1.95);
  EXPECT_TRUE(message->active_self());
  game.eng.run_for(0.1);
  EXPECT_FALSE(message->active_self());
}

TEST_F(OffObjTest, HiddenEarlyAndShownAgainStaysForAFreshDelay) {
  message->set_active(true);
  game.eng.run_for(1.0);
  message->set_active(false);
  message->set_active(true);
  // Now 2.95 seconds after the first showing. The first hide, due at 2.0, must have been dropped,
  // and the new one is due at 3.0.
  game.eng.run_for(1.95);
  EXPECT_TRUE(message->active_self());
  game.eng.run_for(0.1);
  EXPECT_FALSE(message->active_self());
}

TEST_F(OffObjTest, HidingTheParentCancelsThePendingHide) {
  message->set_active(true);
  game.eng.run_for(1.0);
  parent->set_active(false);
  game.eng.run_for(3.0);
  // Asks for the message's own flag, since active() would be false under a hidden parent whether
  // or not the hide had run.
  EXPECT_TRUE(message->active_self());  // nothing hid it while its parent was hidden
  parent->set_active(true);
  // Showing the parent again starts a full two seconds; the one second spent before does not
  // count.
  game.eng.run_for(1.95);
  EXPECT_TRUE(message->active());
  game.eng.run_for(0.1);
  EXPECT_FALSE(message->active_self());
}

}  // namespace
