#include "menus/main_menu_handler.h"

#include "ads/mediation_handler.h"
#include "core/amount.h"
#include "core/keys.h"
#include "engine/engine.h"
#include "engine/widgets.h"
#include "menus/screen_support.h"

namespace menus {

MainMenuHandler::MainMenuHandler() {
  expose("MenuOpen", [this] { MenuOpen(); });
  expose("SettingOpen", [this] { SettingOpen(); });
  expose("CollectionOpen", [this] { CollectionOpen(); });
  expose("ChallengeOpen", [this] { ChallengeOpen(); });
  expose("Play", [this] { Play(); });
  expose("Scoring", [this] { Scoring(); });
  expose("RateUs", [this] { RateUs(); });
  expose("MoreGames", [this] { MoreGames(); });
}

void MainMenuHandler::awake() {
  mediation = ads::FindMediation(engine());
}

void MainMenuHandler::on_enable() {
  publish();
  ShowTopBanner(engine(), mediation);
  MenuOpen();
  Scoring();
}

void MainMenuHandler::on_disable() {
  if (mediation) mediation->hideSmallBanner();
}

void MainMenuHandler::ShowOnly(engine::Object* panel) {
  for (engine::Object* p :
       {SettingPanel, CollectionPanel, ChalengePanel, LoadingPanel, MainMenuPanel})
    if (p) p->set_active(p == panel);
}

// Settings and Collection carry the top banner themselves and hide it as they close; the
// banner the menu showed on entry comes back with the menu.
void MainMenuHandler::MenuOpen() {
  const bool returning = MainMenuPanel && !MainMenuPanel->active_self();
  ShowOnly(MainMenuPanel);
  if (returning) ShowReadyTopBanner(engine(), mediation);
}

void MainMenuHandler::SettingOpen() {
  ShowOnly(SettingPanel);
  SendEvent("Setting_");
}

void MainMenuHandler::CollectionOpen() {
  ShowOnly(CollectionPanel);
  SendEvent("Collection_");
}

void MainMenuHandler::ChallengeOpen() {
  ShowOnly(ChalengePanel);
  SendEvent("Challenge_");
}

// Opening the mode choice is the scene's wiring of the play button; its own logic is the event.
void MainMenuHandler::Play() {
  SendEvent("MainMenu_");
}

void MainMenuHandler::Scoring() {
  auto& store = engine().store();
  const int coins = store.get(core::keys::Coin);
  current = static_cast<float>(coins);
  const std::string diamonds = core::WholeNumber(store.get(core::keys::Diamond));
  const std::string shown = core::FormatAmount(coins);
  for (std::size_t i = 0; i < ScoringText.size(); ++i) {
    if (i < DiamondText.size() && DiamondText[i]) DiamondText[i]->text = diamonds;
    if (ScoringText[i]) ScoringText[i]->text = shown;
  }
}

void MainMenuHandler::OpenLink(const std::string& url, const char* what) {
  // The opener refuses anything but http and https; the data check makes that a formality.
  if (!engine().urls().open(url)) engine().log(std::string(what) + ": cannot open " + url);
}

void MainMenuHandler::RateUs() {
  OpenLink(StoreLink, "RateUs");
}

void MainMenuHandler::MoreGames() {
  OpenLink(MoreGamesLink, "MoreGames");
}

}  // namespace menus
