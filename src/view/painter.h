#pragma once
// Everything a frame draws goes through here. Pictures from the atlas, plain fills and polygons
// are queued as triangles and handed to the presenter in one call for as long as they come from
// the same texture, so a whole board costs a few calls rather than one or more per cap. Where the
// presenter prefers it (a software renderer), a large fill is a fill of its own (much cheaper per
// pixel there than a stretched picture).
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/math.h"
#include "view/atlas.h"
#include "view/presenter.h"
#include "view/viewport.h"

namespace view {

class Painter {
 public:
  explicit Painter(Presenter& presenter);
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  Presenter& presenter() const { return presenter_; }
  bool software() const { return software_; }

  // Stores a picture (ARGB8888, straight alpha, `pitch` in pixels) in the atlas. When the atlas
  // is full it starts over (what was queued is drawn first) and the picture goes into the fresh
  // atlas; an empty cell only for a picture larger than a page.
  AtlasCell store(int w, int h, const std::uint32_t* pixels, int pitch);
  // Changes whenever the atlas starts over: every cell stored before is gone.
  std::uint64_t generation() const { return atlas_.generation(); }
  // True once after the atlas started over during a frame: cells fetched earlier in that frame
  // may have been overwritten, so the frame must be drawn again.
  bool take_restart() { return std::exchange(restarted_, false); }

  // Part `part` of a stored picture (all of it when null) into `dst`, tinted by `tint`.
  void image(const AtlasCell& cell, const PixelRect& dst, engine::Colour tint,
             const TexelRect* part = nullptr);
  void fill(PixelRect r, engine::Colour c);
  // Triangles, three points each.
  void triangles(const Point* points, int count, engine::Colour c);
  // A texture of its own (a backdrop too large for the atlas), all of it over `dst`.
  void texture(TextureId texture, const PixelRect& dst, engine::Colour tint, Blend blend);
  // Part `from` of a texture of `w` x `h` pixels (a layer), untinted, over `dst` of its size.
  void texture_part(TextureId texture, int w, int h, TexelRect from, const PixelRect& dst,
                    Blend blend);

  // What follows is cut to `r` (whole pixels best) until unclip(): a scrolled list's rows stay
  // inside its window. Cut here, on the triangles themselves, so every presenter shows the same.
  void clip(const PixelRect& r);
  void unclip() { clipping_ = false; }
  bool clipping() const { return clipping_; }

  // From track() on, the bounds of everything drawn are kept until tracked() (a layer checks what
  // its parts cover); `measure_only`: nothing is drawn meanwhile, only its bounds kept.
  void track(bool measure_only = false);
  PixelRect tracked();

  // Hands what is queued to the presenter.
  void flush();
  // Calls into the presenter that draw, since the painter was made.
  std::uint64_t draw_calls() const { return draw_calls_; }

 private:
  void use(TextureId texture);
  AtlasCell current_cell() const {
    AtlasCell c;
    c.texture = current_;
    return c;
  }
  void vertex(float x, float y, engine::Colour c, float u, float v);
  void quad(const PixelRect& dst, engine::Colour tint, float u0, float v0, float u1, float v1);
  void clipped_triangle(const Point* corners, engine::Colour c, float u, float v);

  Presenter& presenter_;
  bool software_ = false;
  Atlas atlas_;
  TextureId current_ = 0;
  AtlasCell white_;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
  std::uint64_t draw_calls_ = 0;
  bool restarted_ = false;
  bool clipping_ = false;
  PixelRect clip_;
  bool tracking_ = false, measuring_ = false;
  float left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
  void touch(float x0, float y0, float x1, float y1);
};

}  // namespace view
