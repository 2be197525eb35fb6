#pragma once
// Draws the draw list: every visible object by its visual kind, in order, with the game's look
// (gradient background, rounded shapes, soft shadows, caps marked with their colour's symbol).
#include <string>
#include <unordered_map>
#include <vector>

#include "play/colour_table.h"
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

// One run of a drawn label's text as it went into the picture: the string, its pixel size and
// weight, and where its rendered bitmap was placed. What a check re-renders to know which pixels
// are the text's own.
struct GlyphRun {
  std::string text;
  int px = 0;
  bool bold = false;
  PixelRect dst;
};

// A text drawn through text() (the overlays' texts), with its colour.
struct DrawnText {
  GlyphRun run;
  engine::Colour colour;
};

class View {
 public:
  // `colours` may be null (no symbols then); all pointers must outlive the view.
  View(Painter& painter, const Settings& settings, TextCache& text,
       const board::ColourTable* colours);
  ~View();
  View(const View&) = delete;
  View& operator=(const View&) = delete;

  void set_viewport(const Viewport& v) { viewport_ = v; }
  const Viewport& viewport() const { return viewport_; }

  // Draws one picture of the game at unscaled time `now`. True while a short animation (a pulse,
  // a pop-in, a burst) is still playing, so the caller keeps drawing.
  bool draw(const std::vector<DrawItem>& items, double now);

  // The next picture is of a new screen: what is on it appears without popping in.
  void new_screen() { first_frame_ = true; }

  // How many items the last picture copied from its still layer rather than drawing them.
  std::size_t items_from_layer() const { return from_layer_; }
  // How many times a scrolled list's layer was drawn whole, rather than grown by the rows that
  // came into its window.
  std::size_t list_layers_drawn() const { return list_layers_drawn_; }
  // Layers on (the default) or off: off, every picture is drawn whole, as a check to compare with.
  void use_layers(bool on) { layers_on_ = on; }

  Shapes& shapes() { return shapes_; }
  // A window's box in whole pixels, as what is seen through it is cut.
  PixelRect clip_pixels(const Clip& c) const;
  // The labels of the last picture, in drawing order.
  const std::vector<DrawnLabel>& labels() const { return labels_; }
  Painter& painter() { return painter_; }
  Pictures& pictures() { return pictures_; }
  // The runs of a label of the last picture (one of labels()), in drawing order.
  std::vector<GlyphRun> glyph_runs(const DrawnLabel& label) const;
  // The texts drawn through text() since the last picture began.
  const std::vector<DrawnText>& texts() const { return texts_; }
  // Text centred in `box`, shrunk to fit its width; `size` in pixels.
  void text(const std::string& s, PixelRect box, int size, engine::Colour c, bool bold = false);

 private:
  struct Look {
    float pop = 1;     // scale of a pop-in or pulse
    float age = 1e9f;  // seconds since the object came into view
    bool dim = false;  // under a button that is not interactable
  };
  Look look_of(const DrawItem& item, double now, bool& animating);
  // An item's key with how it looks now (a pop, dimmed).
  static std::uint64_t with_look(std::uint64_t key, const Look& look);
  void draw_item(const DrawItem& item, const Look& look, bool& animating);
  void draw_shown(const DrawItem& item, const Look& look, bool& animating);
  // Where text went from the `first` label on, cut to `window`.
  void clip_labels(std::size_t first, PixelRect window);

