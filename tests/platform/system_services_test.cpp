// Reachability, memory and the clock: the small readings of the machine.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/reachability.h"
#include "platform/system_clock.h"
#include "platform/system_memory.h"
#include "platform/temp_dir.h"

namespace platform {
namespace {

using engine::Reachability;
using namespace std::chrono_literals;
using platform_test::TempDir;
using platform_test::write_file;

struct Interface {
  std::string name;
  std::string operstate;
  std::string carrier;  // empty: reading it fails, as it does for a down interface
};

// The trailing newline matches what the kernel writes under /sys/class/net, so the reader has to
// cope with it. An empty carrier leaves the file out altogether, which makes reading it fail.
void add_interface(const std::filesystem::path& root, const Interface& i) {
  auto dir = root / i.name;
  std::filesystem::create_directories(dir);
  write_file(dir / "operstate", i.operstate + "\n");
  if (!i.carrier.empty()) write_file(dir / "carrier", i.carrier + "\n");
}

struct NetCase {
  const char* what;
  std::vector<Interface> interfaces;
  Reachability expected;
};

TEST(SystemNetworkTest, ReadsTheStateOfTheInterfaces) {
  // The rows pin three rules: loopback alone does not count, a link has to be usable, and the name
  // tells a modem (wwan, wwp, ppp, rmnet) from Lan. In the last row both are usable, and Lan has
  // to win in whatever order the folder is listed.
  const std::vector<NetCase> cases = {
      {"nothing", {}, Reachability::None},
      {"loopback only", {{"lo", "unknown", "1"}}, Reachability::None},
      {"cable up", {{"lo", "unknown", "1"}, {"eth0", "up", "1"}}, Reachability::Lan},
      {"cable down", {{"eth0", "down", ""}}, Reachability::None},
      {"cable in, link dormant", {{"eth0", "dormant", "0"}}, Reachability::None},
      {"wifi reports unknown but has carrier", {{"wlp2s0", "unknown", "1"}}, Reachability::Lan},
      {"modem", {{"wwan0", "up", "1"}}, Reachability::Carrier},
      {"modem via pci name", {{"wwp0s20f0u6", "up", "1"}}, Reachability::Carrier},
      {"dial-up", {{"ppp0", "unknown", "1"}}, Reachability::Carrier},
      {"qualcomm", {{"rmnet_data0", "up", "1"}}, Reachability::Carrier},
      {"modem down", {{"wwan0", "down", ""}}, Reachability::None},
      {"modem and wifi: wifi wins",
       {{"wwan0", "up", "1"}, {"wlan0", "up", "1"}},
       Reachability::Lan},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh folder for each row, or the interfaces of earlier rows would count too.
    TempDir root;
    for (const auto& i : c.interfaces) add_interface(root.path(), i);
    SystemNetwork network(root.path(), 0ms);
    EXPECT_EQ(network.reachability(), c.expected);
  }
}

TEST(SystemNetworkTest, MissingFolderMeansNoNetwork) {
  TempDir root;
  SystemNetwork network(root / "absent", 0ms);
  EXPECT_EQ(network.reachability(), Reachability::None);
}

TEST(SystemNetworkTest, ReadingIsReusedForTheRefreshPeriod) {
  TempDir root;
  // An hour outlasts the test, so what the first call reads has to serve the second as well.
  SystemNetwork network(root.path(), 1h);
  EXPECT_EQ(network.reachability(), Reachability::None);
  add_interface(root.path(), {"eth0", "up", "1"});
  EXPECT_EQ(network.reachability(), Reachability::None);  // per-frame calls stay off the disk
  // Reads the folder regardless of the period. Lan here proves that eth0 was in place, so the None
  // above came from the kept reading.
  EXPECT_EQ(network.read_interfaces(), Reachability::Lan);
}

TEST(SystemNetworkTest, OverrideWinsUntilCleared) {
  TempDir root;
  add_interface(root.path(), {"eth0", "up", "1"});
  SystemNetwork network(root.path(), 0ms);
  for (auto forced : {Reachability::None, Reachability::Carrier, Reachability::Lan}) {
    network.set_override(forced);
    EXPECT_EQ(network.reachability(), forced);
    EXPECT_EQ(network.override_state(), forced);
  }
  // The loop ends on a forced Lan, which is also what eth0 gives. Forcing None first makes the
  // final Lan proof of clearing: a clear that did nothing would leave None.
  network.set_override(Reachability::None);
  network.set_override(std::nullopt);
  EXPECT_EQ(network.reachability(), Reachability::Lan);
  EXPECT_EQ(network.override_state(), std::nullopt);
}

TEST(SystemMemoryTest, ReadsMemTotalInWholeMegabytes) {
  // kB are divided by 1024 and rounded down: 16318112 / 1024 is about 15935.7, so 15935. The
  // second row puts another line before MemTotal, so it has to be found by name. No text or no
  // number gives 0.
  const std::vector<std::pair<std::string, int>> cases = {
      {"MemTotal:       16318112 kB\nMemFree:          123456 kB\n", 15935},
      {"MemFree:  1 kB\nMemTotal:    1049599 kB\n", 1024},  // 1024.999 MB is still 1024
      {"MemTotal:    1049600 kB\n", 1025},
      {"", 0},
      {"MemTotal: lots\n", 0},
  };
  for (const auto& [text, mb] : cases) {
    SCOPED_TRACE(text);
    TempDir dir;
    write_file(dir / "meminfo", text);
    EXPECT_EQ(SystemMemory(dir / "meminfo").total_mb(), mb);
  }
}

TEST(SystemMemoryTest, OverrideWinsUntilCleared) {
  TempDir dir;
  // 4194304 / 1024 = 4096, unlike the forced 1024, so the two sources cannot be confused.
  write_file(dir / "meminfo", "MemTotal: 4194304 kB\n");
  SystemMemory memory(dir / "meminfo");
  memory.set_override(1024);
  EXPECT_EQ(memory.total_mb(), 1024);
  memory.set_override(std::nullopt);
  EXPECT_EQ(memory.total_mb(), 4096);
}

TEST(SystemReadingsTest, RealMachineGivesPlausibleAnswers) {
  EXPECT_GT(SystemMemory().total_mb(), 0);
  // Taken before the reading under test, which therefore cannot be smaller unless the system clock
  // is set back in between.
  auto before = std::chrono::duration_cast<std::chrono::milliseconds>(
                    std::chrono::system_clock::now().time_since_epoch())
                    .count();
  auto now = SystemClock().utc_now_ms();
  EXPECT_GE(now, before);
  // Leaves a minute for a stalled machine, yet rejects finer units: microseconds would be about a
  // thousand times larger.
  EXPECT_LT(now - before, 60'000);
  EXPECT_GT(now, 1'700'000'000'000);  // after November 2023: milliseconds, not seconds
}

}  // namespace
}  // namespace platform
