#pragma once
// What each play scene needs for rewarded offers: the offer and payout components, the
// rewarded loading panel, and offer buttons that store their code and open that panel.
#include <string>

#include "engine/full_screen_panels.h"
#include "engine/scene.h"
#include "engine/widgets.h"

namespace scenes {

// Builds "Rewards" (RewardedVideoAdz, RewardsGive, RewardPref) and the hidden
// "RewardedLoadingPanel" with its `SliderBar` and `loadingTxt`, on top of everything else.
// Its "NoVideoMessage" says at `message_y`, where the scene's feedback goes, that no video can
// be had.
void add_reward_system(engine::Scene& s, float message_y);

// A button that stores `code` under "Reward" and shows the rewarded loading panel; the panel
// must already be in the scene (add_reward_system). With `cover`, the button offers nothing
// while one of those panels is up over it: its video would pay a screen that is not being played.
engine::Button& offer_button(engine::Scene& s, const std::string& name, engine::Object* parent,
                             engine::Vec3 at, float w, float h, const std::string& caption,
                             int code, const engine::FullScreenPanels* cover = nullptr);

}  // namespace scenes
