// The component lifecycle and activation, as a wrong engine would break them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/widgets.h"

namespace {

// Runs small scenes through a real engine and checks the order and frame in which callbacks
// happen. Probe components append lines such as "P.awake" to the shared journal, and tests compare
// it with an exact list or search it for one entry, so it is cleared before each stretch of
// interest. Loading, removal and input requested between frames take effect in a later eng.step(),
// which is why the number of steps before an expectation matters. The input tests at the end use
// local counters and lists instead of the journal.
std::vector<std::string> journal;

class Probe : public engine::Component {
 public:
  explicit Probe(std::string tag) : tag_(std::move(tag)) {}
  std::string_view type_name() const override { return "Probe"; }
  void awake() override { journal.push_back(tag_ + ".awake"); }
  void on_enable() override { journal.push_back(tag_ + ".enable"); }
  void start() override { journal.push_back(tag_ + ".start"); }
  // Counted instead of journalled, so the exact journal lists hold no update entries; tests read
  // the count through get<Probe>().
  void update(float) override { ++updates; }
  void late_update(float) override { journal.push_back(tag_ + ".late"); }
  void on_disable() override { journal.push_back(tag_ + ".disable"); }
  void on_destroy() override { journal.push_back(tag_ + ".destroy"); }
  int updates = 0;

 private:
  std::string tag_;
};

// The journal outlives each test, so SetUp empties it; entries left by an earlier test would break
// the exact comparisons. parent and child stay null until build() has run the scene's builder.
struct Lifecycle : ::testing::Test {
  void SetUp() override { journal.clear(); }
  engine::Engine eng;
  engine::Object* parent = nullptr;
  engine::Object* child = nullptr;

  // A scene "S" with parent P holding child C, each with a probe.
  void build(bool child_active = true) {
    // The builder runs later, from the scene load, so child_active is captured by value, while
    // this lets it fill in the fixture's pointers.
    eng.scenes().add("S", 0, [this, child_active](engine::Scene& s) {
      parent = &s.create("P");
      parent->add<Probe>("P");
      child = &s.create("C", parent);
      child->add<Probe>("C");
      // Set inside the builder, before the scene wakes, so a child made inactive here gets neither
      // awake nor enable.
      child->set_active(child_active);
    });
    eng.scenes().load("S");
    // This step brings the scene in and wakes it, but start() has not run yet. Tests that need
    // started probes call step() once more after build().
    eng.step();
  }
};

TEST_F(Lifecycle, SceneWakesInHierarchyOrderAndStartsOnceBeforeTheFirstUpdate) {
  build();
  EXPECT_EQ(journal, (std::vector<std::string>{"P.awake", "P.enable", "C.awake", "C.enable"}));
  journal.clear();
  eng.step();
  eng.step();
  // The first step gives both starts and then both late entries; the second adds only the late
  // ones. Both starts come before any late update.
  EXPECT_EQ(journal, (std::vector<std::string>{"P.start", "C.start", "P.late", "C.late", "P.late",
                                               "C.late"}));
  EXPECT_EQ(parent->get<Probe>()->updates, 2);
}

TEST_F(Lifecycle, HidingAParentDisablesItsChildrenAndShowingThemAgainDoesNotWakeTwice) {
  build();
  eng.step();
  journal.clear();
  parent->set_active(false);
  // active() takes the parents into account, while active_self() is the object's own switch, which
  // hiding the parent leaves on. That is how the child comes back with its parent.
  EXPECT_FALSE(child->active());
  EXPECT_TRUE(child->active_self());
  parent->set_active(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"P.disable", "C.disable", "P.enable", "C.enable"}));
}

TEST_F(Lifecycle, AnInactiveObjectWakesOnlyWhenFirstShown) {
  build(/*child_active=*/false);
  EXPECT_EQ(journal, (std::vector<std::string>{"P.awake", "P.enable"}));
  eng.step();
  EXPECT_EQ(child->get<Probe>()->updates, 0);
  journal.clear();
  child->set_active(true);
  // There is no step between showing the child and this check: awake and enable run inside
  // set_active() itself, and start is not among them.
  EXPECT_EQ(journal, (std::vector<std::string>{"C.awake", "C.enable"}));
}

