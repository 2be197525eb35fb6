// A desktop player without a mouse: the arrow keys and Tab move a visible focus over what can be
// clicked, Enter or Space clicks it, Esc is the back button.
#include <gtest/gtest.h>

#include <string>

#include "core/keys.h"
#include "desktop/desktop_rig.h"

namespace {

using view::Key;

struct KeyPlayer {
  DesktopRig& rig;

  void key(Key k) {
    rig.screen->refresh();
    rig.screen->key(k);
    rig.game.eng.step();
    rig.render();
  }
  std::string focused() {
    rig.screen->refresh();
    const view::DrawItem* f = rig.screen->focused();
    return f ? f->object->name() : "";
  }
  // Tab until the focus is on `name`, as a player would, watching the frame move.
  bool tab_to(const std::string& name) {
    for (int i = 0; i < 60; ++i) {
      if (focused() == name) return true;
      key(Key::Next);
    }
    return false;
  }
};

TEST(DesktopKeyboard, TheFirstLevelIsPlayedToItsEndWithKeysOnly) {
  DesktopRig rig("3_CapsGamePlaySorting");
  rig.game.eng.run_for(0.5);
  rig.render();
  KeyPlayer p{rig};
  EXPECT_EQ(p.focused(), "") << "no focus is shown before a key is used";

  for (int match = 0; match < 2; ++match) {
    ASSERT_TRUE(p.tab_to("Slot[2]"));
    p.key(Key::Activate);  // lift the top run
    p.key(Key::Left);
    ASSERT_EQ(p.focused(), "Slot[1]") << "Left from the right stack is the stack beside it";
    p.key(Key::Activate);  // drop it there
    rig.game.eng.run_for(1.0);
    rig.render();
  }
  EXPECT_EQ(rig.game.key(core::keys::SortingMatchCap), 2);
  rig.game.eng.run_for(6.0);  // the completion panel and its count
  ASSERT_TRUE(rig.game.obj("CompletePanel").active());
  ASSERT_TRUE(p.tab_to("ContinueBtn")) << "the continue button cannot be reached with keys";
  p.key(Key::Activate);
  rig.game.eng.run_for(1.0);
  EXPECT_EQ(rig.game.key(core::keys::SortingLevelIndex), 1) << "continue did not start level 2";
  EXPECT_EQ(rig.game.key(core::keys::SortingLevelLock), 1);
}

TEST(DesktopKeyboard, EscIsTheBackButtonAndTheFocusNeverReachesWhatAPanelCovers) {
  DesktopRig rig("3_CapsGamePlaySorting");
  rig.game.eng.run_for(0.5);
  KeyPlayer p{rig};
  p.key(Key::Back);
  ASSERT_TRUE(rig.game.obj("WarningPanel").active()) << "Esc did not ask to leave";
  // Only the question's answers can take the focus now.
  for (int i = 0; i < 8; ++i) {
    p.key(Key::Next);
    std::string f = p.focused();
    EXPECT_TRUE(f == "NoBackHome" || f == "BackHome" || f == "BackBtn") << f;
  }
  p.key(Key::Back);  // on the question, Esc stays
  EXPECT_FALSE(rig.game.obj("WarningPanel").active());
}

TEST(DesktopKeyboard, AClickHidesTheFocusUntilTheNextKey) {
  DesktopRig rig("3_CapsGamePlaySorting");
  rig.game.eng.run_for(0.5);
  KeyPlayer p{rig};
  p.key(Key::Down);
  EXPECT_NE(p.focused(), "");
  rig.click(4, -7.9f);
  EXPECT_EQ(p.focused(), "");
  p.key(Key::Activate);  // nothing is focused: a key press that clicks nothing
  EXPECT_EQ(rig.game.key(core::keys::SortingMatchCap), 0);
}

}  // namespace
