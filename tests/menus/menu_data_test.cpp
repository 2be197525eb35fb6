// The menu's data file: web addresses must be http or https, tables must be well formed, and a
// bad file names its field.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <atomic>
#include <filesystem>
#include <fstream>

#include "engine/data.h"
#include "menus/menu_data.h"
#include "scenes/scene_list.h"

namespace {

namespace fs = std::filesystem;

class MenuDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static std::atomic<int> n{0};
    // The process id and the counter keep test processes, and tests within one process, apart, so
    // neither overwrites nor removes another's menu.json.
    dir = fs::temp_directory_path() /
          ("capsort_menu_data_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
    fs::create_directories(dir);
    original = nlohmann::json::parse(std::ifstream(scenes::default_data_dir() / "menu.json"));
  }
  void TearDown() override { fs::remove_all(dir); }
  // An empty result means the file loaded, so a find() on it yields npos and the refusal checks
  // fail as they should.
  std::string error_for(const nlohmann::json& j) {
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before load() reads it.
    std::ofstream(dir / "menu.json") << j.dump();
    auto loaded = menus::MenuData::load(dir);
    return loaded ? "" : loaded.error().message;
  }

  fs::path dir;
  nlohmann::json original;
};

TEST_F(MenuDataTest, ShippedFileLoads) {
  EXPECT_EQ(error_for(original), "");
}

TEST_F(MenuDataTest, LinksMustBeWebAddresses) {
  for (const char* bad : {"ftp://example.com/app", "javascript:alert(1)", "file:///etc/passwd", "",
                          "https://exa mple.com", "market://details?id=x"}) {
    SCOPED_TRACE(bad);
    auto j = original;
    j["links"]["store_page"] = bad;
    EXPECT_NE(error_for(j).find("\"links.store_page\" must be an http:// or https:// address"),
              std::string::npos);
    // Starts again from the valid file; otherwise the bad store_page could be reported in place of
    // more_games.
    j = original;
    j["links"]["more_games"] = bad;
    EXPECT_NE(error_for(j).find("\"links.more_games\""), std::string::npos);
  }
}

TEST_F(MenuDataTest, MalformedScrollTablesAreRefusedWithTheirField) {
  // Field paths count from 0: in "falling bounds" 3 follows 5, so row 1 is named, while rows.0.1
  // is the value in the first row.
  const struct {
    const char* what;
    nlohmann::json rows;
    const char* field;
  } cases[] = {
      {"falling bounds", {{5, 0.0}, {3, 0.5}}, "level_scroll.rows.1"},
      {"value above 1", {{3, 1.5}}, "level_scroll.rows.0.1"},
      {"not a pair", {{3}}, "level_scroll.rows.0"},
      {"empty", nlohmann::json::array(), "level_scroll.rows"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto j = original;
    j["level_scroll"]["rows"] = c.rows;
    // The closing quote matters: without it, a search for level_scroll.rows.0 would also match an
    // error about level_scroll.rows.0.1.
    EXPECT_NE(error_for(j).find(std::string("\"") + c.field + "\""), std::string::npos)
        << error_for(j);
  }
}

TEST_F(MenuDataTest, MissingClipIsNamed) {
  auto j = original;
  j["audio"].erase("music");
  EXPECT_NE(error_for(j).find("\"audio.music\" is missing"), std::string::npos);
}

TEST(ScrollTable, FirstRowAtOrAboveWinsAndAboveCoversTheRest) {
  // Bounds are inclusive: 3 takes row 0, 4 moves on to the row bounded by 7, and 8 is past both,
  // so it takes above, whose row number is 2, one after the last.
  menus::ScrollTable t{{{3, 0.0f}, {7, 0.5f}}, 1.0f};
  EXPECT_EQ(t.pick(-5)->row, 0);
  EXPECT_EQ(t.pick(3)->row, 0);
  EXPECT_FLOAT_EQ(t.pick(4)->value, 0.5f);
  EXPECT_EQ(t.pick(8)->row, 2);
  EXPECT_FLOAT_EQ(t.pick(8)->value, 1.0f);
  t.above.reset();
  EXPECT_FALSE(t.pick(8).has_value());
}

}  // namespace
