#pragma once
// The game's scenes by name. The names sit below the modes and menus so that any of them can
// load a scene without reaching up into the scene builders.

namespace core::scenes {

inline constexpr const char* kStartUp = "StartUp";
inline constexpr const char* kMainMenu = "0_MainMenu";
inline constexpr const char* kMatching = "2_CapsGamePlayOpen";
inline constexpr const char* kSorting = "3_CapsGamePlaySorting";

// Every scene, for data that names one.
inline constexpr const char* kAll[] = {kStartUp, kMainMenu, kMatching, kSorting};

}  // namespace core::scenes