TEST_F(Lifecycle, RemovalTakesEffectAtTheEndOfTheFrameAndTheChildStillCountsUntilThen) {
  build();
  eng.step();
  journal.clear();
  // Neither 1 nor 0, the counts a removal could give, so a Destroyer that never ran fails the
  // check.
  std::size_t counted_after_destroy = 99;
  // Destroys its victim from within a frame's update and counts the parent's children straight
  // afterwards, while the frame is still running. Clearing victim makes it act only once.
  struct Destroyer : engine::Component {
    std::string_view type_name() const override { return "Destroyer"; }
    engine::Object* victim = nullptr;
    std::size_t* counted = nullptr;
    void update(float) override {
      if (!victim) return;
      engine::Object* parent = victim->parent();
      victim->destroy();
      *counted = parent->child_count();
      victim = nullptr;
    }
  };
  auto& d = eng.scenes().active()->create("D").add<Destroyer>();
  d.victim = child;
  d.counted = &counted_after_destroy;
  eng.step();  // D starts this frame
  eng.step();  // D's update destroys C
  // C was still counted inside the update that destroyed it, and is gone once that frame has
  // ended.
  EXPECT_EQ(counted_after_destroy, 1u);
  EXPECT_EQ(parent->child_count(), 0u);
  EXPECT_NE(std::find(journal.begin(), journal.end(), "C.destroy"), journal.end());
  EXPECT_EQ(eng.find("C"), nullptr);
}

// A probe that lets its object be put aside and reused.
class ReusableProbe : public Probe {
 public:
  using Probe::Probe;
  bool reusable() const override { return true; }
  // The tag is private to Probe, so the name is written out; it matches only a probe tagged "C",
  // as in the test below.
  void reused() override { journal.push_back("C.reused"); }
};

// A recycled object leaves like a destroyed one and comes back from Scene::reuse under a new
// parent, as new; anything that could hold on to it past its removal makes it go for good.
TEST(Recycling, ARecycledObjectLeavesAtTheFrameEndAndComesBackOnlyWhenNothingHoldsOnToIt) {
  // What the cap carries besides its reusable probe; either addition is enough to stop it from
  // being put aside.
  enum class Extra { None, PlainComponent, Child };
  struct Case {
    const char* name;
    Extra extra;
    bool kept;
  };
  for (const Case& c : {Case{"reusable components only", Extra::None, true},
                        Case{"a component that is not reusable", Extra::PlainComponent, false},
                        Case{"a child", Extra::Child, false}}) {
    SCOPED_TRACE(c.name);
    journal.clear();
    engine::Engine eng;
    engine::Object *slot = nullptr, *other = nullptr, *cap = nullptr;
    eng.scenes().add("S", 0, [&](engine::Scene& s) {
      slot = &s.create("Slot");
      other = &s.create("Other");
      cap = &s.create("C", slot);
      cap->add<ReusableProbe>("C");
      if (c.extra == Extra::PlainComponent) cap->add<Probe>("Plain");
      if (c.extra == Extra::Child) s.create("Below", cap);
    });
    eng.scenes().load("S");
    eng.step();
    engine::Scene& scene = *eng.scenes().active();
    // Changes the object from its fresh state, so the checks after reuse can tell that position
    // and picture were reset and not merely never touched.
    cap->set_position({1, 2, 0});
    cap->visual.picture = "lifted";
    journal.clear();

    cap->recycle();
    EXPECT_TRUE(cap->destroying());
    EXPECT_EQ(slot->child_count(), 1u) << "still a child until the frame ends";
    eng.step();
    EXPECT_EQ(slot->child_count(), 0u);
    EXPECT_EQ(eng.find("C"), nullptr);
    // Only the reusable probe is tagged "C", so the plain probe's own "Plain.destroy" cannot
    // satisfy this search.
    const bool destroyed = std::find(journal.begin(), journal.end(), "C.destroy") != journal.end();
    EXPECT_EQ(destroyed, !c.kept);

    journal.clear();
    engine::Object* back = scene.reuse("C", other);
    if (!c.kept) {
      EXPECT_EQ(back, nullptr);
      continue;
    }
    ASSERT_EQ(back, cap);
    // The object returns with reused in place of awake, followed by enable, all within the call to
    // reuse().
    EXPECT_EQ(journal, (std::vector<std::string>{"C.reused", "C.enable"}));
    EXPECT_EQ(back->parent(), other);
    EXPECT_TRUE(back->active());
    EXPECT_FALSE(back->destroying());
    EXPECT_EQ(back->position(), (engine::Vec3{0, 0, 0}));
    EXPECT_TRUE(back->visual.picture.empty());
    EXPECT_EQ(eng.find("Other/C"), back);
    EXPECT_EQ(scene.reuse("C", other), nullptr) << "handed out once";

    // One put aside again is destroyed with its scene.
    back->recycle();
    eng.step();
    journal.clear();
    eng.scenes().add("T", 1, [](engine::Scene& s) { s.create("X"); });
    eng.scenes().load("T");
    eng.step();
    // The journal was cleared after the object had left its parent, so the scene change adds just
    // the destroy entry, once and with no second disable.
    EXPECT_EQ(journal, (std::vector<std::string>{"C.destroy"}));
  }
}

