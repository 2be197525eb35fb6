#pragma once
// What a front end does with a drawn frame: keeps textures the view fills and draws textured
// triangles from them. Everything the view draws comes down to these calls, in order, so two
// front ends that follow them give the same picture.
//
// Pixels are ARGB8888 words (alpha in the top byte) with straight, not premultiplied, alpha.
// Textures are sampled at the nearest pixel. A vertex colour, or a copy's tint, multiplies the
// texture's colour and alpha. Blending is the usual "over" of straight alpha:
//   colour = src.rgb * src.a + dst.rgb * (1 - src.a),  alpha = src.a + dst.a * (1 - src.a).
#include <cstdint>

#include "engine/math.h"
#include "view/viewport.h"

namespace view {

using TextureId = std::uint32_t;  // 0 is no texture

// A part of a texture, in whole pixels.
struct TexelRect {
  int x = 0, y = 0, w = 0, h = 0;
};

struct Vertex {
  Point position;         // in pixels of the picture
  engine::Colour colour;  // multiplies the texture
  Point uv;               // in shares of the texture's size
};

enum class Blend { None, Over };

class Presenter {
 public:
  virtual ~Presenter() = default;

  // The size of the picture in pixels (a window's drawable, an image being made).
  virtual void output_size(int& w, int& h) const = 0;
  // True where a large plain fill is much cheaper than drawing the same box from a texture (a
  // software renderer): the painter then asks for fill() instead.
  virtual bool prefers_fills() const { return false; }

  // A texture of `w` x `h` pixels, its content undefined until written; 0 when none can be made.
  virtual TextureId create_texture(int w, int h) = 0;
  // Writes `at` of texture `t` from `pixels` (rows of `pitch` pixels).
  virtual void update_texture(TextureId t, TexelRect at, const std::uint32_t* pixels,
                              int pitch) = 0;
  virtual void destroy_texture(TextureId t) = 0;

  // Triangles from texture `t`, blended over: `index_count` indices into `vertices`, three a
  // triangle.
  virtual void triangles(TextureId t, const Vertex* vertices, int vertex_count, const int* indices,
                         int index_count) = 0;
  // The whole of texture `t` stretched over `dst`, multiplied by `tint`.
  virtual void copy(TextureId t, PixelRect dst, engine::Colour tint, Blend blend) = 0;
  // Part `from` of texture `t` over `dst` of the same size, untinted. The default draws it as two
  // triangles (blended over); a presenter that can copies it, which for opaque pixels is the same.
  virtual void copy_part(TextureId t, TexelRect from, int texture_w, int texture_h, PixelRect dst,
                         Blend blend) {
    (void)blend;
    const float u0 = static_cast<float>(from.x) / texture_w,
                v0 = static_cast<float>(from.y) / texture_h,
                u1 = static_cast<float>(from.x + from.w) / texture_w,
                v1 = static_cast<float>(from.y + from.h) / texture_h;
    const engine::Colour white{255, 255, 255, 255};
    const Vertex corners[4] = {{{dst.x, dst.y}, white, {u0, v0}},
                               {{dst.x + dst.w, dst.y}, white, {u1, v0}},
                               {{dst.x + dst.w, dst.y + dst.h}, white, {u1, v1}},
                               {{dst.x, dst.y + dst.h}, white, {u0, v1}}};
    const int order[6] = {0, 1, 2, 2, 3, 0};
    triangles(t, corners, 4, order, 6);
  }
  // A plain box of colour `c`: over when it is translucent, else replacing what is there.
  virtual void fill(PixelRect r, engine::Colour c) = 0;

  // Layers: a texture the presenter can also draw into, for a part of the picture that stands
  // still while the rest moves (drawn once, then copied). 0 when the presenter has none; the view
  // then draws everything every time.
  virtual TextureId create_target(int /*w*/, int /*h*/) { return 0; }
  // What follows is drawn into `target` (from create_target) instead of the picture, with the
  // same blending; 0 goes back to the picture. A target starts undefined: the view covers all of
  // it with opaque pixels first.
  virtual void draw_into(TextureId /*target*/) {}
};

}  // namespace view
