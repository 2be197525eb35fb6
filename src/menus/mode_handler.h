#pragma once
// The mode choice: the open world (matching mode) loads at once, the mission (sorting mode)
// opens level selection first.
#include "engine/component.h"

namespace ads {
class MediationHandler;
}
namespace engine {
class Label;
}

namespace menus {

class ModeHandler : public engine::Component {
 public:
  ModeHandler();
  std::string_view type_name() const override { return "ModeHandler"; }

  ads::MediationHandler* mediation = nullptr;
  engine::Object* ModeSelection = nullptr;
  engine::Object* LevelSelection = nullptr;
  engine::Object* Loading = nullptr;  // carries the scene loader
  engine::Object* OpenWorld = nullptr;
  engine::Object* Mission = nullptr;
  engine::Label* CoinText = nullptr;  // plain number, unlike the main menu's labels
  engine::Label* DiamondText = nullptr;

  void OpenWorldMode();
  void MissionMode();
  void BackMainMenu();

  void awake() override;
  void on_enable() override;
  void on_disable() override;
};

}  // namespace menus
