// The gifts of levels 6, 11, 18 and 23: tapped, each opens in two steps, adds one colour and
// then builds its level's board. The rewarded cap adds a colour and completes the level.
#include <array>

#include "core/counter.h"
#include "core/keys.h"
#include "engine/engine.h"
#include "engine/widgets.h"
#include "play/host_ops.h"
#include "sorting/sorting_manager.h"

namespace sorting {

namespace {

constexpr float kGiftStep = 2.0f;
constexpr int kRewardedCapColourLimit = 5;

struct GiftRow {
  std::string_view opener;    // the operation that opens it
  std::string_view sequence;  // its timed sequence
  int colour_limit;           // one more colour while "SortingMaterialPref" is at most this
  bool shows_itself;          // the opener shows the gift first
  bool hides_at_end;          // the end hides the gift (else the builder does)
  int builder;
};

constexpr std::array<GiftRow, kGiftCount> kGifts = {{
    {.opener = "Level7GiftBox",
     .sequence = "opengift",
     .colour_limit = 3,
     .shows_itself = false,
     .hides_at_end = true,
     .builder = 6},
    {.opener = "Level12GiftBox",
     .sequence = "open12gift",
     .colour_limit = 4,
     .shows_itself = true,
     .hides_at_end = false,
     .builder = 11},
    {.opener = "Level18CapUnlock",
     .sequence = "CapGift18",
     .colour_limit = 6,
     .shows_itself = true,
     .hides_at_end = true,
     .builder = 18},
    {.opener = "Level24CapUnlock",
     .sequence = "CapGift24",
     .colour_limit = 7,
     .shows_itself = true,
     .hides_at_end = true,
     .builder = 23},
}};

// The gift buttons' numbers: 2 is the rewarded cap, which has no gift object.
constexpr int kRewardedCapButton = 2;
constexpr std::array<int, 5> kButtonGift = {0, 1, -1, 2, 3};

}  // namespace

void SortingManager::LevelGiftBox(int giftno) {
  if (giftno < 0 || giftno >= static_cast<int>(kButtonGift.size()) || Covered()) return;
  if (giftno == kRewardedCapButton)
    start_sequence(CapGift6());
  else
    OpenGift(kButtonGift[static_cast<std::size_t>(giftno)]);
}

void SortingManager::OpenGift(int gift) {
  if (gift < 0 || gift >= kGiftCount) return;
  engine::Object* box = CapGiftList[gift];
  // A gift opens once: a second tap while it opens would build the board twice.
  if (box && !board::usable(box) && box->get<engine::Button>()) return;
  board::set_usable(box, false);
  if (kGifts[gift].shows_itself) board::show(box);
  board::hide(board::child(box, 1));
  board::play_animation(box, "Open");
  start_sequence(GiftSequence(gift));
}

engine::Sequence SortingManager::GiftSequence(int gift) {
  const GiftRow& row = kGifts[static_cast<std::size_t>(gift)];
  engine::Object* box = CapGiftList[gift];
  co_await engine::wait_seconds(kGiftStep);
  board::hide(board::child(box, 0));
  board::show(board::child(box, 2));
  if (box) box->visual.kind = engine::VisualKind::None;  // the wrapping is gone
  board::show(Level7GiftParticle);
  GiftColourStep(gift);
  co_await engine::wait_seconds(kGiftStep);
  // The opening effect goes with every gift, so it does not sit over the board all level.
  board::hide(Level7GiftParticle);
  if (row.hides_at_end) {
    board::hide(board::child(box, 2));
    board::hide(box);
  }
  Level(row.builder);
}

void SortingManager::GiftColourStep(int gift) {
  if (gift < 0 || gift >= kGiftCount) return;
  if (Key(core::keys::SortingMaterialPref) <= kGifts[static_cast<std::size_t>(gift)].colour_limit)
    core::ChangeCounter(engine().store(), core::keys::SortingMaterialPref, 1);
}

engine::Sequence SortingManager::CapGift6() {
  // A level already won takes no second colour for it.
  if (completion_paid) co_return;
  PayCompletion();
  board::show(Level7GiftParticle);
  int pref = Key(core::keys::SortingMaterialPref);
  if (pref <= kRewardedCapColourLimit)
    core::ChangeCounter(engine().store(), core::keys::SortingMaterialPref, 1);
  co_await engine::wait_seconds(kGiftStep);
  board::hide(Level7GiftParticle);
  board::hide(GiftCircleParticle);
  CompletePanelOn();
}

void SortingManager::expose_gifts() {
  expose("LevelGiftBox", [this](int g) { LevelGiftBox(g); });
  for (int g = 0; g < kGiftCount; ++g) {
    expose(std::string(kGifts[g].opener), [this, g] { OpenGift(g); });
    expose(std::string(kGifts[g].sequence), [this, g] { start_sequence(GiftSequence(g)); });
  }
  expose("Level15CapUnlock", [this] { start_sequence(CapGift6()); });
  expose("CapGift6", [this] { start_sequence(CapGift6()); });
}

}  // namespace sorting
