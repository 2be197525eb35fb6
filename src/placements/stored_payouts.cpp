#include "placements/stored_payouts.h"

#include <array>
#include <string_view>

#include "core/counter.h"
#include "core/keys.h"
#include "core/reward_amounts.h"

namespace placements {

namespace {

namespace k = core::keys;

constexpr int kMaxCapUnlock = 23;
constexpr int kMaxMaterialPref = 23;
constexpr int kDealRefill = 5;

// By offer code: the key it sets to 1 (an unlock), the key it adds one to (a charge).
struct StoredRow {
  int code;
  std::string_view unlock;
  std::string_view charge;
};
constexpr std::array<StoredRow, 12> kStored = {{
    {1, {}, k::MatchBombDestroy},
    {14, {}, k::MatchDinoDestroy},
    {15, {}, k::MatchPandaDestroy},
    {16, {}, k::MatchPenguinDestroy},
    {10, k::MatchBomblock, {}},
    {11, k::MatchDinolock, {}},
    {12, k::MatchPandalock, {}},
    {13, k::MatchPenguinlock, {}},
    {5, k::BombSortUnlock, {}},
    {6, k::DinoSortUnlock, {}},
    {7, k::PandaSortUnlock, {}},
    {8, k::PenguinSortUnlock, {}},
}};
// The unlocks of the endless power-ups come with one charge (set, not added).
constexpr std::array<std::string_view, 4> kUnlockCharge = {
    k::MatchBombDestroy, k::MatchDinoDestroy, k::MatchPandaDestroy, k::MatchPenguinDestroy};

}  // namespace

bool PayIntoStore(engine::Store& store, const OfferRow& row) {
  if (row.code == 2) {  // the new cap, as collecting it writes it; the next screen shows it
    core::ChangeCounter(store, k::Coin, core::kPremiumCapCoins);
    core::ChangeCounter(store, k::LevelIndex, 1);
    if (store.get(k::CapUnlock) <= kMaxCapUnlock) core::ChangeCounter(store, k::CapUnlock, 1);
    if (store.get(k::MaterialPref) <= kMaxMaterialPref)
      core::ChangeCounter(store, k::MaterialPref, 1);
    store.set(k::BarFill, 0);
    store.set(k::BarGift, 0);
    return true;
  }
  if (row.code == 3) {
    core::ChangeCounter(store, k::DealStock, kDealRefill);
    return true;
  }
  for (const StoredRow& s : kStored) {
    if (s.code != row.code) continue;
    if (!s.charge.empty()) core::ChangeCounter(store, s.charge, 1);
    if (!s.unlock.empty()) store.set(s.unlock, 1);
    if (row.code >= 10 && row.code <= 13) store.set(kUnlockCharge[row.code - 10], 1);
    return true;
  }
  return false;
}

}  // namespace placements
