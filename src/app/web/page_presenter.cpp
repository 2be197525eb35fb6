/*
 * Turns the view's drawing calls into page calls that name textures by number. Copies and fills
 * all end in quad(), and quad() and triangles() both call drawing() first, which begins the
 * picture if nothing has yet, unless a target is being drawn into. end() closes the picture and
 * returns to a state where the next drawing call begins a new one. Textures and targets take their
 * numbers from one counter, so the two never share a number.
 */
#include "app/web/page_presenter.h"

#include <cstring>

#include "app/web/page_imports.h"

namespace web {

static_assert(sizeof(view::Vertex) == 20, "the page reads vertices as 20 bytes each");

view::TextureId PagePresenter::create_texture(int w, int h) {
  if (w <= 0 || h <= 0) return 0;
  view::TextureId t = next_++;
  page_gl_texture(static_cast<int>(t), w, h);
  return t;
}

void PagePresenter::update_texture(view::TextureId t, view::TexelRect at,
                                   const std::uint32_t* pixels, int pitch) {
  if (!t || at.w <= 0 || at.h <= 0) return;
  // The pitch counts pixels, not bytes. For a part 3 wide cut from a picture 8 wide, row 1 is read
  // at pixels + 8 and packed at rows_[3].
  if (pitch != at.w) {  // the page takes rows back to back
    rows_.resize(static_cast<std::size_t>(at.w) * at.h);
    for (int y = 0; y < at.h; ++y)
      std::memcpy(&rows_[static_cast<std::size_t>(y) * at.w],
                  pixels + static_cast<std::size_t>(y) * pitch, sizeof(std::uint32_t) * at.w);
    pixels = rows_.data();
  }
  page_gl_upload(static_cast<int>(t), at.x, at.y, at.w, at.h, pixels);
}

void PagePresenter::destroy_texture(view::TextureId t) {
  if (t) page_gl_forget(static_cast<int>(t));
}

void PagePresenter::triangles(view::TextureId t, const view::Vertex* vertices, int vertex_count,
                              const int* indices, int index_count) {
  if (index_count <= 0) return;
  drawing();
  page_gl_draw(static_cast<int>(t), 1, vertices, vertex_count, indices, index_count);
}

void PagePresenter::quad(view::TextureId t, view::PixelRect r, engine::Colour c, bool blend,
                         float u0, float v0, float u1, float v1) {
  const view::Vertex v[4] = {{{r.x, r.y}, c, {u0, v0}},
                             {{r.x + r.w, r.y}, c, {u1, v0}},
                             {{r.x + r.w, r.y + r.h}, c, {u1, v1}},
                             {{r.x, r.y + r.h}, c, {u0, v1}}};
  // The corners run top left, top right, bottom right, bottom left, and the two triangles share
  // the diagonal from 0 to 2.
  const int i[6] = {0, 1, 2, 0, 2, 3};
  drawing();
  page_gl_draw(static_cast<int>(t), blend ? 1 : 0, v, 4, i, 6);
}

void PagePresenter::copy(view::TextureId t, view::PixelRect dst, engine::Colour tint,
                         view::Blend blend) {
  quad(t, dst, tint, blend == view::Blend::Over);
}

// Pixel for pixel: the part's edges fall on texel edges, so each pixel's centre reads the texel
// under it, as the desktop's copy does.
void PagePresenter::copy_part(view::TextureId t, view::TexelRect from, int texture_w, int texture_h,
                              view::PixelRect dst, view::Blend blend) {
  if (!t || texture_w <= 0 || texture_h <= 0) return;
  const float tw = static_cast<float>(texture_w), th = static_cast<float>(texture_h);
  // Texels become fractions of the whole texture: a part at x 16, 16 wide, in a texture 64 wide
  // runs from u 0.25 to 0.5.
  quad(t, dst, {255, 255, 255, 255}, blend == view::Blend::Over, from.x / tw, from.y / th,
       (from.x + from.w) / tw, (from.y + from.h) / th);
}

void PagePresenter::fill(view::PixelRect r, engine::Colour c) {
  // An opaque colour simply replaces what is there; blending is needed only when the alpha is
  // below 255.
  quad(0, r, c, c.a < 255);
}

view::TextureId PagePresenter::create_target(int w, int h) {
  if (w <= 0 || h <= 0) return 0;
  view::TextureId t = next_++;
  // When the page refuses, the number is used up all the same and the caller gets 0, which means
  // no target.
  return page_gl_target(static_cast<int>(t), w, h) ? t : 0;
}

void PagePresenter::draw_into(view::TextureId target) {
  if (target == into_) return;
  into_ = target;
  page_gl_draw_into(static_cast<int>(target));
}

void PagePresenter::drawing() {
  // Drawing into a target does not begin the picture, so a frame that draws only into targets
  // makes end() return false.
  if (!into_) begin();
}

void PagePresenter::begin() {
  if (begun_) return;
  begun_ = true;
  page_gl_begin(w_, h_, 0, 0, 0);
}

bool PagePresenter::end() {
  // Done even when no picture was begun: a target left selected would otherwise receive the next
  // frame's drawing.
  if (into_) draw_into(0);
  if (!begun_) return false;
  begun_ = false;
  page_gl_end();
  return true;
}

}  // namespace web
