#pragma once
// The matching screen's scene data (data/matching.json): board geometry, slot prices, the
// per-level bar tables, cap pictures and the delays of the self-hiding feedback.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/data.h"
#include "engine/math.h"

namespace matching {

inline constexpr int kSlots = 11;         // slots 0..10
inline constexpr int kFirstLocked = 4;    // slots 4..10 are bought open
inline constexpr int kLockedSlots = 7;    // one price per slot 4..10
inline constexpr int kLevels = 24;        // "LevelIndex" 0..23 index the bar tables
inline constexpr int kPowerUps = 4;       // bomb, dino, panda, penguin
inline constexpr int kCapsPerRow = 4;     // pictures in one collection row
inline constexpr int kAdBreakAfter = 13;  // "AdBreak" above this opens the ad break

struct MatchingData {
  int NoofCaps = 4;
  std::array<engine::Vec3, kSlots> StartPos{};  // top cap of slot i when it is filled
  engine::Vec3 CapDistance;                     // only y is used
  float LiftHeight = 0.8f;                      // up-position 0 above the top cap
  float EmptyTargetRise = 0.0f;    // a cap moved onto an empty slot stands this far above its pivot
  std::vector<int> UnlockPrice;    // kLockedSlots entries, positive multiples of 100
  std::vector<float> MatchPoints;  // kLevels entries
  std::vector<float> GiftPoints;   // kLevels entries
  float StartFill = 0;             // the bar's fill when the screen is created
  std::vector<std::string> CapSprite;         // entries 0..24
  std::vector<std::string> CapPremiumSprite;  // entries 0..23
  float FeedbackSeconds = 1.0f;               // wrong/nice/combo messages
  float EffectSeconds = 1.0f;                 // blasts, coins, broken lock
  float ShuffleSeconds = 1.2f;                // the deal's shuffle effects
  float NotCashSeconds = 1.5f;
  float BucketRowSeconds = 1.0f;
  float WheelTurnSeconds = 3.5f;
  int WheelTurns = 3;

  // Reads and checks data/matching.json; a bad file comes back as the error naming the field.
  static engine::Loaded<MatchingData> load(const std::filesystem::path& data_dir);
};

}  // namespace matching
