/*
 * Joins the engine's state, the view, the ads, the consent form and the input into one picture.
 * refresh() gathers the draw items and hashes whatever can alter the picture, and draw() paints
 * those items and remembers that hash, so refresh() has to come first. Pointer handling works on
 * the same items and viewport, so a click meets what was last gathered.
 */
#include "app/desktop/screen.h"

namespace desktop {

Screen::Screen(engine::Engine& engine, const Settings& settings, const board::ColourTable* colours,
               SDL_Renderer* renderer, const std::filesystem::path& font_file)
    : engine_(engine),
      renderer_(renderer),
      view_(renderer, settings, text_, colours),
      ads_(settings) {
  text_.open(renderer, font_file, font_error_);
  fit();
}

bool Screen::ok(std::string& error) const {
  error = font_error_;
  return font_error_.empty();
}

double Screen::now() const {
  return engine_.time().unscaled_time;
}

void Screen::fit() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  // Fitted twice: the ads' strips need the scale of the whole output, and the final viewport then
  // leaves their height free.
  float top = 0, bottom = 0;
  Viewport probe;
  probe.fit(w, h);
  ads_.strips(probe.pixels_per_unit(), top, bottom);
  viewport_.fit(w, h, top, bottom);
  view_.set_viewport(viewport_);
}

bool Screen::refresh() {
  fit();
  collect_draw_items(engine_, items_);
  bool overlay = ads_.update(now());
  const engine::Scene* scene = engine_.scenes().active();
  if (scene != scene_) {
    scene_ = scene;
    view_.new_screen();
  }
  std::uint64_t h = hash_items(items_);
  h ^= ads_.digest(now()) * 0x9E3779B97F4A7C15ull;
  h ^= static_cast<std::uint64_t>(viewport_.pixel_width()) << 40 ^
       static_cast<std::uint64_t>(viewport_.pixel_height()) << 20;
  // The field's top counts in sixteenths: 10.03 * 16 is cut to 160.
  h ^= static_cast<std::uint64_t>(viewport_.field().y * 16);
  h ^= consent_.showing(engine_) ? 0x5bd1e995u : 0;
  hash_ = h;
  return hash_ != drawn_hash_ || animating_ || overlay;
}

void Screen::draw() {
  animating_ = view_.draw(items_, now());
  ads_.draw(view_, now());
  consent_.draw(view_, engine_);
  drawn_hash_ = hash_;
}

bool Screen::covered() const {
  return ads_.covering() || consent_.showing(engine_);
}

void Screen::pointer_down(float px, float py) {
  if (covered()) return;
  input_.pointer_down(px, py, items_, viewport_);
}

void Screen::pointer_move(float px, float py) {
  if (covered()) return;
  input_.pointer_move(px, py, items_, viewport_);
}

// Not stopped by covered(), since the overlays take their own clicks here, topmost first: the form
// is drawn last and asked first.
void Screen::pointer_up(float px, float py) {
  if (consent_.click(px, py, viewport_, engine_)) return;
  if (ads_.click(px, py, viewport_)) return;
  input_.pointer_up(px, py, engine_, items_, viewport_);
}

void Screen::wheel(float px, float py, float notches) {
  if (covered()) return;
  input_.wheel(px, py, notches, items_, viewport_);
}

void Screen::back() {
  if (consent_.showing(engine_)) return;  // the form must be answered
  if (ads_.back()) return;
  Input::back(engine_, items_);
}

}  // namespace desktop
