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
  begin();
  page_gl_draw(static_cast<int>(t), 1, vertices, vertex_count, indices, index_count);
}

void PagePresenter::quad(view::TextureId t, view::PixelRect r, engine::Colour c, bool blend) {
  const view::Vertex v[4] = {{{r.x, r.y}, c, {0, 0}},
                             {{r.x + r.w, r.y}, c, {1, 0}},
                             {{r.x + r.w, r.y + r.h}, c, {1, 1}},
                             {{r.x, r.y + r.h}, c, {0, 1}}};
  const int i[6] = {0, 1, 2, 0, 2, 3};
  begin();
  page_gl_draw(static_cast<int>(t), blend ? 1 : 0, v, 4, i, 6);
}

void PagePresenter::copy(view::TextureId t, view::PixelRect dst, engine::Colour tint,
                         view::Blend blend) {
  quad(t, dst, tint, blend == view::Blend::Over);
}

void PagePresenter::fill(view::PixelRect r, engine::Colour c) {
  quad(0, r, c, c.a < 255);
}

void PagePresenter::begin() {
  if (begun_) return;
  begun_ = true;
  page_gl_begin(w_, h_, 0, 0, 0);
}

bool PagePresenter::end() {
  if (!begun_) return false;
  begun_ = false;
  page_gl_end();
  return true;
}

}  // namespace web
