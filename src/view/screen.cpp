/*
 * Decides when the game's picture needs drawing again, draws it in layers and hands pointer and
 * key input to whatever lies on top. refresh() collects the draw items and hashes them with the
 * other state that shows; draw() and the input methods then work on those same items, so refresh()
 * has to come first. The consent form is drawn over the ads and the ads over the game, and input
 * is offered in that same order.
 */
#include "view/screen.h"

namespace view {

Screen::Screen(engine::Engine& engine, const Settings& settings, const board::ColourTable* colours,
               Presenter& presenter, TextRasteriser& text)
    : engine_(engine),
      presenter_(presenter),
      painter_(presenter),
      text_(painter_, text),
      view_(painter_, settings, text_, colours),
      ads_(settings) {
  fit();
}

double Screen::now() const {
  return engine_.time().unscaled_time;
}

void Screen::fit() {
  int w = 0, h = 0;
  presenter_.output_size(w, h);
  viewport_.fit(w, h);
  view_.set_viewport(viewport_);
}

bool Screen::refresh() {
  fit();
  collect_draw_items(engine_, items_);
  focus_.follow(items_);
  ads_.update(now());
  const engine::Scene* scene = engine_.scenes().active();
  if (scene != scene_) {
    scene_ = scene;
    view_.new_screen();
  }
  std::uint64_t h = hash_items(items_);
  h ^= ads_.digest(now()) * 0x9E3779B97F4A7C15ull;
  h ^= static_cast<std::uint64_t>(viewport_.pixel_width()) << 40 ^
       static_cast<std::uint64_t>(viewport_.pixel_height()) << 20;
  // Keyed choice 0 adds 3 and choice 1 adds 4, so moving between the form's choices changes the
  // hash, as does showing the form at all.
  h ^= consent_.showing(engine_)
           ? 0x5bd1e995u + (consent_.keyed() ? 3u + consent_.focused_choice() : 0u)
           : 0;
  // The items stay the same when only the focus moves, so the focused object's address is mixed in
  // to get the frame redrawn.
  if (const DrawItem* f = focused()) h ^= reinterpret_cast<std::uintptr_t>(f->object) * 31 + 7;
  hash_ = h;
  return hash_ != drawn_hash_ || animating_;
}

void Screen::draw() {
  animating_ = view_.draw(items_, now());
  draw_focus();
  ads_.draw(view_, now());
  consent_.draw(view_, engine_);
  painter_.flush();
  // The atlas started over while this picture was drawn: parts drawn before may show what took
  // their place, so the next frame draws it again.
  if (painter_.take_restart()) animating_ = true;
  // The hash from refresh() is kept rather than worked out anew, since it belongs to the items
  // just drawn.
  drawn_hash_ = hash_;
}

bool Screen::covered() const {
  return ads_.covering() || consent_.showing(engine_);
}

void Screen::pointer_down(float px, float py) {
  focus_.hide();
  if (covered()) return;
  input_.pointer_down(px, py, items_, viewport_);
}

void Screen::pointer_move(float px, float py) {
  if (covered()) return;
  input_.pointer_move(px, py, items_, viewport_);
}

void Screen::pointer_up(float px, float py) {
  // Overlays take their clicks on release, so there is no covered() check here as there is for a
  // press.
  if (consent_.click(px, py, viewport_, engine_)) return;
  if (ads_.click(px, py, viewport_)) return;
  input_.pointer_up(px, py, engine_, items_, viewport_);
}

bool Screen::wheel(float px, float py, float notches) {
  if (covered()) return false;
  return input_.wheel(px, py, notches, items_, viewport_);
}

void Screen::back() {
  if (consent_.showing(engine_)) return;  // the form must be answered
  if (ads_.back()) return;
  Input::back(engine_, items_);
}

}  // namespace view

namespace view {

void Screen::key(Key k) {
  if (consent_.showing(engine_)) {
    consent_.key(k, engine_);
    return;
  }
  if (k == Key::Back) return back();
  if (ads_.covering()) {
    // Back has returned above, so under an ad Activate is the one key that still acts, and it does
    // what Back does.
    if (k == Key::Activate) ads_.back();
    return;
  }
  if (k == Key::Activate)
    focus_.activate(engine_, items_);
  else
    focus_.move(k, items_);
}

// A bright frame around the focused thing, drawn over it.
void Screen::draw_focus() {
  const DrawItem* f = focused();
  if (!f || covered()) return;
  float w, h;
  hit_size(*f, w, h);
  float u = viewport_.pixels_per_unit();
  PixelRect r = viewport_.box(f->position, w, h);
  // At 50 pixels a unit both are 5; at 20 the box grows by 2 but the line stays 3 thick.
  float grow = u * 0.1f, t = std::max(3.0f, u * 0.1f);
  r = {r.x - grow, r.y - grow, r.w + 2 * grow, r.h + 2 * grow};
  Shapes& s = view_.shapes();
  // A tile half scrolled out of its window wears its frame only where it is seen.
  if (f->clip.on) view_.painter().clip(view_.clip_pixels(f->clip));
  const engine::Colour ring{255, 255, 255, 240}, glow{255, 214, 10, 200};
  // With t at 5, the glow is a 5 pixel band just outside the box and the ring a 4 pixel band just
  // inside it.
  for (auto [c, d] : {std::pair{glow, t}, std::pair{ring, 0.0f}}) {
    PixelRect o{r.x - d, r.y - d, r.w + 2 * d, r.h + 2 * d};
    float th = d > 0 ? t : t * 0.8f;
    s.rounded({o.x, o.y, o.w, th}, th / 2, c);
    s.rounded({o.x, o.y + o.h - th, o.w, th}, th / 2, c);
    s.rounded({o.x, o.y, th, o.h}, th / 2, c);
    s.rounded({o.x + o.w - th, o.y, th, o.h}, th / 2, c);
  }
  view_.painter().unclip();
}

}  // namespace view
