/*
 * Draws the consent form and turns clicks and keys into an answer for the consent module. The
 * module decides whether the form is up, and drawing, keys and clicks do nothing without it.
 * Drawing and clicking take the buttons from the same box functions, so what is seen is what is
 * hit. Keyboard focus is the only state kept here: which choice, and whether to show it.
 */
#include "view/consent_overlay.h"

#include "sdk/ads/consent/consent_module.h"

namespace view {

namespace {

using engine::Colour;

sdk::ads::ConsentModule* module_of(const engine::Engine& engine) {
  return engine.service<sdk::ads::ConsentModule>();
}

// The button boxes are measured from this card's bottom edge and the text from its top, so a
// change of height moves them apart or together.
PixelRect card(const Viewport& v) {
  PixelRect f = v.field();
  float u = v.pixels_per_unit();
  return {f.x + u * 0.6f, f.y + u * 3.5f, f.w - u * 1.2f, u * 9};
}

}  // namespace

bool ConsentOverlay::showing(const engine::Engine& engine) const {
  auto* m = module_of(engine);
  return m && m->form_on_screen();
}

PixelRect ConsentOverlay::agree_box(const Viewport& v) {
  PixelRect c = card(v);
  float u = v.pixels_per_unit();
  return {c.x + u * 0.6f, c.y + c.h - u * 3.2f, c.w - u * 1.2f, u * 1.2f};
}

// Hangs 0.4 units below the agree button. That one ends 2 units above the card's bottom, so this
// one, 1 unit tall, leaves 0.6 units free, the same as at the sides.
PixelRect ConsentOverlay::decline_box(const Viewport& v) {
  PixelRect a = agree_box(v);
  float u = v.pixels_per_unit();
  return {a.x, a.y + a.h + u * 0.4f, a.w, u * 1.0f};
}

void ConsentOverlay::draw(View& view, const engine::Engine& engine) {
  if (!showing(engine)) return;
  const Viewport& v = view.viewport();
  Shapes& s = view.shapes();
  float u = v.pixels_per_unit();
  // Dims the whole window, letterbox included, and not just the field.
  s.fill({0, 0, static_cast<float>(v.pixel_width()), static_cast<float>(v.pixel_height())},
         {8, 6, 20, 200});
  PixelRect c = card(v);
  s.rounded({c.x, c.y + u * 0.15f, c.w, c.h}, u * 0.4f, {0, 0, 0, 90}, u * 0.3f);
  s.rounded(c, u * 0.4f, {250, 250, 252, 255});
  Colour ink{30, 30, 50, 255}, soft{70, 70, 90, 255};
  int body = static_cast<int>(u * 0.32f);
  view.text("Consent form", {c.x, c.y + u * 0.5f, c.w, u}, static_cast<int>(u * 0.55f), ink, true);
  view.text("Test form · stand-in consent module", {c.x, c.y + u * 1.4f, c.w, u * 0.5f},
            static_cast<int>(u * 0.26f), soft);
  const char* lines[] = {"This game and its partners would like", "to use your data to show you",
                         "personalised ads.", "", "You can change your mind at any time."};
  float y = c.y + u * 2.3f;
  for (const char* line : lines) {
    view.text(line, {c.x, y, c.w, u * 0.5f}, body, ink);
    y += u * 0.5f;
  }
  PixelRect a = agree_box(v), d = decline_box(v);
  s.rounded(a, a.h * 0.3f, {40, 120, 230, 255});
  view.text("Consent", a, static_cast<int>(u * 0.4f), {255, 255, 255, 255}, true);
  s.rounded(d, d.h * 0.3f, {230, 232, 240, 255});
  view.text("Do not consent", d, static_cast<int>(u * 0.36f), ink, true);
  // The focus ring is a larger box painted over the button, which is then drawn again on top so
  // that 0.1 units show around it. Colours and text sizes here must match the first drawing.
  if (keyed_) {
    PixelRect f = choice_ == 0 ? a : d;
    float g = u * 0.1f;
    s.rounded({f.x - g, f.y - g, f.w + 2 * g, f.h + 2 * g}, f.h * 0.35f, {255, 184, 0, 255});
    s.rounded(f, f.h * 0.3f, choice_ == 0 ? Colour{40, 120, 230, 255} : Colour{230, 232, 240, 255});
    view.text(choice_ == 0 ? "Consent" : "Do not consent", f,
              static_cast<int>(u * (choice_ == 0 ? 0.4f : 0.36f)),
              choice_ == 0 ? Colour{255, 255, 255, 255} : ink, true);
  }
}

void ConsentOverlay::key(Key k, engine::Engine& engine) {
  auto* m = module_of(engine);
  if (!m || !m->form_on_screen()) return;
  if (k == Key::Back) return;  // the form must be answered
  if (k == Key::Activate) {
    // The first Enter or Space only brings up the focus ring; a choice is taken once the player
    // could see which one is focused.
    if (keyed_) m->choose(choice_ == 0);
    keyed_ = true;
    return;
  }
  // With two choices every remaining key means "the other one", whatever its direction. The first
  // press only shows the focus.
  if (keyed_) choice_ = 1 - choice_;
  keyed_ = true;
}

bool ConsentOverlay::click(float px, float py, const Viewport& v, engine::Engine& engine) {
  auto* m = module_of(engine);
  if (!m || !m->form_on_screen()) return false;
  // The mouse hides the focus ring, but choice_ stays, so the keyboard resumes where it was.
  keyed_ = false;
  if (agree_box(v).contains(px, py))
    m->choose(true);
  else if (decline_box(v).contains(px, py))
    m->choose(false);
  return true;
}

}  // namespace view
