// Quitting never waits on the network: the real game, its connectivity probe stuck in a name
// lookup that a silent name server on loopback never answers, is told to quit and ends at once
// instead of after the resolver's time-outs.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "reliability/child_process.h"
#include "scenes/scene_list.h"

namespace reliability {
namespace {

const std::string kChild = std::string(CAPSORT_CHILD_DIR) + "/reliability_silent_name_server";
constexpr int kNoNamespace = 77;
constexpr auto kStartPatience = std::chrono::seconds(60);  // start-up, slow under sanitizers
// The resolver would keep a waiting quit for minutes (see the child): a game still there this
// long after quit was waiting for it (still far below the minutes, and room for a sanitizer
// build on a loaded machine).
constexpr auto kQuitPatience = std::chrono::seconds(30);

// The game's data with the probe sent to a name that only the silent server is asked about.
std::filesystem::path data_probing(const std::filesystem::path& into, const std::string& url) {
  std::filesystem::copy(scenes::default_data_dir(), into, std::filesystem::copy_options::recursive);
  nlohmann::json analytics = nlohmann::json::parse(read_text(into / "analytics.json"));
  analytics["probe_address"] = url;
  write_text(into / "analytics.json", analytics.dump());
  return into;
}

TEST(QuitWhileLookingUpTest, TheGameEndsAtOnceWhileTheProbesNameLookupHangs) {
  ScratchDir dir;
  const auto data = data_probing(dir / "data", "http://probe.capsort.test/");
  const auto asked = dir / "asked";
  const auto fifo = dir / "in";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  int feed = ::open(fifo.c_str(), O_RDWR | O_CLOEXEC);  // read-write: never blocks, never EOF
  ASSERT_GE(feed, 0);
  auto say = [&](const std::string& line) {
    ASSERT_EQ(::write(feed, line.data(), line.size()), static_cast<ssize_t>(line.size()));
  };
  ChildProcess game({kChild, asked.string(), CAPSORT_BINARY, "console", "--store",
                     (dir / "progress.db").string(), "--data", data.string(), "--network", "lan"},
                    fifo, dir / "out", dir / "err");
  ASSERT_TRUE(game.started());
  say("run 5\n");  // the probe goes out 4 s into the start-up scene
  std::optional<int> ended;
  for (auto waited = std::chrono::seconds(0); !ended && read_text(asked).empty();
       waited += std::chrono::seconds(1)) {
    ASSERT_LT(waited, kStartPatience) << "no name lookup\n" << read_text(dir / "err");
    ended = game.wait_for(std::chrono::seconds(1));
  }
  if (ended && WIFEXITED(*ended) && WEXITSTATUS(*ended) == kNoNamespace) {
    ::close(feed);
    GTEST_SKIP() << read_text(dir / "err");
  }
  ASSERT_FALSE(ended.has_value()) << read_text(dir / "err");

  say("quit\n");
  ended = game.wait_for(kQuitPatience);
  ::close(feed);
  ASSERT_TRUE(ended.has_value()) << "still running " << kQuitPatience.count()
                                 << " s after quit: it waits for the name lookup";
  EXPECT_TRUE(WIFEXITED(*ended) && WEXITSTATUS(*ended) == 0) << read_text(dir / "err");
  EXPECT_NE(read_text(dir / "out").find("{\"ok\":true}"), std::string::npos);
}

}  // namespace
}  // namespace reliability