TEST_F(Lifecycle, SceneChangeDestroysTheOldSceneAndClearsItsInstanceReference) {
  struct Controller : engine::Component, engine::Published<Controller> {
    std::string_view type_name() const override { return "Controller"; }
    void on_enable() override { publish(); }
  };
  eng.scenes().add("A", 0, [](engine::Scene& s) { s.create("Ctl").add<Controller>(); });
  eng.scenes().add("B", 1, [](engine::Scene& s) { s.create("Other"); });
  eng.scenes().load("A");
  eng.step();
  ASSERT_NE(Controller::ins, nullptr);
  // Loads by the number given to add(), here 1 for "B"; the other loads go by name. The result
  // tells whether such a scene exists, not that the switch has happened.
  EXPECT_TRUE(eng.scenes().load(1));
  EXPECT_NE(Controller::ins, nullptr) << "the switch waits for the end of the frame";
  eng.step();
  EXPECT_EQ(Controller::ins, nullptr);
  EXPECT_EQ(eng.scenes().active()->name(), "B");
  EXPECT_FALSE(eng.scenes().load("nowhere"));
}

TEST_F(Lifecycle, KeptAliveObjectsSurviveSceneLoads) {
  build();
  eng.scenes().add("Other", 1, [](engine::Scene& s) { s.create("X"); });
  // Only the parent is named, yet the child must survive too, as the same object at the same
  // address.
  eng.scenes().keep_alive(*parent);
  eng.scenes().load("Other");
  eng.step();
  eng.step();
  EXPECT_EQ(eng.find("P"), parent);
  EXPECT_EQ(eng.find("C"), child);
  EXPECT_GT(parent->get<Probe>()->updates, 0);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "P.destroy"), 0);
}

TEST_F(Lifecycle, RuntimeTemplatesWakeOnceFullyBuilt) {
  build();
  struct NeedsField : engine::Component {
    std::string_view type_name() const override { return "NeedsField"; }
    int* field = nullptr;
    bool saw_field = false;
    // The prefab sets field after add() has returned. Waking the component inside add() would see
    // null here, so this records whether awake waited for the whole prefab to be built.
    void awake() override { saw_field = field != nullptr; }
  };
  int value = 3;
  engine::Prefab prefab = [&](engine::Scene& s, engine::Object* under) -> engine::Object& {
    auto& o = s.create("Made", under);
    auto& c = o.add<NeedsField>();
    c.field = &value;
    return o;
  };
  auto& made = eng.scenes().active()->instantiate(prefab, parent);
  EXPECT_TRUE(made.get<NeedsField>()->saw_field);
  EXPECT_EQ(made.parent(), parent);
}

