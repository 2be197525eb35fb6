#include "app/desktop/app_icon.h"

#include <cstddef>

#include "app/desktop/offscreen.h"
#include "app/desktop/png_file.h"
#include "app/desktop/sdl_screen.h"
#include "engine/engine.h"

namespace desktop {

namespace {

// In world units of the 16-unit-high field the square picture shows (its width is 16 too: the
// view draws outside the 9-unit play field as well, and the letterbox here is clear).
struct Tube {
  float x, y;
  int caps[4];  // colour-table entries, top to bottom
};
constexpr Tube kTubes[] = {{-3.3f, 0.5f, {1, 0, 1, 2}}, {3.3f, -0.5f, {0, 0, 3, 1}}};
constexpr float kTubeWidth = 5.4f;
constexpr float kTubeHeight = 13.6f;
constexpr float kCapSize = 3.8f;
constexpr float kCapStep = 3.1f;
constexpr float kSymbolMinPixels = 24;  // smaller caps are plain: a symbol would be a smudge

void build(engine::Scene& scene, const board::ColourTable& colours, bool symbols) {
  for (std::size_t t = 0; t < std::size(kTubes); ++t) {
    const Tube& tube = kTubes[t];
    auto& slot = scene.create("Tube" + std::to_string(t));
    slot.set_position({tube.x, tube.y, 0});
    slot.visual.kind = engine::VisualKind::Slot;
    slot.visual.width = kTubeWidth;
    slot.visual.height = kTubeHeight;
    for (int k = 0; k < 4; ++k) {
      auto& cap = scene.create("Cap" + std::to_string(k), &slot);
      cap.set_position({tube.x, tube.y + 1.5f * kCapStep - kCapStep * static_cast<float>(k), 0});
      cap.visual.kind = engine::VisualKind::Cap;
      cap.visual.width = cap.visual.height = kCapSize;
      cap.visual.colour = colours.at(tube.caps[k]).rgb;
      cap.visual.colour_index = symbols ? tube.caps[k] : -1;
    }
  }
}

}  // namespace

bool write_app_icon(int size, const view::Settings& settings, const board::ColourTable& colours,
                    const std::filesystem::path& font, const std::filesystem::path& file,
                    std::string& error) {
  view::Settings clear = settings;
  clear.letterbox = clear.background_top = clear.background_bottom = {0, 0, 0, 0};
  const bool symbols = kCapSize * static_cast<float>(size) / view::kFieldHeight >= kSymbolMinPixels;

  engine::Engine engine;
  engine.scenes().add("Icon", 0, [&](engine::Scene& s) { build(s, colours, symbols); });
  engine.scenes().load(0);
  engine.step();

  Offscreen canvas(size, size);
  if (!canvas.ok()) return error = canvas.error(), false;
  SdlScreen screen(engine, clear, &colours, canvas.renderer(), font, canvas.surface());
  if (!screen.ok(error)) return false;
  screen.refresh();
  screen.draw();
  return write_png(canvas.surface(), file, error);
}

}  // namespace desktop
