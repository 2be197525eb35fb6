// The matching screen's data file is checked when the game starts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/data.h"
#include "matching/matching_data.h"
#include "support/must_load.h"

namespace {
namespace fs = std::filesystem;

// Applies spoil to a parsed copy of the shipped JSON, loads the result from a scratch directory
// and returns the error message, or an empty string if the load succeeds.
std::string load_error(const std::function<void(nlohmann::json&)>& spoil) {
  std::ifstream in(CAPSORT_SOURCE_DIR "/data/matching.json");
  nlohmann::json j = nlohmann::json::parse(in);
  spoil(j);
  // The process id keeps test processes running at the same time out of each other's directory.
  fs::path dir = fs::temp_directory_path() / ("capsort_matching_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // The temporary stream closes at the end of this statement, so the file is fully written before
  // load reads it.
  std::ofstream(dir / "matching.json") << j.dump();
  auto loaded = matching::MatchingData::load(dir);
  fs::remove_all(dir);
  return loaded ? "" : loaded.error().message;
}
}  // namespace

TEST(MatchingData, TheShippedFileLoads) {
  auto d = must_load(matching::MatchingData::load(CAPSORT_SOURCE_DIR "/data"));
  EXPECT_EQ(d.UnlockPrice.size(), 7u);
  // The last index, 24, is the next-cap picture once MaterialPref reaches 23.
  EXPECT_EQ(d.CapSprite.size(), 25u);
  EXPECT_EQ(d.CapPremiumSprite.size(), 24u);
}

TEST(MatchingData, ABadFieldIsNamedInOneLine) {
  struct Case {
    std::function<void(nlohmann::json&)> spoil;
    const char* field;
  };
  // Each edit starts from a fresh copy, so only one field is bad at a time; erasing one of seven
  // prices gives "has 6 entries".
  const Case cases[] = {
      {[](auto& j) { j["UnlockPrice"][2] = 250; }, "\"UnlockPrice.2\" must be a multiple of 100"},
      {[](auto& j) { j["UnlockPrice"].erase(0); }, "\"UnlockPrice\" has 6 entries"},
      {[](auto& j) { j["GiftPoints"][5] = 1.5; }, "\"GiftPoints.5\""},
      {[](auto& j) { j["MatchPoints"][0] = 0; }, "\"MatchPoints.0\""},
      {[](auto& j) { j["CapSprite"].erase(24); }, "\"CapSprite\""},
      {[](auto& j) { j.erase("StartPos"); }, "\"StartPos\""},
  };
  for (const auto& c : cases) {
    std::string e = load_error(c.spoil);
    // An unexpected successful load fails here too, since an empty string contains no field name.
    EXPECT_NE(e.find(c.field), std::string::npos) << e;
    EXPECT_NE(e.find("matching.json"), std::string::npos) << e;
    EXPECT_EQ(e.find('\n'), std::string::npos);
  }
}
