// The question both play modes ask before leaving, answered as a player does: Esc and clicks
// through the window's own picking. "Leave" loads the menu, "Stay" and Esc go back to the board,
// and nothing under the question answers a click while it is up.
#include <gtest/gtest.h>

#include <string>

#include "desktop/desktop_rig.h"

namespace {

enum class Answer { Esc, ClickStay, ClickLeave, ClickUnder };

struct Mode {
  const char* scene;
  const char* stay;
  const char* leave;
};

struct Case {
  Answer answer;
  const char* what;
  bool question_stays;  // still up afterwards
  bool leaves;          // the menu is loading
};

TEST(LeaveQuestion, BothModesAnswerEscAndClicksAlike) {
  const Mode modes[] = {
      {"3_CapsGamePlaySorting", "NoBackHome", "BackHome"},
      {"2_CapsGamePlayOpen", "NoBtn", "YesBtn"},
  };
  const Case cases[] = {
      {Answer::Esc, "Esc", false, false},
      {Answer::ClickStay, "a click on Stay", false, false},
      {Answer::ClickLeave, "a click on Leave", true, true},  // the loading panel covers it
      // The screen's back button lies under the question's dim.
      {Answer::ClickUnder, "a click on the back button under it", true, false},
  };
  for (const Mode& mode : modes) {
    for (const Case& c : cases) {
      const std::string where = std::string(mode.scene) + ", " + c.what;
      DesktopRig rig(mode.scene);
      rig.game.eng.run_for(0.5);
      rig.screen->refresh();
      rig.screen->back();  // Esc on the board asks first
      rig.game.eng.step();
      ASSERT_TRUE(rig.game.obj("WarningPanel").active()) << where << ": Esc did not ask";
      ASSERT_FALSE(rig.game.obj("GridObject").active()) << where;

      auto click_on = [&](const char* name) {
        const engine::Vec3 at = rig.game.obj(name).position();
        rig.click(at.x, at.y);
      };
      switch (c.answer) {
        case Answer::Esc:
          rig.screen->refresh();
          rig.screen->back();
          rig.game.eng.step();
          break;
        case Answer::ClickStay:
          click_on(mode.stay);
          break;
        case Answer::ClickLeave:
          click_on(mode.leave);
          break;
        case Answer::ClickUnder:
          click_on("BackBtn");
          break;
      }
      EXPECT_EQ(rig.game.obj("WarningPanel").active(), c.question_stays) << where;
      EXPECT_EQ(rig.game.obj("LoadingPanel").active(), c.leaves) << where;
      EXPECT_EQ(rig.game.obj("GridObject").active(), !c.question_stays && !c.leaves) << where;
    }
  }
}

}  // namespace
