// The board of the sorting screen: the colour list, the slot fillers and the tap-target
// switches that levels, moves, unlocking and power-ups share.
#include <algorithm>

#include "ads/mediation_handler.h"
#include "analytics/firebase_handler.h"
#include "core/amount.h"
#include "core/keys.h"
#include "engine/engine.h"
#include "engine/widgets.h"
#include "play/host_ops.h"
#include "sorting/colour_list.h"
#include "sorting/grid_holder.h"
#include "sorting/power_up_table.h"
#include "sorting/sorting_manager.h"

namespace sorting {

namespace {
// The level-0 pattern of slots 1 and 2: top two caps colour 1, the rest colour 0.
constexpr std::array<int, 4> kFirstLevelPattern = {1, 1, 0, 0};

// How the sorting mode plays the shared path: an empty slot is a wrong target, the caps land
// after 0.2 s, and the collection display shows one slot's run at a time.
constexpr play::ModeRules kRules{
    .taps = {.drop_on_empty = false},
    .removal_delay = 0.2f,
    .restart_feedback = false,
    .one_collected_row = true,
    .logs_run_leaving = false,
    .new_caps_below_stack = false,
};
}  // namespace

SortingManager::SortingManager() : play_(*this, *this, kRules, kSlotCount) {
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
  boolFiller = false;
  boolbombclick = booldinoclick = boolpandaclick = boolpenguinclick = false;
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
  return play_.cap_count(s);
}

int SortingManager::CapColourAt(int s, int k) const {
  return play_.cap_colour(s, k);
}

engine::Object* SortingManager::slot_object(int i) const {
  return i >= 0 && i < kSlotCount ? Slot[i] : nullptr;
}

engine::Vec3 SortingManager::cap_start(int i) const {
  return i >= 0 && i < kSlotCount ? StartPos_G[i] : engine::Vec3{};
}

engine::Object* SortingManager::collected_row(int i) const {
  return i >= 0 && i < kSlotCount ? CapBucketSeries[i] : nullptr;
}

engine::Object* SortingManager::effect_anchor(int i) const {
  return i >= 0 && i < kSlotCount ? SlotUpPos[i] : nullptr;
}

play::PlayScene SortingManager::play_scene() const {
  return {.click = Click,
          .wrong_emoji = Emoji[0],
          .wrong_text = WrongCap,
          .good_emoji = Emoji[3],
          .good_text = Nice,
          .combo = Combo,
          .combo_text = ComboText,
          .bucket = CapBucket,
          .coin_effect = MatchCoinParticle};
}

void SortingManager::log(const std::string& line) {
  engine().log(line);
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
  play_.stack_below(s, colours);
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
  for (int s : board::refill_slots(play_.board())) SlotFiller(s);
}

void SortingManager::slotcheck() {
  for (int s = 0; s < kSlotCount; ++s)
    if (SlotOpen(s)) board::set_tappable(Slot[s], true);
}

void SortingManager::slotcheckfalse() {
  for (int s = 0; s < kSlotCount; ++s)
    if (SlotOpen(s)) board::set_tappable(Slot[s], false);
}

// Markers go only where a power-up has something to clear: on an empty slot it would be spent
// on nothing.
void SortingManager::slotlayoutcheck() {
  for (int s = 0; s < kSlotCount; ++s)
    if (SlotOpen(s) && CapCount(s) > 0) {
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
  return play_.report_slots();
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