TEST(Input, TapsReachOnlyEnabledTargetsAndPressesOnlyVisibleInteractableButtons) {
  engine::Engine eng;
  int taps = 0, clicks = 0;
  engine::TapTarget* target = nullptr;
  engine::Button* button = nullptr;
  engine::Object* button_obj = nullptr;
  eng.scenes().add("S", 0, [&](engine::Scene& s) {
    auto& slot = s.create("Slot");
    target = &slot.add<engine::TapTarget>();
    target->on_tap_fn = [&] { ++taps; };
    button_obj = &s.create("Btn");
    button = &button_obj->add<engine::Button>();
    button->on_click = [&] { ++clicks; };
  });
  eng.scenes().load("S");
  eng.step();
  eng.tap(*eng.find("Slot"));
  eng.step();
  target->enabled = false;
  eng.tap(*eng.find("Slot"));
  eng.step();
  EXPECT_EQ(taps, 1);

  // An empty string means the press was accepted; a refusal returns some text.
  EXPECT_EQ(eng.press(*button_obj), "");
  eng.step();
  button->interactable = false;
  EXPECT_NE(eng.press(*button_obj), "");
  // Restored so that being hidden is the only reason left for the next refusal.
  button->interactable = true;
  button_obj->set_active(false);
  EXPECT_NE(eng.press(*button_obj), "");
  eng.step();
  EXPECT_EQ(clicks, 1);
}

// The first frame of a new scene, and an object shown between frames: a tap, a press and a
// queued action all reach components that have started, never one still waiting for start().
TEST(Input, TheFirstFrameOfANewSceneSetsItUpBeforeAnyInputReachesIt) {
  // Each entry records whether start() had run when the input arrived, so input that comes too
  // early shows up in the list by its wording.
  struct Level : engine::Component {
    std::string_view type_name() const override { return "Level"; }
    void start() override { set_up = true; }
    void on_tap() override { saw.push_back(set_up ? "tap" : "tap before set-up"); }
    bool set_up = false;
    std::vector<std::string> saw;
  };
  engine::Engine eng;
  Level* level = nullptr;
  Level* late = nullptr;
  engine::Object* late_obj = nullptr;
  engine::Object* button_obj = nullptr;
  eng.scenes().add("Menu", 0, [](engine::Scene& s) { s.create("Title"); });
  eng.scenes().add("Play", 1, [&](engine::Scene& s) {
    auto& slot = s.create("Slot");
    slot.add<engine::TapTarget>();
    level = &slot.add<Level>();
    button_obj = &s.create("Btn");
    button_obj->add<engine::Button>().on_click = [&] {
      level->saw.push_back(level->set_up ? "press" : "press before set-up");
    };
    late_obj = &s.create("Late");
    late_obj->add<engine::TapTarget>();
    late = &late_obj->add<Level>();
    late_obj->set_active(false);
  });
  eng.scenes().load("Menu");
  eng.step();
  eng.step();

  eng.scenes().load("Play");
  eng.step();  // the switch ends this frame; the next is the new scene's first
  // The builder has already run, so level points to a real component, but its start() is still to
  // come.
  ASSERT_FALSE(level->set_up);
  eng.tap(*eng.find("Slot"));
  EXPECT_EQ(eng.press(*button_obj), "");
  eng.main_queue().post([&] { level->saw.push_back(level->set_up ? "action" : "action early"); });
  eng.step();
  // Posted as tap, press, action but handled as action, tap, press: the frame runs queued actions
  // first, then taps, then presses, and all of them after start().
  EXPECT_EQ(level->saw, (std::vector<std::string>{"action", "tap", "press"}));

  late_obj->set_active(true);  // shown between frames, tapped at once
  eng.tap(*late_obj);
  eng.step();
  EXPECT_EQ(late->saw, (std::vector<std::string>{"tap"}));
}

}  // namespace
