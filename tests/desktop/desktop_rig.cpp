/*
 * Runs a game scene with an off-screen canvas in place of a window, so that tests can read back
 * the pixels. Construction loads the scene first and then opens a screen on the canvas's renderer.
 * After that, a test alternates between changing the game, calling render() and sampling colours.
 * The samplers read whatever the canvas last received, so a change in the game shows only after
 * another render(). The free functions build slots and panels for such scenes and look up caps in
 * them.
 */
#include "desktop/desktop_rig.h"
#include "support/must_load.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {
// Distance between the centres of neighbouring caps; with caps 0.85 high it leaves a gap of 0.05.
constexpr float kCapStep = 0.9f;
}

DesktopRig::DesktopRig(std::function<void(engine::Scene&)> build, int width, int height)
    : settings(must_load(view::Settings::load(scenes::default_data_dir()))),
      colours(must_load(board::ColourTable::load(scenes::default_data_dir()))),
      canvas(width, height) {
  EXPECT_TRUE(canvas.ok()) << canvas.error();
  game.eng.scenes().add("DesktopTest", 90, std::move(build));
  game.load("DesktopTest");
  open_screen();
}

DesktopRig::DesktopRig(const std::string& scene, int width, int height)
    : settings(must_load(view::Settings::load(scenes::default_data_dir()))),
      colours(must_load(board::ColourTable::load(scenes::default_data_dir()))),
      canvas(width, height) {
  EXPECT_TRUE(canvas.ok()) << canvas.error();
  game.load(scene);
  open_screen();
}

void DesktopRig::open_screen() {
  screen = std::make_unique<desktop::SdlScreen>(game.eng, settings, &colours, canvas.renderer(),
                                                desktop::find_font(settings.font_family),
                                                canvas.surface());
  std::string error;
  EXPECT_TRUE(screen->ok(error)) << error;
}

void DesktopRig::render() {
  screen->refresh();
  screen->draw();
}

engine::Colour DesktopRig::at_world(float x, float y) const {
  const auto& v = screen->viewport();
  return canvas.pixel(static_cast<int>(v.to_px_x(x)), static_cast<int>(v.to_px_y(y)));
}

// Compares squared RGB distance and ignores alpha. On a tie the lower index wins, because only a
// strictly smaller distance replaces the best so far.
int DesktopRig::nearest_colour(engine::Colour c) const {
  int best = -1;
  long best_d = 0;
  for (std::size_t i = 0; i < board::ColourTable::kUsed; ++i) {
    auto e = colours.at(i).rgb;
    long d = (long(e.r) - c.r) * (e.r - c.r) + (long(e.g) - c.g) * (e.g - c.g) +
             (long(e.b) - c.b) * (e.b - c.b);
    if (best < 0 || d < best_d) best = static_cast<int>(i), best_d = d;
  }
  return best;
}

// The tolerance applies to each channel separately, not to their sum. Both edges are truncated and
// the far one is excluded: x 10.6 with width 5 covers columns 10 to 14.
int DesktopRig::count_near(engine::Vec3 centre, float w, float h, engine::Colour c,
                           int tolerance) const {
  auto box = screen->viewport().box(centre, w, h);
  int n = 0;
  for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.h); ++y)
    for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.w); ++x) {
      auto p = canvas.pixel(x, y);
      if (std::abs(p.r - c.r) <= tolerance && std::abs(p.g - c.g) <= tolerance &&
          std::abs(p.b - c.b) <= tolerance)
        ++n;
    }
  return n;
}

void DesktopRig::click(float x, float y) {
  const auto& v = screen->viewport();
  // Brings the screen up to date with the scene before the press, since the game may have changed
  // since the last picture.
  screen->refresh();
  screen->pointer_down(v.to_px_x(x), v.to_px_y(y));
  screen->pointer_up(v.to_px_x(x), v.to_px_y(y));
  game.eng.step();
}

engine::Object& make_slot(engine::Scene& s, const std::string& name, engine::Vec3 at,
                          const std::vector<int>& caps) {
  auto& slot = s.create(name);
  slot.set_position(at);
  slot.visual.kind = engine::VisualKind::Slot;
  slot.visual.width = 1.2f;
  slot.visual.height = 4.2f;
  slot.add<engine::TapTarget>();
  for (std::size_t k = 0; k < caps.size(); ++k) {
    auto& cap = s.create("Cap" + std::to_string(k), &slot);
    // Offsets from the slot's centre run 1.35, 0.45, -0.45, -1.35, so four caps sit centred in the
    // 4.2 height; a fifth, at -2.25, would pass the bottom edge at -2.1.
    cap.set_position({at.x, at.y + 1.35f - kCapStep * static_cast<float>(k), 0});
    cap.visual.kind = engine::VisualKind::Cap;
    cap.visual.width = cap.visual.height = 0.85f;
    cap.visual.colour_index = caps[k];
  }
  return slot;
}

engine::Object& make_panel(engine::Scene& s, const std::string& name, engine::Vec3 at, float w,
                           float h, engine::Colour c, int layer) {
  auto& p = s.create(name);
  p.set_position(at);
  p.visual.kind = engine::VisualKind::Panel;
  p.visual.width = w;
  p.visual.height = h;
  p.visual.colour = c;
  p.visual.layer = layer;
  return p;
}

std::vector<engine::Object*> caps_of(engine::Object& slot) {
  std::vector<engine::Object*> out;
  for (auto* c : slot.children())
    if (c->active() && !c->destroying() && c->visual.kind == engine::VisualKind::Cap)
      out.push_back(c);
  return out;
}

// Needs a rendered picture. For a width of 0.85 the sample lies about 0.33 right of the centre,
// inside the edge at 0.425.
int cap_colour_at(DesktopRig& rig, engine::Vec3 c, float w) {
  return rig.nearest_colour(rig.at_world(c.x + w / 2 * 0.78f, c.y - 0.02f));
}
