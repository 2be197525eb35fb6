// Matching play on the shared play path: what the endless mode adds to it (where lifted caps
// wait, what a match pays, the refill after it), the score labels and the ad-break cover.
#include <algorithm>

#include "core/amount.h"
#include "core/counter.h"
#include "core/keys.h"
#include "core/reward_amounts.h"
#include "engine/animation.h"
#include "engine/engine.h"
#include "matching/manager.h"
#include "matching/slot_holder.h"
#include "play/host_ops.h"

namespace matching {

namespace k = core::keys;

namespace {
constexpr int kMatchCoins = core::kMatchingMatchCoins;
}  // namespace

bool Manager::BoardBusy() const {
  return movecap() || is_invoking("dealpress") || blast_pending();
}

void Manager::OnCLickBottle(int i) {
  play_.tap(i);
}

bool Manager::takes_tap(int i) const {
  return SlotOpen(i) && !BoardBusy() && !Covered();
}

void Manager::raise_cap(engine::Object& cap, int i, int m) {
  cap.set_position(Slot[i]->uppos[m]);
}

engine::Sequence Manager::MoveDone(int FirstIndex, int Selectedidex) {
  return play_.MoveDone(FirstIndex, Selectedidex);
}

void Manager::update(float dt) {
  play_.fly(dt);
  // A panel closed by a path that settles nothing still lets the next one in.
  if (!waiting_panels_.empty() && !Covered()) SettleBoard();
}

// Every move pays, also one whose target changed during the wait and removed nothing.
void Manager::pay(const board::Match&) {
  auto& store = engine().store();
  coins_before_reward_ = key(k::Coin);
  core::ChangeCounter(store, k::Coin, kMatchCoins);
  core::ChangeCounter(store, k::MatchCap, 1);
  core::ChangeCounter(store, k::AdBreak, 1);
  if (key(k::AdBreak) > kAdBreakAfter) {
    matchingadsbool = true;
    AdsBreakMatchingOn();
  }
  AddMatchToBar();
  Scoring();
}

// The slots the match emptied are refilled, the whole board when slots 0..3 all are; the bar's
// panels and the unlock prompts are checked in between, in this order. The coin flash then
// tells what the whole step paid: the match, and the full bar's coins when it filled the bar.
void Manager::refill() {
  GridCheck();
  FillamountCheck();
  GridFill();
  Tutorial_0_Unlock();
  Tutorial_1_Unlock();
  Tutorial_2_Unlock();
  Tutorial_3_Unlock();
  Tutorial_4_Unlock();
  Tutorial_5_Unlock();
  Tutorial_6_Unlock();
  FlashPaid(key(k::Coin) - coins_before_reward_);
  // A move that lands under a panel (an ad break after a purchase opens while caps fly) shows
  // its feedback as it lands, over a board that is no longer there.
  if (Covered()) HideFeedback();
}

void Manager::FlashPaid(int coins) {
  // Under a panel the flash would only show through it; the panel's balance says it.
  if (coins <= 0 || Covered()) return;
  board::set_text(CoinReward, core::GainText(coins));
  Flash(CoinReward);
}

void Manager::Scoring() {
  set_key(k::DealStock, 5);
  const int coin = key(k::Coin);
  auto set = [](engine::Label* l, int v) {
    if (l) l->text = core::WholeNumber(v);
  };
  set(CoinText, coin);
  set(DimondGiftText, key(k::Diamond));
  set(DimondText, key(k::Diamond));
  set(MatchText, key(k::MatchCap));
  current = static_cast<float>(coin);
  set(DealStockText, key(k::DealStock));
  static constexpr std::array<std::string_view, kPowerUps> kCharges = {
      k::MatchBombDestroy, k::MatchDinoDestroy, k::MatchPandaDestroy, k::MatchPenguinDestroy};
  for (int h = 0; h < kPowerUps; ++h) set(AnimalText[h], key(kCharges[h]));
  // Coins read in one form on every screen: the balance on the board and on the gift panel.
  for (engine::Label* l : {CoinText, CoinGiftText})
    if (l) l->text = core::FormatAmount(coin);
}

// The runner is recognised by its type name alone, so renaming that component would make every
// break close at once.
bool Manager::ad_break_runner_present() const {
  if (!AdsBreakMatching) return false;
  const auto& comps = AdsBreakMatching->components();
  return std::any_of(comps.begin(), comps.end(),
                     [](const auto& c) { return c->type_name() == "InterstitialMatching"; });
}

// A break that comes due while one is up (a second slot bought within a second of the first, or
// a move landing under a purchase's break as the 14th match) is that break: one, not two in a row.
void Manager::AdsBreakMatchingOn() {
  if (Shown(AdsBreakMatching)) return;
  OpenInTurn(&Manager::OpenAdBreak);
}

void Manager::OpenAdBreak() {
  CoverBoard();
  Show(AdsBreakMatching, true);
  // The break's countdown runs on the panel; a panel without one closes at once, as an
  // offline break does, so the board is never left covered.
  if (!ad_break_runner_present()) {
    AdsBreakMatchingOff();
    if (matchingadsbool) {
      set_key(k::AdBreak, 0);
      matchingadsbool = false;
    }
  }
}

void Manager::AdsBreakMatchingOff() {
  Log("AdsBreakMatchingOff");
  Show(AdsBreakMatching, false);
  SettleBoard();
}

void Manager::AdsRewardOff() {
  SettleBoard();
}

void Manager::OpenInTurn(PanelOpener open) {
  if (std::ranges::find(waiting_panels_, open) != waiting_panels_.end()) return;
  if (Covered()) {
    waiting_panels_.push_back(open);
    return;
  }
  (this->*open)();
}

// The panels are see-through at their edges: the board and the HUD go while one is up, so that
// nothing under it shows or seems to be there to use; so does the feedback of the move that
// opened it, which hides itself a second later and would show through the panel till then.
void Manager::CoverBoard() {
  Show(GridObject, false);
  Show(CapBucket, false);
  Show(EnvAnimalParent, false);
  Show(GamePlaySCreen, false);
  HideFeedback();
}

void Manager::HideFeedback() {
  for (engine::Object* o : Emoji) Show(o, false);
  for (engine::Object* o : {WrongCap, Nice, CoinReward, Combo, MatchCoinParticle}) Show(o, false);
}

void Manager::SettleBoard() {
  while (!Covered() && !waiting_panels_.empty()) {
    const PanelOpener next = waiting_panels_.front();
    waiting_panels_.erase(waiting_panels_.begin());
    (this->*next)();
  }
  if (Covered()) return CoverBoard();
  Show(GridObject, true);
  Show(CapBucket, true);
  Show(EnvAnimalParent, true);
  Show(GamePlaySCreen, true);
}

}  // namespace matching
