// The board of the sorting screen: the colour list, the slot fillers and the tap-target
// switches that levels, moves, unlocking and power-ups share.
#include <algorithm>

#include "ads/mediation_handler.h"
#include "analytics/firebase_handler.h"
#include "board/cap_stack.h"
#include "board/host_ops.h"
#include "board/scene_mirror.h"
#include "core/amount.h"
#include "core/keys.h"
#include "engine/animation.h"
#include "engine/engine.h"
#include "engine/widgets.h"
#include "sorting/colour_list.h"
#include "sorting/grid_holder.h"
#include "sorting/power_up_table.h"
#include "sorting/sorting_manager.h"

namespace sorting {

namespace {
// The level-0 pattern of slots 1 and 2: top two caps colour 1, the rest colour 0.
constexpr std::array<int, 4> kFirstLevelPattern = {1, 1, 0, 0};
}  // namespace

SortingManager::SortingManager() {
  expose_board();
  expose_levels();
  expose_tap_and_move();
  expose_power_ups();
  expose_progress();
  expose_gifts();
}

std::string LevelOpName(int level) {
  return "Level" + std::to_string(level);
}

void SortingManager::ResetStaticFlags() {
  slotbool1 = slotbool2 = slotbool3 = slotbool4 = false;
  movecap = boolFiller = false;
  boolbombclick = booldinoclick = boolpandaclick = boolpenguinclick = false;
  matchingadsbool = freecapbool = false;
}

board::LiftFlags SortingManager::Flags() {
  return {slotbool1, slotbool2, slotbool3, slotbool4};
}
int SortingManager::LiftedCount() {
  return Flags().count();
}
void SortingManager::SetLiftFlag(int k) {
  Flags().set(k);
}
void SortingManager::ClearLiftFlag(int k) {
  Flags().clear(k);
}

int SortingManager::Key(std::string_view k) const {
  return engine().store().get(k);
}
void SortingManager::SetKey(std::string_view k, int v) {
  engine().store().set(k, v);
}

void SortingManager::LogEvent(const std::string& name) {
  if (auto* fh = analytics::FirebaseHandler::instance) fh->LogEvent(name);
}

bool SortingManager::SlotOpen(int s) const {
  return s >= 0 && s < kSlotCount && Key(core::keys::SlotSortingIndex[s]) == 1;
}

int SortingManager::CapCount(int s) const {
  return s >= 0 && s < kSlotCount && Slot[s] ? board::cap_count(*Slot[s]) : 0;
}

int SortingManager::CapColourAt(int s, int k) const {
  return s >= 0 && s < kSlotCount && Slot[s] ? board::cap_colour(*Slot[s], k) : -1;
}

std::vector<int> SortingManager::StackColours(int s) const {
  std::vector<int> out;
  for (int k = 0; k < CapCount(s); ++k) out.push_back(CapColourAt(s, k));
  return out;
}

board::Board SortingManager::Model() const {
  board::Board b;
  for (int s = 0; s < kSlotCount; ++s) b.slots.push_back(board::read_slot(Slot[s], SlotOpen(s)));
  b.lifted = selectedgrid;
  b.lifted_count = LiftedCount();
  return b;
}

void SortingManager::MaterialAssign() {
  materialpref = Key(core::keys::SortingMaterialPref);
  AddColourRun(CapMaterial, materialpref, static_cast<int>(TotalMaterial.size()),
               engine().random());
}

// Colour k of a level is entry k of the colour list. A list too short for the level (a player
// who skipped the gift that adds the colour) is served the colour table's own entry k, which is
// what the list would hold, so the level's board stays as designed.
int SortingManager::ServeColour(int list_entry) const {
  if (list_entry >= 0 && list_entry < static_cast<int>(CapMaterial.size()))
    return CapMaterial[static_cast<std::size_t>(list_entry)];
  return TotalMaterial.valid(list_entry) ? list_entry : -1;
}

int SortingManager::RandomColour() {
  if (CapMaterial.empty()) return -1;
  int r = engine().random().range(0, static_cast<int>(CapMaterial.size()));
  return CapMaterial[static_cast<std::size_t>(r)];
}

// The slot-filling rule: NoofCaps caps below whatever the slot holds, the top one at the slot's
// start position; the covers go and the slot accepts taps. `gate` is the slot whose key opens it.
void SortingManager::FillSlot(int s, const std::array<int, 4>* fixed, int gate) {
  if (s < 0 || s >= kSlotCount || !Slot[s] || !SlotOpen(gate) || NoofCaps <= 0) return;
  std::vector<int> colours;
  for (int j = 0; j < NoofCaps; ++j) {
    int colour =
        fixed ? (j < 4 ? ServeColour((*fixed)[static_cast<std::size_t>(j)]) : -1) : RandomColour();
    if (colour < 0) break;  // nothing to serve: the slot keeps the caps it got
    colours.push_back(colour);
  }
  if (colours.empty()) return;
  // Caps carry an animator for the lift-off of a move.
  for (engine::Object* cap :
       board::mirror_refill(*Slot[s], colours, StartPos_G[s], CapDistance.y, TotalMaterial))
    cap->add<engine::Animator>();
  // Slots 0..3 keep their target marker; the others lose it with their covers.
  int last_cover = s <= 3 ? 2 : 3;
  for (int c = 1; c <= last_cover; ++c) board::hide(board::child(SlotLayout[s], c));
  board::set_tappable(Slot[s], true);
}

void SortingManager::SlotFiller(int s) {
  if (s == 0) {
    if (SlotOpen(0)) {
      board::hide(board::child(SlotLayout[0], 1));
      board::hide(board::child(SlotLayout[0], 2));
    }
  } else if (s == 1 || s == 2) {
    if (LevelIndex == 0) FillSlot(s, &kFirstLevelPattern, s);
  } else if (s != 4) {  // slot 4 has no filler
    FillSlot(s, nullptr, s);
  }
}

void SortingManager::GridFill() {
  for (int s : board::refill_slots(Model())) SlotFiller(s);
}

void SortingManager::slotcheck() {
  for (int s = 0; s < kSlotCount; ++s)
    if (SlotOpen(s)) board::set_tappable(Slot[s], true);
}

void SortingManager::slotcheckfalse() {
  for (int s = 0; s < kSlotCount; ++s)
    if (SlotOpen(s)) board::set_tappable(Slot[s], false);
}

void SortingManager::slotlayoutcheck() {
  for (int s = 0; s < kSlotCount; ++s)
    if (SlotOpen(s)) {
      engine::Object* marker = board::child(SlotLayout[s], 3);
      board::show(marker);
      board::set_tappable(marker, true);
    }
}

void SortingManager::GridLayoutUnlock() {
  for (int i = 0; i <= Key(core::keys::GridLayout) && i < kSlotCount; ++i) {
    board::hide(board::child(SlotLayout[i], 1));
    board::hide(board::child(SlotLayout[i], 2));
    board::set_tappable(Slot[i], true);
  }
}

void SortingManager::LevelCall(int caseno) {
  static constexpr std::array<std::pair<int, int>, 4> kCases = {
      {{1, 1}, {4, 4}, {5, 16}, {13, 13}}};
  for (auto [c, level] : kCases)
    if (c == caseno) Level(level);
}

void SortingManager::Scoring() {
  std::string coins = core::FormatAmount(Key(core::keys::Coin));
  std::string diamonds = core::WholeNumber(Key(core::keys::Diamond));
  board::set_text(CoinText, coins);
  board::set_text(CoinTextComp, coins);
  board::set_text(DimondText, diamonds);
  board::set_text(DiamondTextComp, diamonds);
  for (int h = 0; h < kPowerUpCount; ++h)
    board::set_text(AnimalNoText[h], core::WholeNumber(Key(kPowerUps[h].count_key)));
}

std::vector<engine::SlotReport> SortingManager::report_slots() const {
  std::vector<engine::SlotReport> out;
  for (int s = 0; s < kSlotCount; ++s) {
    engine::SlotReport r;
    r.index = s;
    r.open = SlotOpen(s);
    r.tappable = board::tappable(Slot[s]);
    if (Slot[s])
      for (auto* cap : Slot[s]->children())
        if (!cap->destroying())
          if (auto* c = cap->get<board::Cap>()) r.caps.push_back(c->colour);
    out.push_back(std::move(r));
  }
  return out;
}

void SortingManager::expose_board() {
  expose("MaterialAssign", [this] { MaterialAssign(); });
  for (int s = 0; s < kSlotCount; ++s)
    expose("Slot" + std::to_string(s), [this, s] { SlotFiller(s); });
  expose("GridFill", [this] { GridFill(); });
  expose("slotcheck", [this] { slotcheck(); });
  expose("slotcheckfalse", [this] { slotcheckfalse(); });
  expose("slotlayoutcheck", [this] { slotlayoutcheck(); });
  expose("GridLayoutUnlock", [this] { GridLayoutUnlock(); });
  expose("LevelCall", [this](int c) { LevelCall(c); });
  expose("Scoring", [this] { Scoring(); });
}

// Creation of the controller: the ad facade is looked up once.
void SortingManager::awake() {
  mediation.find(engine());
  engine().log("Slot" + std::to_string(Key(core::keys::SlotSortingIndex[4])));
  ClearBoardFlagsOnBuild();
}

}  // namespace sorting
