/*
 * Gives each stored progress value a named constant, and gathers the names into arrays for the
 * slots and for walks over all keys. Code that uses a constant fails to compile on a typo, where a
 * mistyped literal would quietly read 0. Both slot arrays are indexed from 0, but entry 3 is
 * "SlotSortingIndex3" in one and "SlotIndex4" in the other. All repeats the 48 single keys and
 * both slot arrays, 48 + 11 + 11 = 70. Its size is written out, so a new key needs an entry and a
 * larger count; raising the count alone leaves an empty name at the end.
 */
#pragma once
// Every key of the progress store, spelled exactly as stored ("Dinosour", "Loin" and the
// lower-case "lock" of "MatchBomblock" included). Values are 32-bit integers; a key never
// written reads 0.
#include <array>
#include <string>
#include <string_view>

namespace core::keys {

// Currency
inline constexpr std::string_view Coin = "Coin";
// An entry of its own beside Coin, so a change to one currency leaves the other as it was.
inline constexpr std::string_view Diamond = "Diamond";
// Mode: 0 matching, 1 sorting
inline constexpr std::string_view Mode = "Mode";
// Sorting mode
inline constexpr std::string_view SortingLevelIndex = "SortingLevelIndex";
// Differs from SortingLevelIndex only in the last word. Both are plain string_views, so the
// compiler accepts either one where the other is meant.
inline constexpr std::string_view SortingLevelLock = "SortingLevelLock";
// The sorting counterpart of MatchCap. The prefix keeps the two modes apart in the one store, so
// writing one value does not overwrite the other.
inline constexpr std::string_view SortingMatchCap = "SortingMatchCap";
inline constexpr std::string_view SortingMaterialPref = "SortingMaterialPref";
// The store holds integers, so a fraction such as 0.5 cannot be kept here unscaled. BarFill meets
// the same limit by counting in millionths.
inline constexpr std::string_view FillerPercentage = "FillerPercentage";
inline constexpr std::string_view FillerImage = "FillerImage";
// Sorting power-ups and characters
inline constexpr std::string_view BombMission = "BombMission";
// Only the quoted text reaches the store. Renaming the constant leaves saves intact, while
// respelling the literal abandons the value held under the old text.
inline constexpr std::string_view Dinosour = "Dinosour";
inline constexpr std::string_view Panda = "Panda";
inline constexpr std::string_view Penguin = "Penguin";
inline constexpr std::string_view BombSortUnlock = "BombSortUnlock";
// Shortened to "Dino" here, while the neighbouring keys use "Dinosour". Key names therefore cannot
// be built by adding a suffix to a character's key: "Dinosour" + "SortUnlock" matches no constant
// in this list.
inline constexpr std::string_view DinoSortUnlock = "DinoSortUnlock";
inline constexpr std::string_view PandaSortUnlock = "PandaSortUnlock";
inline constexpr std::string_view PenguinSortUnlock = "PenguinSortUnlock";
// A different entry from DinoSortUnlock, so writing one does not set the other. Dinosour, Panda
// and Penguin have both forms; the bomb has only the "SortUnlock" form, and Tiger, Elephant and
// Loin have only this one.
inline constexpr std::string_view DinosourUnlock = "DinosourUnlock";
inline constexpr std::string_view PandaUnlock = "PandaUnlock";
inline constexpr std::string_view PenguinUnlock = "PenguinUnlock";
inline constexpr std::string_view TigerUnlock = "TigerUnlock";
inline constexpr std::string_view ElephantUnlock = "ElephantUnlock";
inline constexpr std::string_view LoinUnlock = "LoinUnlock";
inline constexpr std::string_view Tiger = "Tiger";
inline constexpr std::string_view Elephant = "Elephant";
// The same letters as in LoinUnlock. The two literals are independent, so a change to one does not
// carry over to the other.
inline constexpr std::string_view Loin = "Loin";
// Matching mode
inline constexpr std::string_view GridLayout = "GridLayout";
// Matching-mode keys carry no mode prefix. This one, LevelIndex and MatchCap each have a twin that
// starts with "Sorting", so code that serves both modes has to choose the key by mode.
inline constexpr std::string_view MaterialPref = "MaterialPref";
inline constexpr std::string_view LevelIndex = "LevelIndex";
inline constexpr std::string_view MatchCap = "MatchCap";
inline constexpr std::string_view CapUnlock = "CapUnlock";
inline constexpr std::string_view DealStock = "DealStock";
// A key never written reads 0, the same as one where 0 was stored. A flag can therefore record
// that something has happened only with a non-zero value.
inline constexpr std::string_view DealFirstTime = "DealFirstTime";
// The four "Destroy" keys and the four "lock" keys after them run in the same order, bomb, dino,
// panda, penguin, and each pair shares the text before its last word.
inline constexpr std::string_view MatchBombDestroy = "MatchBombDestroy";
inline constexpr std::string_view MatchDinoDestroy = "MatchDinoDestroy";
inline constexpr std::string_view MatchPandaDestroy = "MatchPandaDestroy";
inline constexpr std::string_view MatchPenguinDestroy = "MatchPenguinDestroy";
// The lower-case "lock" holds for all four of these keys, unlike the capital in SortingLevelLock.
// "MatchBombLock" would be a different text and so a different entry.
inline constexpr std::string_view MatchBomblock = "MatchBomblock";
inline constexpr std::string_view MatchDinolock = "MatchDinolock";
inline constexpr std::string_view MatchPandalock = "MatchPandalock";
inline constexpr std::string_view MatchPenguinlock = "MatchPenguinlock";
inline constexpr std::string_view AdBreak = "AdBreak";
// The endless bar across screens and launches: its fill in millionths (0 reads as the scene's
// starting fill), and 1 once the gift of the bar's current round has been answered.
inline constexpr std::string_view BarFill = "BarFill";
// Belongs to one round of the bar, so it has to go back to 0 when a new round starts; left at 1,
// it would mark the next gift as answered too. In BarFill a half-full bar is 500000 and a full one
// 1000000, well inside 32 bits. Since 0 there means the starting fill, a truly empty bar has no
// value of its own.
inline constexpr std::string_view BarGift = "BarGift";
// Settings, consent and ads
inline constexpr std::string_view Vibration = "Vibration";
// Separate from PersonalisedAds, which is the key that records agreement to personalised ads. A
// value here must not be read as that agreement.
inline constexpr std::string_view ConsentAd = "ConsentAd";
// 1 = the player agreed to personalised ads (on the consent screen, in Settings or on the ads
// SDK's own form); 0 or absent = ads are requested non-personalised.
inline constexpr std::string_view PersonalisedAds = "PersonalisedAds";
// Holds the offer code that RewardPref::RewardPrefSet writes before the rewarded loading panel
// opens. One entry serves all the offers, so a later call replaces the earlier code.
inline constexpr std::string_view Reward = "Reward";

// "SlotSortingIndex0" ... "SlotSortingIndex10": sorting slot s is open.
inline constexpr std::array<std::string_view, 11> SlotSortingIndex = {
    "SlotSortingIndex0", "SlotSortingIndex1", "SlotSortingIndex2", "SlotSortingIndex3",
    "SlotSortingIndex4", "SlotSortingIndex5", "SlotSortingIndex6", "SlotSortingIndex7",
    "SlotSortingIndex8", "SlotSortingIndex9", "SlotSortingIndex10"};
// "SlotIndex1" ... "SlotIndex11": matching slot N-1 is open. Entry 0 is "SlotIndex1".
inline constexpr std::array<std::string_view, 11> SlotIndex = {
    "SlotIndex1", "SlotIndex2", "SlotIndex3", "SlotIndex4",  "SlotIndex5", "SlotIndex6",
    "SlotIndex7", "SlotIndex8", "SlotIndex9", "SlotIndex10", "SlotIndex11"};

// Every key, for listing and for tests that walk them all.
inline constexpr std::array<std::string_view, 70> All = {Coin,
                                                         Diamond,
                                                         Mode,
                                                         SortingLevelIndex,
                                                         SortingLevelLock,
                                                         SortingMatchCap,
                                                         SortingMaterialPref,
                                                         FillerPercentage,
                                                         FillerImage,
                                                         BombMission,
                                                         Dinosour,
                                                         Panda,
                                                         Penguin,
                                                         BombSortUnlock,
                                                         DinoSortUnlock,
                                                         PandaSortUnlock,
                                                         PenguinSortUnlock,
                                                         DinosourUnlock,
                                                         PandaUnlock,
                                                         PenguinUnlock,
                                                         TigerUnlock,
                                                         ElephantUnlock,
                                                         LoinUnlock,
                                                         Tiger,
                                                         Elephant,
                                                         Loin,
                                                         GridLayout,
                                                         MaterialPref,
                                                         LevelIndex,
                                                         MatchCap,
                                                         CapUnlock,
                                                         DealStock,
                                                         DealFirstTime,
                                                         MatchBombDestroy,
                                                         MatchDinoDestroy,
                                                         MatchPandaDestroy,
                                                         MatchPenguinDestroy,
                                                         MatchBomblock,
                                                         MatchDinolock,
                                                         MatchPandalock,
                                                         MatchPenguinlock,
                                                         AdBreak,
                                                         BarFill,
                                                         BarGift,
                                                         Vibration,
                                                         ConsentAd,
                                                         PersonalisedAds,
                                                         Reward,
                                                         SlotSortingIndex[0],
                                                         SlotSortingIndex[1],
                                                         SlotSortingIndex[2],
                                                         SlotSortingIndex[3],
                                                         SlotSortingIndex[4],
                                                         SlotSortingIndex[5],
                                                         SlotSortingIndex[6],
                                                         SlotSortingIndex[7],
                                                         SlotSortingIndex[8],
                                                         SlotSortingIndex[9],
                                                         SlotSortingIndex[10],
                                                         SlotIndex[0],
                                                         SlotIndex[1],
                                                         SlotIndex[2],
                                                         SlotIndex[3],
                                                         SlotIndex[4],
                                                         SlotIndex[5],
                                                         SlotIndex[6],
                                                         SlotIndex[7],
                                                         SlotIndex[8],
                                                         SlotIndex[9],
                                                         SlotIndex[10]};

}  // namespace core::keys
