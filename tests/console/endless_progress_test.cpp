// The endless bar and the gift it opened, as a player leaves and comes back, and across a
// restart of the game on the same progress file: the console in-process on the real store.
#include <gtest/gtest.h>

#include <memory>

#include "app/console/console_session.h"
#include "app/console/game_host.h"
#include "board/solver.h"
#include "console/capsort_process.h"
#include "matching/manager.h"

namespace {

using nlohmann::json;

constexpr const char* kBar = "GamePlaySCreen/NewCoinBar";

class EndlessProgress : public ::testing::Test {
 protected:
  void SetUp() override { launch(); }
  void TearDown() override { quit(); }

  void launch() {
    matching::Manager::ResetStatics();
    app::HostOptions options;
    options.store_file = dir / "progress.db";
    options.network = engine::Reachability::None;
    options.seed = 5;
    host = std::make_unique<app::GameHost>(options);
    session = std::make_unique<app::console::Session>(*host);
    ASSERT_EQ(ask("load 2_CapsGamePlayOpen")["ok"], true);
  }
  void quit() {
    if (session) ask("quit");
    session.reset();
    host.reset();
  }
  json ask(const std::string& line) {
    auto reply = session->execute(line);
    return reply ? *reply : json(nullptr);
  }
  bool visible(const json& state, const std::string& name) {
    for (const auto& v : state["visible"])
      if (v == name) return true;
    return false;
  }
  // One match through taps on the slots, dealing first while the board has none.
  void make_match() {
    const int before = host->engine().store().get("MatchCap");
    for (int deals = 0; deals < 5; ++deals) {
      json s = ask("state");
      board::Stacks stacks;
      for (const auto& slot : s["slots"])
        stacks.push_back(slot["tappable"] ? slot["caps"].get<std::vector<int>>()
                                          : std::vector<int>{});
      auto moves = board::legal_moves(stacks, matching::Manager::ins->TotalMaterial->matcher());
      if (moves.empty()) {
        ask("press DealBtn");
        ask("run 1.3");
        continue;
      }
      ask("tap Slot[" + std::to_string(moves[0].from) + "]");
      ask("tap Slot[" + std::to_string(moves[0].to) + "]");
      ask("run 0.7");
      ASSERT_EQ(host->engine().store().get("MatchCap"), before + 1);
      return;
    }
    FAIL() << "no move after five deals";
  }

  ScratchDir dir;
  std::unique_ptr<app::GameHost> host;
  std::unique_ptr<app::console::Session> session;
};

TEST_F(EndlessProgress, TheBarAndItsOpenedGiftSurviveLeavingAndARestart) {
  ask("set Coin 1");  // never exactly a slot's price: no unlock prompt in the way
  for (int i = 0; i < 4; ++i) make_match();
  json s = ask("state");
  EXPECT_EQ(s["keys"]["BarFill"], 500000);  // the bar is under the gift panel
  ASSERT_TRUE(visible(s, "GiftPanel"));
  ask("press GetRewardBtn");  // the wheel turns, pays and the gift opens
  ask("run 10");
  s = ask("state");
  ASSERT_FALSE(visible(s, "GiftPanel"));
  const int diamonds = s["keys"]["Diamond"];
  EXPECT_GT(diamonds, 0);
  for (int i = 0; i < 3; ++i) make_match();
  EXPECT_EQ(ask("state")["bars"][kBar], 0.875);

  // Leave through the question and the loading panel, then come back.
  ask("press BackBtn");
  ask("press YesBtn");
  ask("run 3.5");
  ASSERT_EQ(ask("state")["scene"], "0_MainMenu");
  ask("load 2_CapsGamePlayOpen");
  s = ask("state");
  EXPECT_EQ(s["bars"][kBar], 0.875);
  EXPECT_FALSE(visible(s, "GiftPanel")) << "an opened gift does not open again";

  // The same after the game is closed and started again on the same file.
  quit();
  launch();
  s = ask("state");
  EXPECT_EQ(s["bars"][kBar], 0.875);
  EXPECT_FALSE(visible(s, "GiftPanel"));
  EXPECT_EQ(s["keys"]["Diamond"], diamonds);
  make_match();
  s = ask("state");
  EXPECT_EQ(s["keys"]["BarFill"], 1000000);
  EXPECT_TRUE(visible(s, "UnlockCapPanel"));
  EXPECT_FALSE(visible(s, "GiftPanel"));
}

// A gift left unanswered (the game closed while its panel was up) is still there next time, and
// so is a new cap not yet collected.
TEST_F(EndlessProgress, AGiftOrANewCapNotYetAnsweredOpensAgainAfterARestart) {
  ask("set Coin 1");
  for (int i = 0; i < 4; ++i) make_match();
  ASSERT_TRUE(visible(ask("state"), "GiftPanel"));
  quit();
  launch();
  json s = ask("state");
  EXPECT_TRUE(visible(s, "GiftPanel"));
  EXPECT_FALSE(visible(s, "GridObject"));
  EXPECT_FALSE(matching::Manager::ins->Musicsource->playing()) << "the gift pauses the music";
  ask("press NoThanksBtn");
  for (int i = 0; i < 4; ++i) make_match();
  ASSERT_TRUE(visible(ask("state"), "UnlockCapPanel"));
  quit();
  launch();
  s = ask("state");
  EXPECT_TRUE(visible(s, "UnlockCapPanel"));
  EXPECT_FALSE(visible(s, "GiftPanel"));
  EXPECT_EQ(s["keys"]["BarFill"], 1000000);
  ask("press FreeCapBtn");
  ask("run 0.1");
  s = ask("state");
  EXPECT_EQ(s["keys"]["LevelIndex"], 1);
  EXPECT_EQ(s["bars"][kBar], 0.0);
  EXPECT_FALSE(visible(s, "UnlockCapPanel"));
}

}  // namespace
