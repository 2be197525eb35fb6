// The console session in-process, on a small scene of its own: how names resolve, what taps,
// presses and calls do, what `state` reports of a board, and the extension seams.
#include <gtest/gtest.h>

#include "app/console/console_extensions.h"
#include "app/console/console_session.h"
#include "console/capsort_process.h"
#include "engine/board_report.h"
#include "engine/widgets.h"

namespace {

using nlohmann::json;

// A two-slot board with a counter that taps, presses and calls drive.
class ToyBoard : public engine::Component, public engine::BoardReporter {
 public:
  std::string_view type_name() const override { return "ToyBoard"; }
  void awake() override {
    expose("Add", [this](int n) { count += n; });
    expose("Reset", [this] { count = 0; });
  }
  std::vector<engine::SlotReport> report_slots() const override {
    return {{0, true, true, {3, 3, 1}}, {1, false, false, {}}};
  }
  int report_selected() const override { return count; }
  void start() override { set_up = true; }
  int count = 0;
  bool set_up = false;
};

class ConsoleSessionInProcess : public ::testing::Test {
 protected:
  ConsoleSessionInProcess() {
    app::HostOptions options;
    options.store_file = dir / "progress.db";
    options.network = engine::Reachability::None;
    options.seed = 3;
    host = std::make_unique<app::GameHost>(options);
    host->engine().scenes().add("Toy", 90, [this](engine::Scene& s) { build(s); });
    session = std::make_unique<app::console::Session>(*host);
    EXPECT_EQ(ask("load Toy")["ok"], true);
  }

  void build(engine::Scene& s) {
    auto& root = s.create("Board");
    board = &root.add<ToyBoard>();
    auto& slot = s.create("SlotLayout[0]", &root);
    slot.add<engine::TapTarget>().on_tap_fn = [this] {
      ++taps;
      if (!board->set_up) ++taps_before_set_up;
    };
    auto& locked = s.create("SlotLayout[1]", &root);
    locked.add<engine::TapTarget>().enabled = false;
    // The same button in a hidden and a shown panel; the shown one is the later.
    for (const char* panel : {"Hidden", "Shown"}) {
      auto& p = s.create(panel, &root);
      auto& ok = s.create("Ok", &p);
      ok.add<engine::Button>().bind(*board, "Add", panel == std::string("Shown") ? 10 : 1000);
      s.create("Caption", &ok).add<engine::Label>().text = std::string(panel) + " ok";
      if (panel == std::string("Hidden")) p.set_active(false);
    }
    auto& off = s.create("Off", &root);
    off.add<engine::Button>().interactable = false;
    s.create("Progress", &root).add<engine::ProgressBar>().set_fill(0.25f);
  }

  json ask(const std::string& line) {
    auto reply = session->execute(line);
    return reply ? *reply : json(nullptr);
  }

  ScratchDir dir;
  std::unique_ptr<app::GameHost> host;
  std::unique_ptr<app::console::Session> session;
  ToyBoard* board = nullptr;
  int taps = 0;
  int taps_before_set_up = 0;
};

TEST_F(ConsoleSessionInProcess, TapsPressesAndCalls) {
  EXPECT_EQ(ask("tap SlotLayout[0]")["ok"], true);
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(ask("tap SlotLayout[1]")["ignored"], "disabled");
  EXPECT_EQ(ask("tap Board")["error"], "no tap target: Board");

  EXPECT_EQ(ask("press Ok")["ok"], true);  // the shown one
  EXPECT_EQ(board->count, 10);
  EXPECT_EQ(ask("press Hidden/0")["error"], "press refused: hidden: Ok");
  EXPECT_EQ(ask("press Off")["error"], "press refused: not interactable: Off");
  EXPECT_EQ(board->count, 10);

  EXPECT_EQ(ask("call ToyBoard Add 5")["ok"], true);
  EXPECT_EQ(board->count, 15);
  EXPECT_EQ(ask("call ToyBoard Reset 5")["ok"], false);  // takes no integer
  EXPECT_EQ(ask("call ToyBoard Add 99999999999")["ok"], false);
  EXPECT_EQ(ask("call ToyBoard Reset")["ok"], true);
  EXPECT_EQ(board->count, 0);
}

// The game switched scenes at the end of the last frame (a press, a tap, a timer did it): the
// new scene is awake but not set up. A call is refused until a frame has run; a tap is taken
// in that frame, after the set-up.
TEST_F(ConsoleSessionInProcess, InputAfterASceneSwitchWaitsForTheNewSceneToBeSetUp) {
  ASSERT_TRUE(host->engine().scenes().load("Toy"));
  host->engine().step();
  ASSERT_FALSE(board->set_up);
  EXPECT_EQ(ask("call ToyBoard Add 5")["error"], "not set up yet (run a frame first): ToyBoard");
  EXPECT_EQ(board->count, 0);
  EXPECT_EQ(ask("tap SlotLayout[0]")["ok"], true);
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(taps_before_set_up, 0);
  EXPECT_EQ(ask("call ToyBoard Add 5")["ok"], true);
  EXPECT_EQ(board->count, 5);
}

TEST_F(ConsoleSessionInProcess, StateReportsTheBoardAndTheScreen) {
  board->count = 1;
  json s = ask("state");
  EXPECT_EQ(s["scene"], "Toy");
  EXPECT_EQ(s["slots"], json::parse(R"([
      {"index":0,"open":true,"tappable":true,"caps":[3,3,1]},
      {"index":1,"open":false,"tappable":false,"caps":[]}])"));
  EXPECT_EQ(s["selected"], 1);
  EXPECT_EQ(s["labels"], json({{"Board/Shown/Ok/Caption", "Shown ok"}}));
  EXPECT_EQ(s["bars"], json({{"Board/Progress", 0.25}}));
  auto visible = s["visible"].get<std::vector<std::string>>();
  EXPECT_NE(std::find(visible.begin(), visible.end(), "Shown"), visible.end());
  EXPECT_EQ(std::find(visible.begin(), visible.end(), "Hidden"), visible.end());

  host->engine().log("a line");
  EXPECT_EQ(ask("state")["log"], json({"a line"}));
  EXPECT_EQ(ask("state")["log"], json::array());  // only what came since the last look
}

TEST_F(ConsoleSessionInProcess, ExtensionsAddCommandsAndStateFields) {
  using app::console::CommandError;
  static const bool registered = [] {  // the registry is process-wide: once per run
    app::console::register_command("toy", [](engine::Engine& e, const std::vector<std::string>& a) {
      if (a.empty()) throw CommandError("usage: toy WORD");
      return json{{"echo", a[0]}, {"frame", e.time().frame}};
    });
    app::console::register_state_section("toy", [](engine::Engine&) { return json{{"n", 1}}; });
    return true;
  }();
  ASSERT_TRUE(registered);
  EXPECT_EQ(ask("toy hello")["echo"], "hello");
  EXPECT_EQ(ask("toy"), json({{"ok", false}, {"error", "usage: toy WORD"}}));
  EXPECT_EQ(ask("state")["toy"]["n"], 1);
  EXPECT_THROW(app::console::register_command("toy", nullptr), std::logic_error);
  EXPECT_FALSE(session->execute("   # only a comment").has_value());
}

}  // namespace
