/*
 * Fills a MatchingData from matching.json in one pass, reading each field by name and checking it
 * on the way. Plain ranges and list lengths go to the DataFile calls as arguments, while rules
 * those calls do not cover are tested here and reported through fail with the field's dotted path.
 * The same DataFile carries through to the end, where result turns it and the filled struct into
 * the Loaded value.
 */
#include "matching/matching_data.h"

#include "engine/data.h"

#include <nlohmann/json.hpp>

namespace matching {

namespace {
constexpr std::size_t kCapSprites = 25;         // "MaterialPref" + 1 reaches 24
constexpr std::size_t kCapPremiumSprites = 24;  // offered while "MaterialPref" is at most 22

std::vector<float> fills(const engine::DataFile& f, const std::string& field) {
  auto v = f.numbers(field, kLevels);
  // The range test is negated so that a NaN fails too; 0 is refused and 1 passes.
  for (std::size_t i = 0; i < v.size(); ++i)
    if (!(v[i] > 0 && v[i] <= 1))
      f.fail(field + "." + std::to_string(i), "must be above 0 and at most 1");
  return v;
}
}  // namespace

engine::Loaded<MatchingData> MatchingData::load(const std::filesystem::path& data_dir) {
  auto f = engine::DataFile::load(data_dir, "matching.json");
  MatchingData d;
  d.NoofCaps = f.integer("NoofCaps", 0, 4);
  const auto& starts = f.node("StartPos");
  if (!starts.is_array() || starts.size() != kSlots)
    f.fail("StartPos", "must list " + std::to_string(kSlots) + " positions");
  // Entries are read by path, "StartPos.0" to "StartPos.10", so the list must hold exactly kSlots
  // of them.
  for (int i = 0; i < kSlots; ++i) d.StartPos[i] = f.vec3("StartPos." + std::to_string(i));
  d.CapDistance = f.vec3("CapDistance");
  d.LiftHeight = f.number("LiftHeight", 0, 4);
  // Unlike LiftHeight this may be negative, which puts the cap below the slot's pivot.
  d.EmptyTargetRise = f.number("EmptyTargetRise", -4, 4);

  d.UnlockPrice = f.integers("UnlockPrice", kLockedSlots, 100);
  // A price of 250 leaves 50 and is refused, 300 passes; the remainder alone would also pass 0.
  for (std::size_t k = 0; k < d.UnlockPrice.size(); ++k)
    if (d.UnlockPrice[k] % 100 != 0)
      f.fail("UnlockPrice." + std::to_string(k), "must be a multiple of 100");

  d.MatchPoints = fills(f, "MatchPoints");
  d.GiftPoints = fills(f, "GiftPoints");
  d.StartFill = f.number("StartFill", 0, 1);
  d.CapSprite = f.texts("CapSprite", kCapSprites);
  d.CapPremiumSprite = f.texts("CapPremiumSprite", kCapPremiumSprites);

  d.FeedbackSeconds = f.number("delays.Feedback", 0.1f, 60);
  d.EffectSeconds = f.number("delays.Effect", 0.1f, 60);
  // The file's key differs from the member's name here, as it does for BucketRowSeconds below.
  d.ShuffleSeconds = f.number("delays.CapShuffle", 0.1f, 60);
  d.NotCashSeconds = f.number("delays.notcash", 0.1f, 60);
  d.BucketRowSeconds = f.number("delays.CapBucketSeries", 0.1f, 60);
  d.WheelTurnSeconds = f.number("wheel.TurnSeconds", 0.5f, 20);
  d.WheelTurns = f.integer("wheel.Turns", 1, 20);
  // d is moved from here, so any further check on it has to come before this line.
  return f.result(std::move(d));
}

}  // namespace matching
