#pragma once
// What the rewarded videos pay on top of their free choice: one number for the mode that pays it
// on screen, the payout into the store when the screen has gone, and the button that says it.

namespace core {

// The premium new cap: the cap the free "Collect" gives, and these coins for watching.
inline constexpr int kPremiumCapCoins = 1000;

}  // namespace core
