#pragma once
// Draws the draw list: every visible object by its visual kind, in order, with the game's look
// (gradient background, rounded shapes, soft shadows, caps marked with their colour's symbol).
#include <unordered_map>
#include <vector>

#include "board/colour_table.h"
#include "view/batched_shapes.h"
#include "view/draw_list.h"
#include "view/painter.h"
#include "view/pictures.h"
#include "view/settings.h"
#include "view/shapes.h"
#include "view/text_cache.h"
#include "view/viewport.h"

namespace view {

// Where a label's text went, for checks that it fits and can be read.
struct DrawnLabel {
  const engine::Object* object = nullptr;
  PixelRect box;
  engine::Colour colour;
};

class View {
 public:
  // `colours` may be null (no symbols then); all pointers must outlive the view.
  View(Painter& painter, const Settings& settings, TextCache& text,
       const board::ColourTable* colours);

  void set_viewport(const Viewport& v) { viewport_ = v; }
  const Viewport& viewport() const { return viewport_; }

  // Draws one picture of the game at unscaled time `now`. True while a short animation (a pulse,
  // a pop-in, a burst) is still playing, so the caller keeps drawing.
  bool draw(const std::vector<DrawItem>& items, double now);

  // The next picture is of a new screen: what is on it appears without popping in.
  void new_screen() { first_frame_ = true; }

  Shapes& shapes() { return shapes_; }
  // The labels of the last picture, in drawing order.
  const std::vector<DrawnLabel>& labels() const { return labels_; }
  Painter& painter() { return painter_; }
  Pictures& pictures() { return pictures_; }
  // Text centred in `box`, shrunk to fit its width; `size` in pixels.
  void text(const std::string& s, PixelRect box, int size, engine::Colour c, bool bold = false);

 private:
  struct Look {
    float pop = 1;     // scale of a pop-in or pulse
    float age = 1e9f;  // seconds since the object came into view
    bool dim = false;  // under a button that is not interactable
  };
  Look look_of(const DrawItem& item, double now, bool& animating);
  void background();
  // Slots, caps and buttons are composed once per look and size (`pictures_`) and copied;
  // `scale` is a pulse's or pop's.
  void slot(const DrawItem& item, PixelRect r, float scale);
  void slot_layers(Shapes& s, PixelRect r, engine::Colour tint);
  void cap(PixelRect r, float scale, engine::Colour c, int colour_index, float alpha);
  void cap_layers(Shapes& s, PixelRect r, engine::Colour c, int colour_index);
  void panel(const DrawItem& item, PixelRect r, engine::Colour c);
  void button(PixelRect r, float scale, engine::Colour c, bool enabled);
  void button_layers(Shapes& s, PixelRect r, engine::Colour c, bool enabled);
  void bar(const DrawItem& item, PixelRect r, engine::Colour c);
  void picture(const DrawItem& item, PixelRect r, float scale, engine::Colour c,
               const std::string& id);
  void picture_layers(Shapes& s, PixelRect r, engine::Colour c, const std::string& id, float turn);
  void effect(PixelRect r, engine::Colour c, float age, bool& animating);
  void label(const engine::Label& l, PixelRect r, bool dim);
  int colour_named(const std::string& id) const;

  Painter& painter_;
  const Settings& settings_;
  TextCache& text_;
  const board::ColourTable* colours_;
  BatchedShapes shapes_;
  Pictures pictures_;
  Viewport viewport_;
  std::unordered_map<const engine::Object*, double> first_seen_;
  std::unordered_map<const engine::Object*, double> seen_now_;
  bool first_frame_ = true;
  std::vector<DrawnLabel> labels_;
};

}  // namespace view
