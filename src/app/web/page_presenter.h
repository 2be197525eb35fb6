#pragma once
// The view's presenter on the page's WebGL2 canvas: textures by number, triangles handed over
// as they are (a view vertex is the page's 20-byte vertex), copies and fills as two triangles,
// and targets (a framebuffer each) drawn into with the same blending as the picture.
#include <cstdint>
#include <vector>

#include "view/presenter.h"

namespace web {

class PagePresenter : public view::Presenter {
 public:
  // The picture's size in drawable pixels: the canvas's CSS size times devicePixelRatio.
  void resize(int w, int h) { w_ = w, h_ = h; }

  void output_size(int& w, int& h) const override { w = w_, h = h_; }
  view::TextureId create_texture(int w, int h) override;
  void update_texture(view::TextureId t, view::TexelRect at, const std::uint32_t* pixels,
                      int pitch) override;
  void destroy_texture(view::TextureId t) override;
  void triangles(view::TextureId t, const view::Vertex* vertices, int vertex_count,
                 const int* indices, int index_count) override;
  void copy(view::TextureId t, view::PixelRect dst, engine::Colour tint,
            view::Blend blend) override;
  void copy_part(view::TextureId t, view::TexelRect from, int texture_w, int texture_h,
                 view::PixelRect dst, view::Blend blend) override;
  void fill(view::PixelRect r, engine::Colour c) override;
  view::TextureId create_target(int w, int h) override;
  void draw_into(view::TextureId target) override;

  // The picture drawn since the last end() is done (the page shows it when its frame ends);
  // false when nothing was drawn. A picture begins, cleared, with its first drawing call.
  bool end();

 private:
  void begin();
  // Drawing goes onto the picture (begun with its first call) or into the target drawn into.
  void drawing();
  void quad(view::TextureId t, view::PixelRect r, engine::Colour c, bool blend, float u0 = 0,
            float v0 = 0, float u1 = 1, float v1 = 1);

  int w_ = 1, h_ = 1;
  bool begun_ = false;
  view::TextureId into_ = 0;  // the target drawn into; 0: the picture
  view::TextureId next_ = 1;  // 0 is the page's white pixel
  std::vector<std::uint32_t> rows_;
};

}  // namespace web
