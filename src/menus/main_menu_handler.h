#pragma once
// The menu scene's controller: switches between its panels (main menu, settings, collection,
// challenge, loading), keeps the coin and diamond labels current and opens the two web links.
#include <string>
#include <vector>

#include "engine/component.h"

namespace ads {
class MediationHandler;
}
namespace engine {
class Label;
}

namespace menus {

class MainMenuHandler : public engine::Component, public engine::Published<MainMenuHandler> {
 public:
  MainMenuHandler();
  std::string_view type_name() const override { return "MainMenuHandler"; }

  ads::MediationHandler* mediation = nullptr;
  engine::Object* MainMenuPanel = nullptr;
  engine::Object* SettingPanel = nullptr;
  engine::Object* CollectionPanel = nullptr;
  engine::Object* ChalengePanel = nullptr;
  engine::Object* LoadingPanel = nullptr;
  std::vector<engine::Label*> ScoringText;  // coins, display form
  std::vector<engine::Label*> DiamondText;  // entry i sits with ScoringText entry i
  float current = 0;
  float tempscore = 0;
  std::string StoreLink;      // the game's page in the app store
  std::string MoreGamesLink;  // the studio's other games

  void MenuOpen();
  void SettingOpen();
  void CollectionOpen();
  void ChallengeOpen();
  void Play();
  void Scoring();
  void RateUs();
  void MoreGames();

  void awake() override;
  void on_enable() override;
  void on_disable() override;

 private:
  void ShowOnly(engine::Object* panel);
  void OpenLink(const std::string& url, const char* what);
};

}  // namespace menus
