#pragma once
// What play pays: one number for the mode that pays it on screen, the payout into the store when
// the screen has gone, and the label or button that says it.

namespace core {

// A match, in each mode.
inline constexpr int kSortingMatchCoins = 200;
inline constexpr int kMatchingMatchCoins = 100;

// The endless mode's full bar once every colour is in play: ten matches' worth.
inline constexpr int kFullBarCoins = 1000;

// What the rewarded videos pay on top of their free choice.

// The premium new cap: the cap the free "Collect" gives, and these coins for watching.
inline constexpr int kPremiumCapCoins = 1000;

}  // namespace core
