#pragma once
// The game's picture and input on one SDL renderer (a window's or an off-screen surface's): the
// view, the ads overlay and the pointer handling, and the check that tells whether anything
// changed since the last picture.
#include <SDL.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/desktop/ads_overlay.h"
#include "app/desktop/consent_overlay.h"
#include "app/desktop/draw_list.h"
#include "app/desktop/input.h"
#include "app/desktop/key_focus.h"
#include "app/desktop/painter.h"
#include "app/desktop/settings.h"
#include "app/desktop/text_cache.h"
#include "app/desktop/view.h"
#include "app/desktop/viewport.h"
#include "board/colour_table.h"
#include "engine/engine.h"

namespace desktop {

class Screen {
 public:
  // `colours` may be null. Check ok() before use.
  Screen(engine::Engine& engine, const Settings& settings, const board::ColourTable* colours,
         SDL_Renderer* renderer, const std::filesystem::path& font_file);
  bool ok(std::string& error) const;

  // Reads the engine's current state. True when the picture would differ from the last one drawn.
  bool refresh();
  // Draws the picture into the renderer (the caller presents it).
  void draw();
  // True while something animates on its own (the loop keeps drawing).
  bool animating() const { return animating_; }
  // Something is over the game (a full-screen ad, the consent form): the game gets no input.
  bool covered() const;

  // Input, in drawable pixels.
  void pointer_down(float px, float py);
  void pointer_move(float px, float py);
  void pointer_up(float px, float py);
  void wheel(float px, float py, float notches);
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
  Painter& painter() { return painter_; }

 private:
  double now() const;
  void fit();
  void draw_focus();

  engine::Engine& engine_;
  SDL_Renderer* renderer_;
  Painter painter_;
  TextCache text_;
  std::string font_error_;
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

}  // namespace desktop
