// Nothing under a full-screen panel takes a tap or a press: every control of the sorting screen,
// used as a player uses it, under each full-screen panel. Each control is first shown to work
// with no panel up, so a refusal under a panel is the panel's doing.
#include <functional>

#include "sorting_fixture.h"

namespace sorting_test {
namespace {

// In drawing order, the topmost last.
const char* const kPanels[] = {"CompletePanel", "WarningPanel", "LoadingPanel",
                               "InsterstitialadsBreak", "RewardedLoadingPanel"};

int order_of(const char* panel) {
  if (!panel) return -1;
  for (int i = 0; i < static_cast<int>(std::size(kPanels)); ++i)
    if (std::string_view(kPanels[i]) == panel) return i;
  return -1;
}

class CoveredInput : public SortingTest {
 protected:
  // A level with a bomb, coins for any slot and a board with a move.
  void set_up() {
    game.store.set(keys::Coin, 900000);
    game.store.set(keys::BombMission, 3);
    // What an earlier case bought or chose.
    game.store.set(keys::SlotSortingIndex[6], 0);
    game.store.set(keys::Reward, 0);
    start_level(8);
    arrange({{0, 1}, {1}, {}, {}});
  }
  void press(const std::string& name) {
    EXPECT_EQ(game.eng.press(game.obj(name)), "") << name;
    game.eng.step();
  }
  void show(const std::string& name) { game.obj(name).set_active(true); }
};

struct Input {
  const char* name;
  const char* own_panel;  // the panel the control is part of, if any
  std::function<void()> use;
  std::function<bool()> took;
};

}  // namespace

TEST_F(CoveredInput, NoControlOfTheScreenActsUnderAFullScreenPanel) {
  const Input inputs[] = {
      {"a slot", nullptr, [this] { tap_slot(0); },
       [this] { return manager().selectedgrid() == 0; }},
      {"a lock", nullptr, [this] { game.tap("SlotLayout[6]/Lock"); },
       [this] { return game.key(keys::SlotSortingIndex[6]) == 1; }},
      {"the bomb", nullptr, [this] { press("AnimalBtn[0]"); },
       [] { return sorting::SortingManager::ArmedFlag(0); }},
      {"the armed bomb's target", nullptr,
       [this] {
         sorting::SortingManager::ArmedFlag(0) = true;
         show("SlotLayout[0]/Marker");
         game.tap("SlotLayout[0]/Marker");
       },
       [] { return !sorting::SortingManager::ArmedFlag(0); }},
      {"a gift", nullptr,
       [this] {
         show("CapGiftList[0]");
         press("CapGiftList[0]");
       },
       [this] { return !shown("CapGiftList[0]/Hint"); }},
      {"the hint", nullptr, [this] { press("HintBtn"); },
       [this] { return shown("HintFrom") || shown("NoMove"); }},
      {"back", nullptr, [this] { press("BackBtn"); }, [this] { return !shown("GridObject"); }},
      {"the skip-level offer", nullptr, [this] { press("SkipLevelBtn"); },
       [this] { return game.key(keys::Reward) == 9; }},
      {"the new-cap offer", nullptr, [this] { press("ProCapBtn"); },
       [this] { return game.key(keys::Reward) == 4; }},
      {"a figure's video offer", nullptr,
       [this] {
         show("AnimalWatchBtnHub");
         press("AnimalWatchBtn[1]/Watch");
       },
       [this] { return game.key(keys::Reward) == 6; }},
      {"continue", "CompletePanel",
       [this] {
         show("CompletePanel");
         show("ContinueBtn");
         press("ContinueBtn");
       },
       [this] { return game.key(keys::SortingLevelIndex) == 9; }},
      {"stay", "WarningPanel",
       [this] {
         show("WarningPanel");
         press("NoBackHome");
       },
       [this] { return !shown("WarningPanel"); }},
      {"leave", "WarningPanel",
       [this] {
         show("WarningPanel");
         press("BackHome");
       },
       [this] { return !shown("GridObject"); }},
  };
  std::vector<const char*> covers = {nullptr};
  covers.insert(covers.end(), std::begin(kPanels), std::end(kPanels));
  for (const Input& input : inputs) {
    for (const char* panel : covers) {
      SCOPED_TRACE(std::string(input.name) + " under " + (panel ? panel : "no panel"));
      sorting::SortingManager::ResetStaticFlags();
      set_up();
      if (panel) show(panel);
      input.use();
      // A panel drawn below the control's own panel does not cover it.
      const bool open = !panel || order_of(panel) <= order_of(input.own_panel);
      EXPECT_EQ(input.took(), open);
      if (!open && std::string_view(panel) != "RewardedLoadingPanel") {
        EXPECT_FALSE(shown("RewardedLoadingPanel")) << "a video was offered";
      }
    }
  }
  ASSERT_EQ(manager().FullScreenPanels.panels().size(), std::size(kPanels));
  for (std::size_t i = 0; i < std::size(kPanels); ++i)
    EXPECT_EQ(manager().FullScreenPanels.panels()[i], &game.obj(kPanels[i])) << kPanels[i];
  sorting::SortingManager::ResetStaticFlags();
}

}  // namespace sorting_test
