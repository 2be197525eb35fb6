#pragma once
// Remembers which rewarded offer the rewarded loading panel is to run: the offer buttons call
// RewardPrefSet with the offer's code before they open the panel.
#include "engine/component.h"

namespace core {

class RewardPref : public engine::Component {
 public:
  RewardPref();
  std::string_view type_name() const override { return "RewardPref"; }

  // Writes `set` under "Reward".
  void RewardPrefSet(int set);
};

}  // namespace core
