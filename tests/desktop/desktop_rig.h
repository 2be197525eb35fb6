#pragma once
// A small scene drawn off-screen: what the desktop tests look at, pixel by pixel.
#include <functional>
#include <memory>
#include <string>

#include "app/desktop/fonts.h"
#include "app/desktop/offscreen.h"
#include "app/desktop/sdl_screen.h"
#include "play/colour_table.h"
#include "scenes/scene_list.h"
#include "support/test_game.h"
#include "view/settings.h"

struct DesktopRig {
  // A scene built by `build` for the test.
  explicit DesktopRig(std::function<void(engine::Scene&)> build, int width = 540, int height = 960);
  // One of the game's own scenes.
  explicit DesktopRig(const std::string& scene, int width = 540, int height = 960);

  // Collects and draws one picture.
  void render();
  engine::Colour at_world(float x, float y) const;
  engine::Colour at_pixel(int x, int y) const { return canvas.pixel(x, y); }
  // Index of the colour-table entry nearest to `c`.
  int nearest_colour(engine::Colour c) const;
  // Pixels in the world box (centre, size) whose colour is within `tolerance` of `c`.
  int count_near(engine::Vec3 centre, float w, float h, engine::Colour c, int tolerance) const;
  // A click at a world point: press and release there.
  void click(float x, float y);

  void open_screen();

  TestGame game;
  view::Settings settings;
  board::ColourTable colours;
  desktop::Offscreen canvas;
  std::unique_ptr<desktop::SdlScreen> screen;
};

// Builders for test scenes.
engine::Object& make_slot(engine::Scene& s, const std::string& name, engine::Vec3 at,
                          const std::vector<int>& caps_top_to_bottom);
// The caps of a slot, top to bottom (its children drawn as caps).
std::vector<engine::Object*> caps_of(engine::Object& slot);
// The colour-table entry a cap shows, read on its face ring beside the raised centre and symbol.
int cap_colour_at(DesktopRig& rig, engine::Vec3 cap_centre, float cap_width);

engine::Object& make_panel(engine::Scene& s, const std::string& name, engine::Vec3 at, float w,
                           float h, engine::Colour c, int layer = 10);