  // A list scrolled through a window (a `ClipArea`) moves as one: its rows are placed from the
  // list's origin (the window's child they belong to) snapped to whole pixels, so that the rows
  // drawn once into a layer and copied at the list's offset are the rows drawn afresh.
  const engine::Object* scroll_anchor(const DrawItem& item) const;
  PixelRect item_box(const DrawItem& item) const;
  // Draws the still rows of a scrolled list from `first` on from the list's layer (composing it
  // when they changed); the index after them, or `first` when they cannot come from a layer.
  std::size_t draw_scrolled(const std::vector<DrawItem>& items, std::size_t first, bool& animating);
  // Brings the layer to the rows `list_rows_` as they stand, the list moved by `moved` pixels:
  // rows come since it was drawn are drawn into it where that paints them as in order, rows gone
  // that would show are wiped where they cover no other; false when it must be drawn anew.
  bool grow_list_layer(const std::vector<DrawItem>& items, PixelRect part, float moved,
                       bool& animating);
  // One row into the list's layer (the viewport set for it): what it covers, its label.
  struct ListRow;
  void draw_row(const std::vector<DrawItem>& items, ListRow& row, bool& animating);
  // Draws the layer anew: the rows `list_rows_` over the ground, the list's origin at (x, y).
  void compose_list(const std::vector<DrawItem>& items, PixelRect part, engine::Colour ground,
                    float x, float y, bool& animating);
  // The part of the window whose pixels under the list are one opaque colour (`colour`): what
  // the last item drawn before it (`under`) covers solidly. Empty when there is none.
  PixelRect solid_under(const std::vector<DrawItem>& items, std::size_t under, PixelRect window,
                        engine::Colour& colour) const;
  // The items from the first that stand as in `keys` (same look, nothing animating).
  std::size_t still_prefix(const std::vector<std::uint64_t>& keys) const;
  // The still layer's target at the picture's size `w` x `h`, made anew when the size changed
  // (what it held is forgotten); false when the presenter cannot make one.
  bool layer_target(int w, int h);
  // Draws the background and the first `count` items into the layer; false without one.
  bool compose_layer(const std::vector<DrawItem>& items, std::size_t count, bool& animating);
  // The still items under a few that move (a cap flying over the board while everything drawn
  // after it stands still) come from the layer, the moving ones drawn over its copy, wherever no
  // still item drawn after a moving one covers any of its pixels: the picture is then the same.
  // True when this picture was drawn so (from the layer as it is, or composed anew).
  bool draw_over_layer(const std::vector<DrawItem>& items, bool& animating);
  // The pixels `item` would cover, measured without drawing (whole pixels and one more around).
  PixelRect measured(const DrawItem& item, const Look& look);
  void copy_layer();
  // The letterbox and the field's gradient; `field_hidden`: only the letterbox, as the first
  // item covers the field.
  void background(bool field_hidden);
  // True when `item` is a backdrop covering the whole field with opaque pixels.
  bool hides_field(const DrawItem& item, const Look& look) const;
  // Whether the first drawn of the first `count` items hides the field.
  bool field_hidden_by(const std::vector<DrawItem>& items, std::size_t count) const;
  static void field_pixels(PixelRect f, int& x0, int& y0, int& x1, int& y1);
  // Slots, caps and buttons are composed once per look and size (`pictures_`) and copied;
  // `scale` is a pulse's or pop's.
  void slot(const DrawItem& item, PixelRect r, float scale);
  void slot_layers(Shapes& s, PixelRect r, engine::Colour tint);
  void cap(PixelRect r, float scale, engine::Colour c, int colour_index, float alpha);
  void cap_layers(Shapes& s, PixelRect r, engine::Colour c, int colour_index);
  void panel(PixelRect box, float scale, engine::Colour c);
  void panel_layers(Shapes& s, PixelRect r, engine::Colour c);
  float panel_radius(float w, float h) const;
  void button(PixelRect r, float scale, engine::Colour c, bool enabled);
  void button_layers(Shapes& s, PixelRect r, engine::Colour c, bool enabled);
  void bar(const DrawItem& item, PixelRect r, engine::Colour c);
  void picture(const DrawItem& item, PixelRect r, float scale, engine::Colour c,
               const std::string& id);
  void picture_layers(Shapes& s, PixelRect r, engine::Colour c, const std::string& id, float turn);
  void effect(PixelRect r, engine::Colour c, float age, bool& animating);
  // A label's lines laid out: kept while its text, size and box stay the same, so that a label
  // that only moves (a list scrolling) is neither parsed nor measured again.
  struct LaidRun {
    TextCache::Text text;
    int px = 0;
    std::string str;
  };
  struct LaidLine {
    std::vector<LaidRun> runs;
    float width = 0, height = 0;
    int ascent = 0;
  };
  struct LabelLayout {
    std::string text;
    float font_size = 0, px_per_unit = 0, room = 0, box_h = 0;
    bool bold = false;
    bool outlined = false;
    engine::Colour ink;            // of an outlined text, composed into its cells
    std::uint64_t generation = 0;  // the atlas's, when the runs' texts were fetched
    float width = 0, height = 0;
    std::vector<LaidLine> lines;
    std::uint64_t used = 0;
  };
  // `outlined`: light text, its runs fetched on their rim in `ink`.
  const LabelLayout& layout(const engine::Label& l, PixelRect r, float px_per_unit, bool bold,
                            bool outlined, engine::Colour ink);
  TextCache::Text fetch_text(const std::string& s, int px, bool bold, bool outlined,
                             engine::Colour ink);
  void draw_text(const TextCache::Text& t, PixelRect dst, engine::Colour c);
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
  std::vector<DrawnText> texts_;
  std::unordered_map<const engine::Object*, LabelLayout> layouts_;

