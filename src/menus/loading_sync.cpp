/*
 * Publishes itself when shown, then from `start` runs a sequence that begins the load and shows
 * its progress once a frame until it is done.
 */
#include "menus/loading_sync.h"

#include <algorithm>
#include <cmath>

#include "core/amount.h"
#include "engine/engine.h"

namespace menus {

namespace {
// The platform reports at most this much while a scene is still loading.
constexpr float kLoadingCeiling = 0.9f;
}  // namespace

void LoadingSync::on_enable() {
  publish();
}

void LoadingSync::start() {
  start_sequence(LoadScene_Gameplay());
}

void LoadingSync::on_disable() {
  stop_sequences();
}

engine::Sequence LoadingSync::LoadScene_Gameplay() {
  load_ = engine().scenes().load_async(GameScene);
  if (!load_) {
    engine().log("LoadingSync: no scene '" + GameScene + "'");
    co_return;
  }
  while (!load_->done) {
    show(load_->progress);
    co_await engine::next_frame();
  }
}

void LoadingSync::show(float progress) {
  float p = progress / kLoadingCeiling;
  // A reported 0.45 gives 0.45 / 0.9 = 0.5, half a bar. NaN is replaced first, since the clamp
  // would let it through.
  p = std::isnan(p) ? 0.0f : std::clamp(p, 0.0f, 1.0f);
  if (slider) slider->set_value(p);
  if (loadingtext) loadingtext->text = core::WholePercent(p);
}

}  // namespace menus
