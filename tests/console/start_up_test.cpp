// What capsort does before the first frame: the command line and the data files.
#include <gtest/gtest.h>

#include <fstream>

#include "console/capsort_process.h"

namespace {

struct Usage {
  std::vector<std::string> args;
  int exit_code;
  std::string says;  // a part of the first line of the output that matters
};

TEST(StartUp, CommandLine) {
  ScratchDir dir;
  std::string store = (dir / "progress.db").string();
  const std::vector<Usage> cases = {
      {{"--help"}, 0, "usage: capsort"},
      {{"console", "--store", store, "--help"}, 0, "usage: capsort"},
      {{}, 2, "usage: capsort"},
      {{"dance"}, 2, "unknown command: dance"},
      {{"demo", "--matches", "many"}, 2, "--matches needs a count"},
      {{"console", "--store", store, "--seed", "-1"}, 2, "--seed -1"},
      {{"console", "--store", store, "--network", "wifi"}, 2, "none, carrier or lan"},
      {{"console", "--store", store, "--memory-mb", "lots"}, 2, "--memory-mb lots"},
      {{"console", "--store", store, "--script", (dir / "missing.txt").string()},
       2,
       "cannot be read"},
      {{"console", "--store", store, "--loud"}, 2, "unknown option: --loud"},
      {{"console", "--store"}, 2, "--store needs a value"},
  };
  for (const auto& c : cases) {
    std::string joined;
    for (const auto& a : c.args) joined += a + " ";
    SCOPED_TRACE(joined);
    auto r = run_capsort(c.args, "", dir);
    EXPECT_EQ(r.exit_code, c.exit_code);
    const auto& lines = c.exit_code == 0 ? r.out : r.err;
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.front().find(c.says), std::string::npos) << lines.front();
    if (c.exit_code != 0 && c.args.size() > 1) {
      EXPECT_EQ(r.err.size(), 1u) << "a bad option is told in one line";
    }
  }
}

TEST(StartUp, ScriptFromFile) {
  ScratchDir dir;
  std::ofstream(dir / "script.txt") << "get Diamond\nquit\n";
  auto r = run_capsort({"console", "--store", (dir / "progress.db").string(), "--network", "none",
                        "--script", (dir / "script.txt").string()},
                       "frames 1\n", dir);
  EXPECT_EQ(r.exit_code, 0);
  auto answers = json_lines(r);
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0]["key"], "Diamond");
}

// A damaged data file stops the game with one line naming it, before the progress is touched.
TEST(StartUp, BadDataFileExitsWithOneLine) {
  const std::vector<std::pair<std::string, std::string>> breakages = {
      {"not JSON", "{\"colours\": ["},
      {"too few colours", "{\"colours\": []}"},
      {"bad colour value", ""},  // filled below from the shipped file
  };
  for (const auto& [what, text] : breakages) {
    SCOPED_TRACE(what);
    ScratchDir dir;
    std::filesystem::copy(CAPSORT_SOURCE_DIR "/data", dir / "data",
                          std::filesystem::copy_options::recursive);
    std::string broken = text;
    if (broken.empty()) {
      std::ifstream in(dir / "data/colours.json");
      broken.assign(std::istreambuf_iterator<char>(in), {});
      auto j = nlohmann::json::parse(broken);
      j["colours"][4]["rgb"][1] = 300;
      broken = j.dump();
    }
    std::ofstream(dir / "data/colours.json", std::ios::trunc) << broken;
    auto r = run_capsort({"console", "--data", (dir / "data").string(), "--store",
                          (dir / "progress.db").string(), "--network", "none"},
                         "state\n", dir);
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_TRUE(r.out.empty());
    ASSERT_EQ(r.err.size(), 1u);
    EXPECT_NE(r.err[0].find("colours.json"), std::string::npos) << r.err[0];
    EXPECT_FALSE(std::filesystem::exists(dir / "progress.db"));
  }
}

}  // namespace
