#pragma once
// The loading panel's asynchronous loader. Callers show the panel (which makes this loader
// `ins`) and, in the same step, write the scene to load into `ins->GameScene`; the load starts on
// the panel's first frame and fills the bar and its "%" label as it goes.
#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/scene.h"
#include "engine/sequence.h"
#include "engine/widgets.h"

namespace menus {

class LoadingSync : public engine::Component, public engine::Published<LoadingSync> {
 public:
  std::string_view type_name() const override { return "LoadingSync"; }

  std::string GameScene;
  engine::Slider* slider = nullptr;      // progress 0..1
  engine::Label* loadingtext = nullptr;  // progress in per cent

  engine::Sequence LoadScene_Gameplay();
  // The load in progress, null before the first frame (tests hold it at a chosen progress).
  const std::shared_ptr<engine::AsyncLoad>& loading() const { return load_; }

  void on_enable() override;
  void start() override;
  void on_disable() override;

 private:
  void show(float progress);
  std::shared_ptr<engine::AsyncLoad> load_;
};

}  // namespace menus
