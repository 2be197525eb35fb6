#include "platform/curl_http.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "engine/main_queue.h"
#include "support/fault_server.h"

namespace platform {
namespace {

using namespace std::chrono_literals;
using loopback::refused_port;

// Upper bound only; every wait below ends as soon as it can. 5 s is within reach of a
// sanitizer build on a loaded 2-core machine: the limit only has to come before the suite's own.
constexpr auto kPatience = 120s;

// The game's side of a request: frames run the main queue until the answer has come.
bool run_frames_until(engine::MainQueue& queue, const std::function<bool()>& done) {
  auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (std::chrono::steady_clock::now() < deadline) {
    queue.run_pending();
    if (done()) return true;
    std::this_thread::yield();
  }
  return false;
}

struct Answer {
  std::optional<engine::HttpResponse> response;
  std::thread::id thread;
  auto callback() {
    return [this](const engine::HttpResponse& r) {
      response = r;
      thread = std::this_thread::get_id();
    };
  }
  bool arrived() const { return response.has_value(); }
};

class CurlHttpTest : public ::testing::Test {
 protected:
  engine::MainQueue queue;
};

TEST_F(CurlHttpTest, ReportsTheServersStatusOnTheMainThread) {
  for (int status : {200, 204, 302, 404, 500}) {
    SCOPED_TRACE(status);
    FaultServer server(ServerFault::kStatus, status);
    CurlHttp http(queue);
    Answer answer;
    http.get(server.url("/probe"), 2000, answer.callback());
    ASSERT_TRUE(run_frames_until(queue, [&] { return answer.arrived(); }));
    EXPECT_EQ(answer.response->status, status);  // a redirect is reported, not followed
    EXPECT_EQ(answer.response->error, "");
    EXPECT_EQ(answer.thread, std::this_thread::get_id());
  }
}

TEST_F(CurlHttpTest, NoAnswerComesBackAsAnError) {
  const std::string refused = "http://127.0.0.1:" + std::to_string(refused_port()) + "/";
  for (const std::string& url : {refused, std::string("ftp://127.0.0.1/file"),
                                 std::string("file:///etc/passwd"), std::string("not a url")}) {
    SCOPED_TRACE(url);
    CurlHttp http(queue);
    Answer answer;
    http.get(url, 2000, answer.callback());
    ASSERT_TRUE(run_frames_until(queue, [&] { return answer.arrived(); }));
    EXPECT_EQ(answer.response->status, 0);
    EXPECT_NE(answer.response->error, "");
  }
}

TEST_F(CurlHttpTest, SilentServerTimesOutWithoutHoldingUpTheMainThread) {
  FaultServer server(ServerFault::kSilent);
  CurlHttp http(queue);
  Answer answer;
  http.get(server.url(), 300, answer.callback());
  // Had get() waited for the transfer, its timeout would already be queued.
  EXPECT_TRUE(queue.empty());
  ASSERT_TRUE(run_frames_until(queue, [&] { return answer.arrived(); }));
  EXPECT_EQ(answer.response->status, 0);
  EXPECT_NE(answer.response->error.find("imeout"), std::string::npos) << answer.response->error;
}

TEST_F(CurlHttpTest, HangingRequestDoesNotDelayTheNextOne) {
  FaultServer silent(ServerFault::kSilent);
  FaultServer answering(ServerFault::kStatus, 200);
  CurlHttp http(queue);
  Answer hanging, quick;
  http.get(silent.url(), 60'000, hanging.callback());
  http.get(answering.url(), 2000, quick.callback());
  ASSERT_TRUE(run_frames_until(queue, [&] { return quick.arrived(); }));
  EXPECT_EQ(quick.response->status, 200);
  EXPECT_FALSE(hanging.arrived());
}

TEST_F(CurlHttpTest, DestroyingWhileARequestHangsReturnsPromptlyAndAnswersNothing) {
  FaultServer server(ServerFault::kSilent);
  Answer answer;
  std::optional<CurlHttp> http(std::in_place, queue);
  http->get(server.url(), 60'000, answer.callback());
  ASSERT_TRUE(run_frames_until(queue, [&] { return server.accepted() == 1; }));
  auto start = std::chrono::steady_clock::now();
  http.reset();
  auto took = std::chrono::steady_clock::now() - start;
  EXPECT_LT(took, 2s);  // against the request's 60 s
  queue.run_pending();
  EXPECT_FALSE(answer.arrived());
}

}  // namespace
}  // namespace platform