  // The still part of the picture under what moves (a list's panel while the list scrolls, the
  // board under a flying cap): drawn once into a layer, then copied while it stays as it was.
  struct Layer {
    TextureId texture = 0;
    int w = 0, h = 0;
    std::vector<std::uint64_t> keys;  // of the items in it, in drawing order
    std::vector<DrawnLabel> labels;   // their labels
    bool unavailable = false;         // the presenter has no layers
    // Composed by draw_over_layer: which items of a picture of `items` items it holds (`keys`
    // are theirs) and the pixels each covers; empty for a layer of the first items.
    std::vector<std::size_t> members;
    std::vector<PixelRect> bounds;
    std::size_t items = 0;
  };
  Layer layer_;
  // The rows of a scrolled list over the window's solid ground, drawn once with room above and
  // below, copied at the list's offset while its rows stand as they were drawn there.
  struct ListRow {
    const engine::Object* object = nullptr;
    std::uint64_t key = 0;  // how it looks, placed from the list's origin
    PixelRect bounds;       // what it covers in the layer
    std::size_t item = 0;   // its index in this picture's items
    bool shown = false;     // among this picture's items (else scrolled out of the window)
    bool labelled = false;  // its label, in the layer's pixels
    DrawnLabel label;
  };
  struct ListLayer {
    TextureId texture = 0;
    int w = 0, h = 0, room = 0;
    PixelRect part;                    // where on the picture it is copied
    float anchor_x = 0, anchor_y = 0;  // the list's snapped origin when it was drawn
    engine::Colour ground;
    std::vector<ListRow> rows;  // in drawing order
    std::uint64_t generation = ~std::uint64_t{0};
    bool refused = false;  // its rows draw beyond the solid part: drawn each time
  };
  ListLayer list_;
  std::vector<ListRow> list_rows_;
  std::vector<ListRow> list_grown_;       // the layer's rows as they will be
  std::vector<char> list_fresh_;          // of list_grown_: come since the layer was drawn
  std::vector<char> list_redo_;           // of list_grown_: wiped (and drawn again when shown)
  std::vector<std::size_t> list_placed_;  // where each of the layer's rows went in list_grown_
  bool composing_list_ = false;
  std::size_t list_layers_drawn_ = 0;
  // The lists (their origins) shown in the last picture and in this one.
  std::vector<const engine::Object*> anchors_seen_, anchors_now_;
  std::vector<std::uint64_t> keys_, last_keys_;  // this picture's items and the last one's
  std::vector<Look> looks_;
  std::vector<char> still_;
  std::vector<char> member_;     // this picture's items in the layer (draw_over_layer)
  std::vector<PixelRect> over_;  // what the items drawn over it cover
  std::size_t from_layer_ = 0;
  bool layers_on_ = true;
  std::uint64_t pictures_drawn_ = 0;
};

}  // namespace view
