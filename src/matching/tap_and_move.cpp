// Matching play: lifting a run, choosing a target, the flight, the match and its rewards.
#include <algorithm>

#include "board/board_model.h"
#include "board/cap_stack.h"
#include "board/run_lines.h"
#include "board/scene_mirror.h"
#include "core/amount.h"
#include "core/counter.h"
#include "core/keys.h"
#include "engine/animation.h"
#include "engine/engine.h"
#include "matching/manager.h"
#include "matching/slot_holder.h"

namespace matching {

namespace k = core::keys;

namespace {
constexpr float kMoveSeconds = 0.5f;   // flight before the match is removed
constexpr float kRewardDelay = 0.01f;  // removal to reward
constexpr int kMatchCoins = 100;
}  // namespace

// clear_lift_flags and LiftRun change the four members through the object returned here, so it has
// to refer to them, not hold copies.
board::LiftFlags Manager::Flags() {
  return {slotbool1, slotbool2, slotbool3, slotbool4};
}

int Manager::LiftedCount() {
  return Flags().count();
}

void Manager::clear_lift_flags() {
  Flags().clear_all();
}

// True while caps fly, a deal is scheduled or a blast is pending. OnCLickBottle refuses taps then,
// because the slots' caps are about to change under the selection.
bool Manager::BoardBusy() const {
  return movecap || is_invoking("dealpress") || blast_pending();
}

// The count comes from the flags, so it is read before they are cleared. temppos must still hold
// the positions LiftRun saved for this slot.
void Manager::put_back_lift(int slot) {
  int lifted = LiftedCount();
  board::put_back_caps(SlotObject(slot), lifted, temppos);
  if (lifted) Log(board::put_back_line(lifted));
  clear_lift_flags();
}

void Manager::OnCLickBottle(int i) {
  engine::Object* slot = SlotObject(i);
  if (!slot || !SlotOpen(i) || BoardBusy() || Covered()) return;
  // One snapshot serves both the decision and the handler it leads to, so they judge the same
  // board.
  const board::Board now = Model();
  switch (board::tap(now, i)) {
    case board::Tap::Ignored:
      return;
    case board::Tap::Lift:
      return LiftRun(now, i);
    case board::Tap::PutBack:
      Log("MatchSame");
      put_back_lift(i);
      selectedgrid = board::put_back(now).lifted;
      if (Click) Click->play();
      return;
    case board::Tap::Drop:
      return ChooseTarget(now, i);
  }
}

// The rules work out the lift on the model first; the scene then follows. Each of the top k caps
// goes to its waiting place, and the flags record k for the later drop, flight or put-back.
void Manager::LiftRun(const board::Board& now, int i) {
  const board::Board after = board::lift(now, i, TotalMaterial->matcher());
  engine::Object* slot = SlotObject(i);
  selectedgrid = after.lifted;
  const int k = after.lifted_count;
  for (int m = 0; m < k; ++m) {
    engine::Object* cap = board::cap_at(*slot, m);
    // Saved before the cap is raised: put_back_lift and DropOnEmpty need the resting place, not
    // the raised one.
    temppos[m] = cap->position();
    cap->set_position(Slot[i]->uppos[m]);
  }
  Flags().set(k);
  Log(board::lift_line(static_cast<int>(now.slots[i].caps.size()), k));
  if (Click) Click->play();
}

// A refused target, of another colour or too full, leaves the selection and the raised caps as
// they are, so the player can tap a different slot.
void Manager::ChooseTarget(const board::Board& now, int i) {
  const int s = now.lifted;
  switch (board::drop(now, i, TotalMaterial->matcher())) {
    case board::Drop::OtherColour:
      Flash(Emoji[0]);
      Flash(WrongCap);
      return;
    case board::Drop::Overfull:
      return;
    case board::Drop::Empty:
      return DropOnEmpty(now, i);
    case board::Drop::Accepted:
      break;
  }
  Capmoveindex = i;
  // Used only for the log line here; MoveDone works the match out again after the flight.
  const board::Match m = board::match(now, i, TotalMaterial->matcher());
  Log(board::move_line(m.target_size, m.removed));
  if (engine::Object* top = board::cap_at(*SlotObject(s), 0)) {
    auto* anim = top->get<engine::Animator>();
    if (!anim) anim = &top->add<engine::Animator>();
    anim->play("CapMoveAni");
  }
  // From here update flies the caps and BoardBusy blocks taps, until MoveDone clears the flag.
  // Capmoveindex is already set, since update reads it.
  movecap = true;
  Flash(Emoji[3]);
  Flash(Nice);
  start_sequence(MoveDone(i, s));
}

// Only the top cap moves over; the rest of the lifted run goes back, so the next selection starts
// clean.
void Manager::DropOnEmpty(const board::Board& now, int i) {
  engine::Object* source = SlotObject(now.lifted);
  engine::Object* slot = SlotObject(i);
  engine::Object* top = source ? board::cap_at(*source, 0) : nullptr;
  if (!top) return;
  const board::Board after = board::drop_on_empty(now, i);
  engine::Vec3 lifted_top = temppos[0];
  top->set_parent(slot, true);
  top->set_position(slot->position() + engine::Vec3{0, EmptyTargetRise, lifted_top.z});
  // What stays of the run has moved up one place in the source.
  const int lifted = LiftedCount();
  // With three caps lifted, the two that stay are now at places 0 and 1 and go to temppos[1] and
  // temppos[2], where they rested before the lift.
  for (int m = 1; m < lifted; ++m)
    if (auto* cap = board::cap_at(*source, m - 1)) cap->set_position(temppos[m]);
  clear_lift_flags();
  selectedgrid = after.lifted;
}

// The flight takes its cap count from the lift flags and its source from selectedgrid, so both
// must stay untouched while movecap is set.
void Manager::update(float dt) {
  if (!movecap) return;
  board::fly_lifted(SlotObject(selectedgrid), SlotObject(Capmoveindex), LiftedCount(), dt);
}

// Finishes a move after the flight: removes the match, then pays the reward and refreshes the
// screen. Both slots arrive as parameters because selectedgrid is cleared on the way.
engine::Sequence Manager::MoveDone(int FirstIndex, int Selectedidex) {
  const int t = FirstIndex, s = Selectedidex;
  co_await engine::wait_seconds(kMoveSeconds);

  movecap = false;
  selectedgrid = -1;
  engine::Object* target = SlotObject(t);
  engine::Object* source = SlotObject(s);
  if (!target || !source) co_return;
  // The board is read afresh because it may differ from the one the move began with. The source is
  // named by hand, as selectedgrid has just been reset.
  board::Board now = Model();
  now.lifted = s;
  const board::Match m = board::match(now, t, TotalMaterial->matcher());
  if (m.applies()) {
    Flash(CoinReward);
    Flash(Combo);
    if (ComboText) ComboText->text = board::combo_text(m.removed);
    if (engine::Object* row = CapBucketSeries[t]) {
      board::show_collected_run(row, m.removed, m.colour, *TotalMaterial);
      if (CapBucket)
        if (auto* anim = CapBucket->get<engine::Animator>()) anim->play("Bucket");
      Show(row, true);
    }
    board::mirror_match(source, target, m);
    if (now.lifted_count) Log(board::put_back_line(now.lifted_count));
    clear_lift_flags();
    Log(board::removal_line(m.target_size, m.removed));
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
  // The limit is 13, so counting from 0 the fourteenth match opens the break.
  if (key(k::AdBreak) > kAdBreakAfter) {
    // Set before the call, because AdsBreakMatchingOn reads it to decide whether to restart the
    // counter.
    matchingadsbool = true;
    AdsBreakMatchingOn();
  }
  AddMatchToBar();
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

// Rewrites the labels from the store, so callers change the counters first. Labels that are not
// wired are skipped. The deal stock is set back to 5 on every call.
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
  // Replaces the plain number set above: this label ends with the formatted amount, while
  // CoinGiftText keeps the whole number.
  if (CoinText) CoinText->text = core::FormatAmount(coin);
}

// The runner is recognised by its type name alone, so renaming that component would make every
// break close at once.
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
      // Without a runner the counter restarts here; otherwise it would stay above the limit and
      // the next match would open the break again.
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

// Unlike AdsBreakMatchingOff, this leaves the animals' parent and the break panel as they are.
void Manager::AdsRewardOff() {
  Show(GridObject, true);
  Show(CapBucket, true);
}

}  // namespace matching
