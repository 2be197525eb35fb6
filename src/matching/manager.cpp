#include "matching/manager.h"

#include "analytics/firebase_handler.h"
#include "core/amount.h"
#include "core/keys.h"
#include "engine/engine.h"
#include "matching/colours_in_play.h"
#include "matching/slot_holder.h"

namespace matching {

namespace k = core::keys;

namespace {
// How the endless mode plays the shared path: an empty slot takes the lifted run's top cap, the
// caps land after 0.5 s, feedback shown again starts its time again, and refills stack below.
constexpr play::ModeRules kRules{
    .taps = {.drop_on_empty = true},
    .removal_delay = 0.5f,
    .restart_feedback = true,
    .one_collected_row = false,
    .logs_run_leaving = true,
    .new_caps_below_stack = true,
};
constexpr int kMaxMaterialPref = 23;
// Unlock keys of the power-ups, in power-up order.
constexpr std::array<std::string_view, kPowerUps> kUnlockKeys = {
    k::MatchBomblock, k::MatchDinolock, k::MatchPandalock, k::MatchPenguinlock};
}  // namespace

void Manager::ResetStatics() {
  matchingadsbool = false;
}

Manager::Manager() : play_(*this, *this, kRules, kSlots) {
  expose_operations();
}

void Manager::expose_operations() {
  using Op = void (Manager::*)();
  struct Named {
    const char* name;
    Op op;
  };
  static constexpr Named kPlain[] = {
      {"MaterialAssign", &Manager::MaterialAssign},
      {"Grid1", &Manager::Grid1},
      {"Grid2", &Manager::Grid2},
      {"Grid3", &Manager::Grid3},
      {"Grid4", &Manager::Grid4},
      {"Grid5", &Manager::Grid5},
      {"Grid6", &Manager::Grid6},
      {"Grid7", &Manager::Grid7},
      {"Grid8", &Manager::Grid8},
      {"Grid9", &Manager::Grid9},
      {"Grid10", &Manager::Grid10},
      {"Grid11", &Manager::Grid11},
      {"GridCheckUnlock", &Manager::GridCheckUnlock},
      {"GridFill", &Manager::GridFill},
      {"GridCheck", &Manager::GridCheck},
      {"RefreshGrid", &Manager::RefreshGrid},
      {"GridLayoutUnlock", &Manager::GridLayoutUnlock},
      {"RemoveM", &Manager::RemoveM},
      {"WarningPanelOn", &Manager::WarningPanelOn},
      {"NoBackHome", &Manager::NoBackHome},
      {"BackHome", &Manager::BackHome},
      {"Scoring", &Manager::Scoring},
      {"AdsBreakMatchingOn", &Manager::AdsBreakMatchingOn},
      {"AdsBreakMatchingOff", &Manager::AdsBreakMatchingOff},
      {"AdsRewardOff", &Manager::AdsRewardOff},
      {"SettleBoard", &Manager::SettleBoard},
      {"Deal", &Manager::Deal},
      {"dealpress", &Manager::dealpress},
      {"FillamountCheck", &Manager::FillamountCheck},
      {"GetGiftReward", &Manager::GetGiftReward},
      {"NoThanksReward", &Manager::NoThanksReward},
      {"CollectNewCap", &Manager::CollectNewCap},
      {"CollectPremiumCap", &Manager::CollectPremiumCap},
      {"CloseDealStockPanel", &Manager::CloseDealStockPanel},
      {"CloseWatchVideoBombPanel", &Manager::CloseWatchVideoBombPanel},
      {"BombApply", &Manager::BombApply},
      {"DinoApply", &Manager::DinoApply},
      {"PandaApply", &Manager::PandaApply},
      {"PenguinApply", &Manager::PenguinApply},
      {"bombparticle", &Manager::bombparticle},
      {"Dinoparticle", &Manager::Dinoparticle},
      {"Pandaparticle", &Manager::Pandaparticle},
      {"Penguinparticle", &Manager::Penguinparticle},
      {"BombWatchGive", &Manager::BombWatchGive},
      {"DinoWatchGive", &Manager::DinoWatchGive},
      {"PandaWatchGive", &Manager::PandaWatchGive},
      {"PenguinWatchGive", &Manager::PenguinWatchGive},
      {"BombDealGive", &Manager::BombDealGive},
      {"DinoDealGive", &Manager::DinoDealGive},
      {"PandaDealGive", &Manager::PandaDealGive},
      {"PenguinDealGive", &Manager::PenguinDealGive},
      {"Tutorial_0_Unlock", &Manager::Tutorial_0_Unlock},
      {"Tutorial_1_Unlock", &Manager::Tutorial_1_Unlock},
      {"Tutorial_2_Unlock", &Manager::Tutorial_2_Unlock},
      {"Tutorial_3_Unlock", &Manager::Tutorial_3_Unlock},
      {"Tutorial_4_Unlock", &Manager::Tutorial_4_Unlock},
      {"Tutorial_5_Unlock", &Manager::Tutorial_5_Unlock},
      {"Tutorial_6_Unlock", &Manager::Tutorial_6_Unlock},
  };
  for (const auto& n : kPlain) expose(n.name, [this, op = n.op] { (this->*op)(); });
  expose("OnCLickBottle", [this](int i) { OnCLickBottle(i); });
  // A move sequence for the lifted run; with nothing lifted there is nothing to land.
  expose("MoveDone", [this](int t) {
    if (selectedgrid() >= 0) start_sequence(MoveDone(t, selectedgrid()));
  });
}

// --- Lifecycle ----------------------------------------------------------------------------------

void Manager::awake() {
  CapMaterial.clear();
  // A break left open by an earlier screen is not this screen's to close.
  matchingadsbool = false;
  mediation = ads::FindMediation(engine());
  if (mediation) mediation_life_ = mediation->life();
  if (testing) set_key(k::Mode, modeno);
}

ads::MediationHandler* Manager::Mediation() const {
  return mediation && !mediation_life_.expired() ? mediation : nullptr;
}

bool Manager::Online() const {
  return engine().network().reachability() != engine::Reachability::None;
}

void Manager::on_enable() {
  publish();
  if (auto* m = Mediation(); m && Online()) {
    if (!m->IsSmallBannerReady()) m->LoadSmallBanner();
    m->ShowSmallBanner(ads::BannerPosition::Top);  // or once it arrives
  }
  ShowPrice();
  if (key(k::DealFirstTime) == 0) {
    set_key(k::DealStock, 2);
    set_key(k::DealFirstTime, 1);
    set_key(k::MatchBombDestroy, 1);
  }
  if (key(k::MaterialPref) > kMaxMaterialPref) set_key(k::MaterialPref, kMaxMaterialPref);
  ApplyPowerUpAvailability();
  Event("OpenWorldStart_");
  // The board is set up with the screen's first activation, before the frame that first
  // draws it: no picture of every slot locked, no caps and blank counters.
  if (!set_up_) {
    set_up_ = true;
    SetUp();
  }
}

void Manager::ShowPrice() {
  // Stops at the shorter of the two lists, so a price without a label, or a label without a price,
  // is passed over.
  for (std::size_t i = 0; i < GridUnlockText.size() && i < UnlockPrice.size(); ++i)
    if (GridUnlockText[i]) GridUnlockText[i]->text = core::FormatAmount(UnlockPrice[i]);
}

void Manager::ApplyPowerUpAvailability() {
  for (int h = 0; h < kPowerUps; ++h) {
    // Only a stored 1 counts as unlocked. For the others nothing is hidden here, so they keep the
    // look they already have.
    if (key(kUnlockKeys[h]) != 1) continue;
    if (AnimalDestoryBtnList[h]) Show(&AnimalDestoryBtnList[h]->object(), true);
    Show(AnimalWatchBtnList[h], false);
    Show(EnvAnimalList[h], true);
  }
}

void Manager::SetUp() {
  int pref = key(k::MaterialPref);
  if (pref < kMinColours) set_key(k::MaterialPref, kMinColours);
  int layout = key(k::GridLayout);
  if (layout == 0 || layout == 1) set_key(k::GridLayout, 3);
  // A break that came due and was never closed (the game ended during it) starts the count
  // again, rather than greeting the next visit's first match with an interstitial.
  if (key(k::AdBreak) > kAdBreakAfter) set_key(k::AdBreak, 0);
  for (int s = 0; s < kFirstLocked; ++s)
    if (key(k::SlotIndex[s]) == 0) set_key(k::SlotIndex[s], 1);
  for (int s = 0; s < kSlots; ++s) play_.open(s, SlotOpen(s));
  materialpref = key(k::MaterialPref);
  ShowNextCap();
  MaterialAssign();
  // Drawn as the fillers draw, then given a move and the newest colour: a board dead on arrival
  // spent a deal at once.
  DealBoard();
  Scoring();
  // The bar goes on from where it was left, and what it had opened and not yet been answered
  // (a gift, the new cap) opens again.
  if (NewCoinBar) NewCoinBar->set_fill(StoredBarFill());
  FillamountCheck();
}

// The music starts as its object wakes, after the set-up: a gift or a new cap that the set-up
// opened again keeps it paused, as when the panel first opened.
void Manager::start() {
  const bool panel_up =
      (GiftPanel && GiftPanel->active()) || (UnlockCapPanel && UnlockCapPanel->active());
  if (panel_up && Musicsource) Musicsource->pause();
}

void Manager::on_disable() {
  if (auto* m = Mediation()) m->hideSmallBanner();
}

void Manager::on_destroy() {
  unpublish();
}

// --- Leaving the mode ---------------------------------------------------------------------------

void Manager::WarningPanelOn() {
  if (Covered()) return;
  CoverBoard();
  Show(WarningPanel, true);
}

void Manager::NoBackHome() {
  Show(WarningPanel, false);
  SettleBoard();
}

void Manager::BackHome() {
  Show(GridObject, false);
  Show(LoadingPanel, true);
  Event("OpenWorldBack_");
}

// --- Helpers ------------------------------------------------------------------------------------

int Manager::key(std::string_view name) const {
  return engine().store().get(name);
}
void Manager::set_key(std::string_view name, int v) {
  engine().store().set(name, v);
}

bool Manager::SlotOpen(int slot) const {
  // The range is tested before the key table is indexed, so a selection of -1 simply reads as not
  // open.
  return slot >= 0 && slot < kSlots && key(k::SlotIndex[slot]) == 1;
}

// Null stands for both a slot number out of range and a slot that was never assigned; callers test
// the result.
engine::Object* Manager::SlotObject(int slot) const {
  if (slot < 0 || slot >= kSlots || !Slot[slot]) return nullptr;
  return &Slot[slot]->object();
}

void Manager::SetTapEnabled(int slot, bool on) {
  if (auto* o = SlotObject(slot))
    if (auto* t = o->get<engine::TapTarget>()) t->enabled = on;
}

// Accepts null, so callers can pass scene objects that were not assigned without testing each one.
void Manager::Show(engine::Object* o, bool on) {
  if (o) o->set_active(on);
}

bool Manager::Shown(const engine::Object* o) {
  return o && o->active();
}

void Manager::Flash(engine::Object* o) {
  if (!o) return;
  // Tests the object's own switch rather than active(), so it is restarted even if a parent is
  // hidden.
  if (o->active_self()) o->set_active(false);
  o->set_active(true);
}

bool Manager::Covered(const engine::Object* o) const {
  return FullScreenPanels.covers(o);
}

void Manager::Event(const std::string& name) {
  // Without an analytics handler the event is dropped and play goes on.
  if (auto* fh = analytics::FirebaseHandler::instance) fh->LogEvent(name);
}

void Manager::Log(const std::string& line) {
  engine().log(line);
}

std::vector<engine::SlotReport> Manager::report_slots() const {
  return play_.report_slots();
}

}  // namespace matching
