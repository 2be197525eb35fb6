// The connectivity probe of the real game on the real HTTP client against a server that fails:
// every failure reads as "no connection", and no frame waits for the network.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "analytics/firebase_handler.h"
#include "engine/engine.h"
#include "platform/curl_http.h"
#include "scenes/common.h"
#include "sdk/analytics/analytics_service.h"
#include "support/fault_server.h"

namespace reliability {
namespace {

using Clock = std::chrono::steady_clock;
// Far below the probe's own 10 s time-out, which a frame that waited for the answer would take,
// and far above a frame of a sanitizer build on a loaded 2-core machine.
constexpr auto kStall = std::chrono::seconds(2);
// For an answer from the loopback server: the waits end at the answer, and a sanitizer build on
// a loaded 2-core machine needs room.
constexpr auto kPatience = std::chrono::seconds(120);

// Hands requests to the real client, which needs the engine's main queue to exist first.
struct LateHttp : engine::Http {
  void get(std::string url, int timeout_ms,
           std::function<void(const engine::HttpResponse&)> done) override {
    if (real) real->get(std::move(url), timeout_ms, std::move(done));
  }
  engine::Http* real = nullptr;
};

// One scene with the game's common objects, probing `address` through the real client.
struct ProbeRig {
  explicit ProbeRig(const std::string& address) {
    http.real = &curl;
    sdk::analytics::install(eng, analytics);
    eng.scenes().add("Probe", 0,
                     scenes::with_common_data(scenes::CommonData{address},
                                              [](engine::Scene& s) { scenes::add_common(s); }));
    eng.scenes().load("Probe");
    eng.step();
    eng.step();
  }
  // Frames until `done` or the patience runs out; the longest frame seen.
  template <class F>
  Clock::duration frames_until(F done) {
    Clock::duration longest{};
    auto give_up = Clock::now() + kPatience;
    while (!done() && Clock::now() < give_up) {
      auto t = Clock::now();
      eng.step();
      longest = std::max(longest, Clock::now() - t);
    }
    return longest;
  }

  LateHttp http;
  engine::Engine eng{engine::Services{.http = &http}};
  platform::CurlHttp curl{eng.main_queue()};  // after the engine: it answers through its queue
  sdk::analytics::Analytics analytics;
};

struct Case {
  const char* name;
  ServerFault fault;
  int status;
};

class ProbeFaultTest : public testing::TestWithParam<Case> {};

TEST_P(ProbeFaultTest, ReadsAsNoConnectionWithoutHoldingUpAFrame) {
  FaultServer server(GetParam().fault, GetParam().status);
  ProbeRig rig(server.url());
  auto* handler = analytics::FirebaseHandler::instance;
  ASSERT_NE(handler, nullptr);
  std::optional<bool> result;
  handler->CheckInternetConnection([&](bool r) { result = r; });
  auto longest = rig.frames_until([&] { return result.has_value(); });
  ASSERT_TRUE(result.has_value()) << "no answer";
  EXPECT_FALSE(*result);
  EXPECT_GE(server.accepted(), 1);
  EXPECT_LT(longest, kStall);
}

INSTANTIATE_TEST_SUITE_P(Servers, ProbeFaultTest,
                         testing::Values(Case{"Status500", ServerFault::kStatus, 500},
                                         Case{"Status503", ServerFault::kStatus, 503},
                                         Case{"ClosesTheConnection", ServerFault::kClose, 0},
                                         Case{"ResetsTheConnection", ServerFault::kReset, 0},
                                         Case{"AnswersNotHttp", ServerFault::kGarbage, 0}),
                         [](const testing::TestParamInfo<Case>& i) { return i.param.name; });

// A server that never answers: frames go on, and leaving the scene while the probe hangs is
// safe (the late answer, or none, touches nothing of it).
TEST(ProbeHangTest, FramesGoOnWhileTheServerSaysNothingAndTheSceneCanGo) {
  FaultServer server(ServerFault::kSilent);
  ProbeRig rig(server.url());
  auto* handler = analytics::FirebaseHandler::instance;
  ASSERT_NE(handler, nullptr);
  bool answered = false;
  handler->CheckInternetConnection([&](bool) { answered = true; });
  int after_contact = 0;
  auto longest = rig.frames_until(
      [&] { return answered || (server.accepted() > 0 && ++after_contact > 120); });
  EXPECT_GE(server.accepted(), 1);
  EXPECT_FALSE(answered);
  EXPECT_LT(longest, kStall);
  rig.eng.scenes().add("Next", 1, [](engine::Scene& s) { scenes::add_common(s); });
  rig.eng.scenes().load("Next");
  for (int i = 0; i < 5; ++i) rig.eng.step();
}

}  // namespace
}  // namespace reliability
