/*
 * Runs the choice between the two modes. Either choice first stores its number under the Mode key,
 * then moves on: matching goes straight to the loading panel, sorting swaps the mode choice for
 * level selection. Each time the component is enabled it refreshes the balances and returns to the
 * mode choice.
 */
#include "menus/mode_handler.h"

#include "ads/mediation_handler.h"
#include "core/amount.h"
#include "core/keys.h"
#include "core/scene_names.h"
#include "engine/engine.h"
#include "engine/widgets.h"
#include "menus/screen_support.h"
#include "menus/start_loading.h"

namespace menus {

namespace {
// These numbers are stored under the Mode key; LevelSelection compares the key with its own copy
// of kModeSorting, so the two must stay equal.
constexpr int kModeMatching = 0;
constexpr int kModeSorting = 1;
}  // namespace

ModeHandler::ModeHandler() {
  expose("OpenWorldMode", [this] { OpenWorldMode(); });
  expose("MissionMode", [this] { MissionMode(); });
  expose("BackMainMenu", [this] { BackMainMenu(); });
}

void ModeHandler::awake() {
  mediation = ads::FindMediation(engine());
}

void ModeHandler::on_enable() {
  ShowTopBanner(engine(), mediation);
  auto& store = engine().store();
  // Coins read the same here as on every other screen.
  if (CoinText) CoinText->text = core::FormatAmount(store.get(core::keys::Coin));
  if (DiamondText) DiamondText->text = core::WholeNumber(store.get(core::keys::Diamond));
  if (ModeSelection) ModeSelection->set_active(true);
  if (LevelSelection) LevelSelection->set_active(false);
}

void ModeHandler::on_disable() {
  if (mediation) mediation->HideSmallBannerEvent();
}

void ModeHandler::OpenWorldMode() {
  auto& store = engine().store();
  store.set(core::keys::Mode, kModeMatching);
  StartLoading(engine(), Loading, core::scenes::kMatching);
  SendEvent("ModeSelection_" + std::to_string(store.get(core::keys::Mode)));
}

void ModeHandler::MissionMode() {
  auto& store = engine().store();
  // Stored before the level list is shown: LevelSelection unlocks its buttons when enabled, and
  // does nothing there unless Mode already says sorting.
  store.set(core::keys::Mode, kModeSorting);
  if (ModeSelection) ModeSelection->set_active(false);
  if (LevelSelection) LevelSelection->set_active(true);
  SendEvent("ModeSelection_" + std::to_string(store.get(core::keys::Mode)));
}

void ModeHandler::BackMainMenu() {
  engine().scenes().load(core::scenes::kMainMenu);
}

}  // namespace menus
