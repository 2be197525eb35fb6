// Deals: a stock of board reshuffles, and the panel that offers more when none is left.
#include "core/amount.h"
#include "core/counter.h"
#include "core/keys.h"
#include "engine/engine.h"
#include "matching/manager.h"

namespace matching {

namespace k = core::keys;

namespace {
constexpr float kReshuffleDelay = 1.2f;
}

void Manager::Deal() {
  // A reshuffle in the middle of a move would pull the flying caps' target away.
  if (movecap() || is_invoking("dealpress") || Covered()) return;
  if (key(k::DealStock) < 1) {
    // Out of deals on a board without a move: this one is free, so the way out never needs a
    // video (none comes offline).
    if (!play_.has_move()) {
      Log("A free deal: the board has no move");
      return Reshuffle();
    }
    Show(DealStockPanel, true);
    CoverBoard();
    return;
  }
  core::ChangeCounter(engine().store(), k::DealStock, -1, core::Floor::Zero);
  if (DealStockText) DealStockText->text = core::WholeNumber(key(k::DealStock));
  Reshuffle();
}

void Manager::Reshuffle() {
  if (DealBtn) DealBtn->interactable = false;
  int last = std::min(key(k::GridLayout), kSlots - 1);
  for (int s = 0; s <= last; ++s) Show(CapShuffle[s], true);
  invoke("dealpress", kReshuffleDelay);
  Event("DealPress_");
}

void Manager::dealpress() {
  RefreshGrid();
  DealBoard();
  if (DealBtn) DealBtn->interactable = true;
}

void Manager::CloseDealStockPanel() {
  Show(DealStockPanel, false);
  SettleBoard();
}

}  // namespace matching
