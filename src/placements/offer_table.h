#pragma once
// The sixteen rewarded offers: the one place where a reward kind is tied to a game operation.
// Every name is an operation without arguments, reached by name on its component.
#include <array>
#include <string_view>

namespace placements {

enum class OfferMode { Matching, Sorting };

struct OfferRow {
  int code;
  std::string_view offer;   // RewardedVideoAdz: asks for the video
  std::string_view payout;  // RewardedVideoAdz: runs when the reward is earned
  std::string_view give;    // RewardsGive: calls the game operation
  OfferMode mode;
  std::string_view game_operation;  // on the mode's controller; empty for code 3 (below)
};

inline constexpr std::array<OfferRow, 16> kOffers = {{
    {1, "BombReward", "BombRewardGive", "GiveBombReward", OfferMode::Matching, "BombDealGive"},
    {2, "PremiumCapReward", "PremiumCapRewardGive", "GivePremiumCap", OfferMode::Matching,
     "CollectPremiumCap"},
    {3, "DealReward", "DealRewardGive", "GiveDeal", OfferMode::Matching, ""},
    {4, "ProCapRewardSorting", "ProCapRewardSortingGive", "GiveProCapSort", OfferMode::Sorting,
     "CapGift6"},
    {5, "BombWatchEnv", "BombWatchEnvGive", "GivebombEnv", OfferMode::Sorting, "BombWatchGive"},
    {6, "DinoWatchEnv", "DinoWatchEnvGive", "GiveDinoEnv", OfferMode::Sorting, "DinoWatchGive"},
    {7, "PandaWatchEnv", "PandaWatchEnvGive", "GivePandaEnv", OfferMode::Sorting, "PandaWatchGive"},
    {8, "PenguinWatchEnv", "PenguinWatchEnvGive", "GivePenguinEnv", OfferMode::Sorting,
     "PenguinWatchGive"},
    {9, "LevelSkipWatch", "LevelSkipWatchGive", "GiveLevelSkip", OfferMode::Sorting, "SkipLevel"},
    {10, "BombEnvWatch_M0", "BombEnvWatch_M0_Give", "GivebombEnv_M0", OfferMode::Matching,
     "BombWatchGive"},
    {11, "DinoWatchEnv_M0", "DinoWatchEnvGive_M0", "GiveDinoEnv_M0", OfferMode::Matching,
     "DinoWatchGive"},
    {12, "PandaWatchEnv_M0", "PandaWatchEnvGive_M0", "GivePandaEnv_M0", OfferMode::Matching,
     "PandaWatchGive"},
    {13, "PenguinWatchEnv_M0", "PenguinWatchEnvGive_M0", "GivePenguinEnv_M0", OfferMode::Matching,
     "PenguinWatchGive"},
    {14, "DinoDealWatch_M0", "DinoDealWatch_M0_Give", "GiveDinoDeal_M0", OfferMode::Matching,
     "DinoDealGive"},
    {15, "PandaDealWatch_M0", "PandaDealWatch_M0_Give", "GivePandaDeal_M0", OfferMode::Matching,
     "PandaDealGive"},
    {16, "PenguinDealWatch_M0", "PenguinDealWatch_M0_Give", "GivePenguinDeal_M0",
     OfferMode::Matching, "PenguinDealGive"},
}};

// The row of a code, or null outside 1..16.
inline const OfferRow* FindOffer(int code) {
  return code >= 1 && code <= 16 ? &kOffers[code - 1] : nullptr;
}

// Class names of the two mode controllers, as the engine knows them.
inline constexpr std::string_view kSortingController = "SortingManager";
inline constexpr std::string_view kMatchingController = "Manager";

}  // namespace placements
