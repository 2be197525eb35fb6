#pragma once
// The game's picture and input on one presenter (a window's, an off-screen image's, a browser
// page's): the view, the ads overlay and the pointer handling, and the check that tells whether
// anything changed since the last picture.
#include <string>
#include <vector>

#include "engine/engine.h"
#include "play/colour_table.h"
#include "view/ads_overlay.h"
#include "view/consent_overlay.h"
#include "view/draw_list.h"
#include "view/input.h"
#include "view/key_focus.h"
#include "view/painter.h"
#include "view/presenter.h"
#include "view/settings.h"
#include "view/text_cache.h"
#include "view/text_rasteriser.h"
#include "view/view.h"
#include "view/viewport.h"

namespace view {

class Screen {
 public:
  // `colours` may be null; the rest must outlive the screen.
  Screen(engine::Engine& engine, const Settings& settings, const board::ColourTable* colours,
         Presenter& presenter, TextRasteriser& text);

  // Reads the engine's current state. True when the picture would differ from the last one drawn.
  bool refresh();
  // Draws the picture through the presenter (the caller shows it).
  void draw();
  // True while something animates on its own (the loop keeps drawing).
  bool animating() const { return animating_; }
  // Seconds until the picture changes by itself while the game stands still (an ad's countdown);
  // negative when nothing on it would.
  double next_change() const { return ads_.next_change(now()); }
  // Something is over the game (a full-screen ad, the consent form): the game gets no input.
  bool covered() const;

  // Input, in drawable pixels.
  void pointer_down(float px, float py);
  void pointer_move(float px, float py);
  void pointer_up(float px, float py);
  // True when it moved a list: a notch past a list's end, or with none under the pointer,
  // changes nothing and draws nothing.
  bool wheel(float px, float py, float notches);
  void back();
  // A key of keyboard play: arrows and Tab move the focus, Enter or Space clicks, Esc is back.
  void key(Key k);
  // What the keys have focused, while it is shown and on offer; null otherwise.
  const DrawItem* focused() const { return focus_.shown() ? focus_.focused(items_) : nullptr; }

  AdsOverlay& ads() { return ads_; }
  const Viewport& viewport() const { return viewport_; }
  const std::vector<DrawItem>& items() const { return items_; }
  TextCache& text() { return text_; }
  const View& view() const { return view_; }
  View& view() { return view_; }
  Painter& painter() { return painter_; }

 private:
  double now() const;
  void fit();
  void draw_focus();

  engine::Engine& engine_;
  Presenter& presenter_;
  Painter painter_;
  TextCache text_;
  View view_;
  AdsOverlay ads_;
  ConsentOverlay consent_;
  Input input_;
  KeyFocus focus_;
  Viewport viewport_;
  std::vector<DrawItem> items_;
  std::uint64_t drawn_hash_ = 0;
  std::uint64_t hash_ = 1;
  bool animating_ = false;
  const engine::Scene* scene_ = nullptr;
};

}  // namespace view
