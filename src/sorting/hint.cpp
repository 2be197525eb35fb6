#include "sorting/hint.h"

#include "engine/object.h"
#include "play/host_ops.h"
#include "sorting/hint_choice.h"
#include "sorting/level_table.h"
#include "sorting/sorting_manager.h"

namespace sorting {

namespace {

// What a level whose board is still to come waits for, when the player can do it now.
TaughtAction taught_action(const SortingManager& m) {
  if (m.board_built || !valid_level(m.LevelIndex)) return {};
  const LevelRow& row = level_row(m.LevelIndex);
  const int slot = start_arg(row, StartAction::UnlockButton);
  if (row.built_by == BuiltBy::SlotUnlock && slot >= 0 && !m.SlotOpen(slot) &&
      board::tappable(board::child(m.SlotLayout[slot], 2)))
    return {HintKind::Buy, slot};
  const int gift = start_arg(row, StartAction::ShowGift);
  if (row.built_by == BuiltBy::Gift && gift >= 0 && board::shown(m.CapGiftList[gift]))
    return {HintKind::OpenGift, gift};
  const int power_up = start_arg(row, StartAction::PowerUpStock);
  if (row.built_by == BuiltBy::PowerUp && power_up >= 0 && board::usable(m.AnimalBtn[power_up]))
    return {HintKind::UsePowerUp, power_up};
  return {};
}

// The highlight's halo reaches this far past the box it frames, and its word stands this far
// above the box's top edge.
constexpr float kGlowMargin = 0.5f;
constexpr float kPillOverBox = 0.4f;

struct Words {
  const char* from;
  const char* to;
};

Words words_of(HintKind k) {
  switch (k) {
    case HintKind::Move:
      return {"Lift", "Drop"};
    case HintKind::PutBack:
      return {"Put back", ""};
    case HintKind::ClearSlot:
      return {"Clear", ""};
    case HintKind::Buy:
      return {"Buy", ""};
    case HintKind::OpenGift:
      return {"Open", ""};
    case HintKind::UsePowerUp:
      return {"Use", ""};
    case HintKind::NoMove:
      break;
  }
  return {"", ""};
}

}  // namespace

HintSituation SituationNow(const SortingManager& m) {
  HintSituation s;
  for (const auto& slot : m.report_slots()) {
    s.stacks.push_back(slot.open ? slot.caps : std::vector<int>{});
    s.tappable.push_back(slot.open && slot.tappable);
  }
  s.lifted = m.selectedgrid();
  for (int h = 0; h < kPowerUpCount; ++h) s.armed = s.armed || SortingManager::ArmedFlag(h);
  s.taught = taught_action(m);
  return s;
}

SortingHint::SortingHint() {
  expose("ShowHint", [this] { ShowHint(); });
}

std::vector<std::vector<int>> SortingHint::BoardNow(const SortingManager& m) {
  std::vector<std::vector<int>> now;
  for (const auto& slot : m.report_slots())
    now.push_back(slot.open ? slot.caps : std::vector<int>{});
  now.push_back({m.selectedgrid()});
  return now;
}

void SortingHint::ShowHint() {
  SortingManager* m = SortingManager::ins;
  // While a move flies the board is about to change; the hint waits for it.
  if (!m || m->movecap() || m->Covered()) return;
  const Hint hint = choose_hint(SituationNow(*m));
  for (auto* o : {HintFrom, HintTo})
    if (o) o->set_active(false);
  if (hint.kind == HintKind::NoMove) {
    if (NoMove) NoMove->set_active(true);
    return;
  }
  engine::Object* from = nullptr;
  // The box the highlight frames: a slot's for a slot or its padlock, else the gift's or the
  // power-up button's own, so the word stands just above what it names.
  engine::Object* box = hint.from >= 0 && hint.from < kSlotCount ? m->Slot[hint.from] : nullptr;
  switch (hint.kind) {
    case HintKind::Buy:
      from = board::child(m->SlotLayout[hint.from], 2);
      break;
    case HintKind::OpenGift:
      from = box = m->CapGiftList[hint.from];
      break;
    case HintKind::UsePowerUp:
      from = box = m->AnimalBtn[hint.from];
      break;
    default:
      from = m->Slot[hint.from];
  }
  const Words words = words_of(hint.kind);
  auto place = [&](engine::Object* marker, engine::Object* at, engine::Object* framed,
                   const char* word) {
    if (!marker || !at) return;
    marker->set_position(at->position());
    if (framed) {
      if (engine::Object* glow = board::child(marker, 0)) {
        glow->visual.width = framed->visual.width + kGlowMargin;
        glow->visual.height = framed->visual.height + kGlowMargin;
      }
      if (engine::Object* pill = board::child(marker, 1))
        pill->set_position(at->position() +
                           engine::Vec3{0, framed->visual.height / 2 + kPillOverBox, 0});
    }
    board::set_text(board::child(board::child(marker, 1), 0), word);
    marker->set_active(true);
  };
  // A run already in the air is dropped by the next tap: a "Lift" over it would ask for the tap
  // that puts it back. Only its drop is lit.
  const bool run_up = hint.kind == HintKind::Move && hint.from == m->selectedgrid();
  if (!run_up) place(HintFrom, from, box, words.from);
  if (hint.kind == HintKind::Move && hint.to >= 0 && hint.to < kSlotCount)
    place(HintTo, m->Slot[hint.to], m->Slot[hint.to], words.to);
  shown_for_ = BoardNow(*m);
}

// A hint is about the board it was asked on: once that board changes (a tap, a match, a
// purchase) its highlights go, so none is left on a slot the move emptied.
void SortingHint::update(float) {
  const bool up = (HintFrom && HintFrom->active()) || (HintTo && HintTo->active());
  if (!up) return;
  SortingManager* m = SortingManager::ins;
  if (m && BoardNow(*m) == shown_for_) return;
  for (auto* o : {HintFrom, HintTo})
    if (o) o->set_active(false);
}

}  // namespace sorting
