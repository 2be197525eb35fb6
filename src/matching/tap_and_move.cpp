// Matching play: lifting a run, choosing a target, the flight, the match and its rewards.
#include <algorithm>

#include "board/cap_stack.h"
#include "core/amount.h"
#include "core/counter.h"
#include "core/keys.h"
#include "engine/animation.h"
#include "engine/engine.h"
#include "matching/manager.h"
#include "matching/run_rules.h"
#include "matching/slot_holder.h"

namespace matching {

namespace k = core::keys;

namespace {
constexpr float kMoveSeconds = 0.5f;   // flight before the match is removed
constexpr float kRewardDelay = 0.01f;  // removal to reward
constexpr int kMatchCoins = 100;
constexpr int kAdBreakAfter = 13;      // "AdBreak" above this opens the ad break
constexpr int kMaxStackForTarget = 4;  // a grown stack is not a target
constexpr std::array<float, 4> kFlightSpeed = {20, 15, 10, 5};  // units/s, by lifted cap
// Lift flag k, by the number of caps lifted.
bool* const kLiftFlags[5] = {nullptr, &Manager::slotbool1, &Manager::slotbool2, &Manager::slotbool3,
                             &Manager::slotbool4};
constexpr std::array<const char*, 5> kFlagCleared = {"", "Bool_1_false", "Bool_2_false",
                                                     "Bool_3_false", "Bool_4_false"};
}  // namespace

int Manager::LiftedCount() {
  if (slotbool4) return 4;
  if (slotbool3) return 3;
  if (slotbool2) return 2;
  if (slotbool1) return 1;
  return 0;
}

void Manager::clear_lift_flags() {
  slotbool1 = slotbool2 = slotbool3 = slotbool4 = false;
}

bool Manager::BoardBusy() const {
  return movecap || is_invoking("dealpress") || blast_pending();
}

void Manager::put_back_lift(int slot) {
  int lifted = LiftedCount();
  if (engine::Object* o = SlotObject(slot))
    for (int m = 0; m < lifted; ++m)
      if (auto* cap = board::cap_at(*o, m)) cap->set_position(temppos[m]);
  if (lifted) Log(kFlagCleared[lifted]);
  clear_lift_flags();
}

void Manager::OnCLickBottle(int i) {
  engine::Object* slot = SlotObject(i);
  if (!slot || !SlotOpen(i) || BoardBusy()) return;

  if (selectedgrid == -1) {
    const std::vector<int> stack = StackColours(*slot);
    if (stack.empty()) return;
    selectedgrid = i;
    const Lift rule = LiftRun(stack, *TotalMaterial);
    for (int m = 0; m < rule.k; ++m) {
      engine::Object* cap = board::cap_at(*slot, m);
      temppos[m] = cap->position();
      cap->set_position(Slot[i]->uppos[m]);
    }
    *kLiftFlags[rule.k] = true;
    Log(rule.line);
    if (Click) Click->play();
    return;
  }

  if (i == selectedgrid) {
    Log("MatchSame");
    put_back_lift(i);
    selectedgrid = -1;
    if (Click) Click->play();
    return;
  }

  const int s = selectedgrid;
  engine::Object* source = SlotObject(s);
  const std::vector<int> target = StackColours(*slot);
  const int n = static_cast<int>(target.size());
  const int source_top = board::cap_colour(*source, 0);
  const bool same = TotalMaterial->same(board::cap_colour(*slot, 0), source_top);
  if (n > 0 && !same) {
    Show(Emoji[0], true);
    Show(WrongCap, true);
    return;
  }
  if (n > kMaxStackForTarget) return;
  if (n == 0) {
    // Only the top cap moves over; the rest of the lifted run goes back, so the next selection
    // starts clean.
    engine::Object* top = board::cap_at(*source, 0);
    if (!top) return;
    engine::Vec3 lifted_top = temppos[0];
    top->set_parent(slot, true);
    top->set_position(slot->position() + engine::Vec3{0, EmptyTargetRise, lifted_top.z});
    int lifted = LiftedCount();
    for (int m = 1; m < lifted; ++m)
      if (auto* cap = board::cap_at(*source, m - 1)) cap->set_position(temppos[m]);
    clear_lift_flags();
    selectedgrid = -1;
    return;
  }
  Capmoveindex = i;
  Log(MoveLine(target, *TotalMaterial));
  if (engine::Object* top = board::cap_at(*source, 0)) {
    auto* anim = top->get<engine::Animator>();
    if (!anim) anim = &top->add<engine::Animator>();
    anim->play("CapMoveAni");
  }
  movecap = true;
  Show(Emoji[3], true);
  Show(Nice, true);
  start_sequence(MoveDone(i, s));
}

void Manager::update(float dt) {
  if (!movecap) return;
  engine::Object* source = SlotObject(selectedgrid);
  engine::Object* target = SlotObject(Capmoveindex);
  if (!source || !target) return;
  engine::Object* goal = board::cap_at(*target, 0);
  if (!goal) return;
  int lifted = LiftedCount();
  for (int m = 0; m < lifted; ++m)
    if (auto* cap = board::cap_at(*source, m))
      cap->set_position(
          engine::move_towards(cap->position(), goal->position(), dt * kFlightSpeed[m]));
}

engine::Sequence Manager::MoveDone(int FirstIndex, int Selectedidex) {
  const int t = FirstIndex, s = Selectedidex;
  co_await engine::wait_seconds(kMoveSeconds);

  movecap = false;
  selectedgrid = -1;
  engine::Object* target = SlotObject(t);
  engine::Object* source = SlotObject(s);
  if (!target || !source) co_return;
  const std::vector<int> c = StackColours(*target);
  if (auto rule = RemovalRun(c, board::cap_colour(*source, 0), *TotalMaterial)) {
    Show(CoinReward, true);
    Show(Combo, true);
    if (ComboText) ComboText->text = rule->combo;
    if (engine::Object* row = CapBucketSeries[t]) {
      for (int p = 0; p < kCapsPerRow; ++p) {
        engine::Object* pic = row->child(p);
        if (!pic) continue;
        pic->set_active(p < rule->m);
        if (p < rule->m) {
          pic->visual.colour_index = c[0];
          if (TotalMaterial->valid(c[0])) pic->visual.colour = TotalMaterial->at(c[0]).rgb;
        }
      }
      if (CapBucket)
        if (auto* anim = CapBucket->get<engine::Animator>()) anim->play("Bucket");
      Show(row, true);
    }
    for (int m = 0; m < rule->m; ++m)
      if (auto* cap = board::cap_at(*target, m)) board::remove_cap(*cap);
    int lifted = LiftedCount();
    for (int m = 0; m < lifted; ++m)
      if (auto* cap = board::cap_at(*source, m)) board::remove_cap(*cap);
    if (lifted) Log(kFlagCleared[lifted]);
    clear_lift_flags();
    Log(rule->line);
  } else {
    // The target changed while the caps flew: they go back where they stood.
    put_back_lift(s);
  }

  co_await engine::wait_seconds(kRewardDelay);

  if (MatchCoinParticle && SlotUpPos[t]) {
    MatchCoinParticle->set_position(SlotUpPos[t]->position());
    MatchCoinParticle->rotation = SlotUpPos[t]->rotation;
    MatchCoinParticle->set_active(true);
  }
  auto& store = engine().store();
  core::ChangeCounter(store, k::Coin, kMatchCoins);
  core::ChangeCounter(store, k::MatchCap, 1);
  core::ChangeCounter(store, k::AdBreak, 1);
  if (key(k::AdBreak) > kAdBreakAfter) {
    matchingadsbool = true;
    AdsBreakMatchingOn();
  }
  int level = key(k::LevelIndex);
  if (NewCoinBar && level >= 0 && level < static_cast<int>(MatchPoints.size()))
    NewCoinBar->set_fill(NewCoinBar->fill() + MatchPoints[level]);
  Scoring();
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
}

void Manager::Scoring() {
  set_key(k::DealStock, 5);
  const int coin = key(k::Coin);
  auto set = [](engine::Label* l, int v) {
    if (l) l->text = core::WholeNumber(v);
  };
  set(CoinText, coin);
  set(CoinGiftText, coin);
  set(DimondGiftText, key(k::Diamond));
  set(DimondText, key(k::Diamond));
  set(MatchText, key(k::MatchCap));
  current = static_cast<float>(coin);
  set(DealStockText, key(k::DealStock));
  static constexpr std::array<std::string_view, kPowerUps> kCharges = {
      k::MatchBombDestroy, k::MatchDinoDestroy, k::MatchPandaDestroy, k::MatchPenguinDestroy};
  for (int h = 0; h < kPowerUps; ++h) set(AnimalText[h], key(kCharges[h]));
  if (CoinText) CoinText->text = core::FormatAmount(coin);
}

bool Manager::ad_break_runner_present() const {
  if (!AdsBreakMatching) return false;
  const auto& comps = AdsBreakMatching->components();
  return std::any_of(comps.begin(), comps.end(),
                     [](const auto& c) { return c->type_name() == "InterstitialMatching"; });
}

void Manager::AdsBreakMatchingOn() {
  Show(GridObject, false);
  Show(CapBucket, false);
  Show(EnvAnimalParent, false);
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
  Show(GridObject, true);
  Show(CapBucket, true);
  Show(EnvAnimalParent, true);
  Show(AdsBreakMatching, false);
}

void Manager::AdsRewardOff() {
  Show(GridObject, true);
  Show(CapBucket, true);
}

}  // namespace matching
