// The matching board: the colour list in play, the slot fillers and the refills.
#include <algorithm>
#include <array>

#include "core/keys.h"
#include "engine/engine.h"
#include "matching/manager.h"
#include "matching/slot_holder.h"

namespace matching {

namespace k = core::keys;

namespace {
constexpr int kAllColours = 23;       // "MaterialPref" 23: the all-colours board
constexpr int kAllColoursDraws = 10;  // colours drawn for it
constexpr int kAllColoursRange = 22;  // drawn from entries 0..21
// Lock covers hidden by a filler: covers 1 and 2 always, cover 3 on slots 4..10.
constexpr int kCoversOpenSlot = 2;
constexpr int kCoversLockedSlot = 3;
}  // namespace

void Manager::MaterialAssign() {
  materialpref = key(k::MaterialPref);
  auto& rnd = engine().random();
  if (materialpref == kAllColours) {
    for (int i = 0; i < kAllColoursDraws; ++i) {
      int colour = rnd.range(0, kAllColoursRange);
      std::erase(CapMaterial, colour);
      CapMaterial.push_back(colour);
    }
  } else if (materialpref <= kAllColours - 1) {
    Log("M:-" + std::to_string(materialpref));
    for (int i = 0; i < materialpref + 1; ++i) {
      int r = rnd.range(0, materialpref);
      Log("Random:-" + std::to_string(r));
      CapMaterial.push_back(r);
    }
  }
  // The colour collected last is always in play, and never alone: drawn at random it was
  // missing from one board in four, a fresh install could draw one colour four times, and the
  // last colour of all was never drawn, so a player who won it never saw it.
  const int newest = NewestColour();
  if (newest < 0 || CapMaterial.empty()) return;
  if (std::ranges::count(CapMaterial, newest) == 0) {
    if (materialpref == kAllColours) {
      if (static_cast<int>(CapMaterial.size()) >= kAllColoursDraws)
        CapMaterial.erase(CapMaterial.begin());
      CapMaterial.push_back(newest);
    } else {
      CapMaterial.back() = newest;
    }
  }
  if (std::ranges::count(CapMaterial, newest) == static_cast<int>(CapMaterial.size()) &&
      CapMaterial.size() > 1)
    CapMaterial.front() = newest > 0 ? newest - 1 : newest + 1;
}

int Manager::NewestColour() const {
  if (materialpref == kAllColours) return kAllColours - 1;
  return materialpref >= 1 && materialpref < kAllColours ? materialpref - 1 : -1;
}

// A filler tops the slot up to `NoofCaps`, never past four caps: a slot that still holds caps
// keeps them and takes only what fits below them.
void Manager::FillSlot(int slot) {
  engine::Object* o = SlotObject(slot);
  // An empty colour list (a corrupted colour count) leaves the slot empty rather than reading
  // past the list.
  if (!SlotOpen(slot) || NoofCaps <= 0 || !o || CapMaterial.empty() || !TotalMaterial) return;
  // A refill follows every match that empties a slot: its colours need no heap.
  std::array<int, board::kMaxStack> colours{};
  const int n = board::refill_room(Model().slots[static_cast<std::size_t>(slot)], NoofCaps);
  for (int j = 0; j < n; ++j) colours[static_cast<std::size_t>(j)] = DrawColour();
  FillWith(slot, std::span<const int>(colours.data(), static_cast<std::size_t>(n)));
}

int Manager::DrawColour() {
  return CapMaterial[engine().random().range(0, static_cast<int>(CapMaterial.size()))];
}

void Manager::FillWith(int slot, std::span<const int> colours) {
  if (!SlotObject(slot) || !TotalMaterial) return;
  play_.refill(slot, colours);
  int covers = slot >= kFirstLocked ? kCoversLockedSlot : kCoversOpenSlot;
  if (SlotLayout[slot])
    for (int c = 0; c < covers; ++c) Show(SlotLayout[slot]->child(c), false);
  // A slot the buying prompt holds stays closed to taps through a deal or a refill, as long as
  // the prompt stays up.
  SetTapEnabled(slot, slot >= prompt_holds_);
}

// A new board, on entry and for the deal: every open slot drawn afresh, in slot order as the
// fillers draw, with a move on it, so that a board is never dead on arrival and a reshuffle is
// always a way out of one without, and with the newest colour and more than one colour in it.
void Manager::DealBoard() {
  if (NoofCaps <= 0 || CapMaterial.empty() || !TotalMaterial) return;
  board::Board fresh;
  for (int s = 0; s < kSlots; ++s) {
    board::Slot slot{{}, SlotOpen(s) && SlotObject(s)};
    const int n = board::refill_room(slot, NoofCaps);
    for (int j = 0; j < n; ++j) slot.caps.push_back(DrawColour());
    fresh.slots.push_back(std::move(slot));
  }
  fresh = board::ensure_colours(std::move(fresh), NewestColour(), CapMaterial,
                                TotalMaterial->matcher());
  fresh = board::ensure_move(std::move(fresh), TotalMaterial->matcher());
  for (int s = 0; s < kSlots; ++s)
    if (fresh.slots[s].open) FillWith(s, fresh.slots[s].caps);
}

engine::Vec3 Manager::cap_start(int i) const {
  return i >= 0 && i < kSlots ? StartPos_G[i] : engine::Vec3{};
}

const board::ColourTable& Manager::colour_table() const {
  static const board::ColourTable none{std::vector<board::CapColourEntry>{}};
  return TotalMaterial ? *TotalMaterial : none;
}

engine::Object* Manager::collected_row(int i) const {
  return i >= 0 && i < kSlots ? CapBucketSeries[i] : nullptr;
}

engine::Object* Manager::effect_anchor(int i) const {
  return i >= 0 && i < kSlots ? SlotUpPos[i] : nullptr;
}

play::PlayScene Manager::play_scene() const {
  return {.click = Click ? &Click->object() : nullptr,
          .wrong_emoji = Emoji[0],
          .wrong_text = WrongCap,
          .good_emoji = Emoji[3],
          .good_text = Nice,
          .combo = Combo,
          .combo_text = ComboText ? &ComboText->object() : nullptr,
          .bucket = CapBucket,
          .coin_effect = MatchCoinParticle};
}

void Manager::GridCheckUnlock() {
  Grid1();
  Grid2();
  Grid3();
  Grid4();
  Grid5();
  Grid6();
  Grid7();
  Grid8();
  Grid9();
  Grid10();
  Grid11();
}

void Manager::GridFill() {
  // Each slot is judged before any is filled, as a list made first would: filling one slot
  // changes no other.
  for (int s = 0; s < kSlots; ++s)
    if (board::needs_refill(Model(), s)) FillSlot(s);
}

// With slots 0..3 all empty every open slot is topped up; the fillers add nothing to a slot that
// is full already.
void Manager::GridCheck() {
  if (board::all_empty(Model(), 0, kFirstLocked)) GridCheckUnlock();
}

// Every lifted cap goes with the board, so nothing stays lifted for the next selection.
void Manager::RefreshGrid() {
  play_.clear_all();
}

void Manager::GridLayoutUnlock() {
  int last = std::min(key(k::GridLayout), kSlots - 1);
  for (int s = 0; s <= last; ++s) {
    if (SlotLayout[s])
      for (int c = 0; c < kCoversOpenSlot; ++c) Show(SlotLayout[s]->child(c), false);
    SetTapEnabled(s, true);
  }
}

void Manager::RemoveM() {
  std::size_t a = 0;
  while (CapMaterial.size() >= a && !CapMaterial.empty()) {
    CapMaterial.pop_back();
    Log("M:-" + std::to_string(a));
    ++a;
  }
}

}  // namespace matching
