#pragma once
// The four power-ups of the sorting mode, one row each: the keys, operations, tutorial steps and
// timings that tell them apart. Index 0 bomb, 1 dino, 2 panda, 3 penguin.
#include <array>
#include <string_view>

#include "core/keys.h"

namespace sorting {

struct PowerUpRow {
  std::string_view use_op;        // the use button's operation
  std::string_view select_op;     // the target tap's operation
  std::string_view clear_op;      // clears the target slot, by name after the delay
  std::string_view watch_op;      // reward of the watch-video button
  std::string_view animation_op;  // plays the decorative figure's animation
  std::string_view animation;     // the animation's name
  std::string_view count_key;     // uses available
  std::string_view unlock_key;    // figure unlocked for good
  std::string_view reward_event;  // analytics event of the watch-video reward
  int only_level;                 // the use button works only in this level (-1: any)
  int tutorial;                   // tutorial step hidden when the button is used
  int builder;                    // the level whose board the button builds
  float delay;                    // seconds from the target tap to the clear
  bool blast_at_effect_anchor;    // the bomb's blast shows at the slot's effect anchor
};

inline constexpr std::array<PowerUpRow, 4> kPowerUps = {{
    {"Level9Bomb", "SlotSelectBomb", "bombdestroy", "BombWatchGive", "BombAnimation", "damage",
     core::keys::BombMission, core::keys::BombSortUnlock, "MissionBombReward_", 8, 8, 8, 1.0f,
     true},
    {"DinoBomb", "SlotSelectDino", "Dinodestroy", "DinoWatchGive", "DinoAnimation", "Dino2",
     core::keys::Dinosour, core::keys::DinoSortUnlock, "MissionDinoReward_", -1, 10, 5, 1.5f,
     false},
    {"PandaBomb", "SlotSelectPanda", "PandaDestroy", "PandaWatchGive", "PandaAnimation", "Panda2",
     core::keys::Panda, core::keys::PandaSortUnlock, "MissionPandaReward_", -1, 11, 10, 1.5f,
     false},
    {"PenguinBomb", "SlotSelectPenguin", "PenguinDestroy", "PenguinWatchGive", "PenguinAnimation",
     "Penguin", core::keys::Penguin, core::keys::PenguinSortUnlock, "MissionPenguinReward_", -1, 12,
     15, 1.5f, false},
}};

// The tutorial step that asks the player to choose a slot for an armed power-up.
inline constexpr int kChooseSlotTutorial = 9;

}  // namespace sorting
