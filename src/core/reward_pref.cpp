/*
 * Exposes one named operation that hands its integer to the engine's store under keys::Reward.
 */
#include "core/reward_pref.h"

#include "core/keys.h"
#include "engine/engine.h"

namespace core {

RewardPref::RewardPref() {
  expose("RewardPrefSet", [this](int set) { RewardPrefSet(set); });
}

void RewardPref::RewardPrefSet(int set) {
  engine().store().set(keys::Reward, set);
}

}  // namespace core
