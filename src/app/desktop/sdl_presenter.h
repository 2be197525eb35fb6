#pragma once
// The view's triangles and textures on an SDL renderer (a window's or an off-screen surface's).
#include <SDL.h>

#include <vector>

#include "view/presenter.h"

namespace desktop {

class SdlPresenter : public view::Presenter {
 public:
  explicit SdlPresenter(SDL_Renderer* renderer);
  ~SdlPresenter() override;
  SdlPresenter(const SdlPresenter&) = delete;
  SdlPresenter& operator=(const SdlPresenter&) = delete;

  SDL_Renderer* renderer() const { return renderer_; }

  void output_size(int& w, int& h) const override;
  bool prefers_fills() const override { return software_; }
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

 private:
  // A texture and the modulation and blend last set on it: SDL keeps them with the texture.
  struct Texture {
    SDL_Texture* texture = nullptr;
    engine::Colour tint;
    view::Blend blend = view::Blend::Over;
  };
  Texture* find(view::TextureId t);
  view::TextureId keep(SDL_Texture* t);
  void set(Texture& t, engine::Colour tint, view::Blend blend);

  SDL_Renderer* renderer_;
  bool software_ = false;
  std::vector<Texture> textures_;  // id - 1; a freed one is reused
};

}  // namespace desktop
