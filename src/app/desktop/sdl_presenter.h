#pragma once
// The view's triangles and textures on an SDL renderer (a window's or an off-screen surface's).
// On SDL's software renderer a picture copied pixel for pixel and blended over the picture (most
// of what a frame draws: slots, caps, buttons, text cells) is blended here, straight into the
// picture's pixels, with SDL's own arithmetic four pixels at a time; everything else goes
// through SDL, in the same order. A layer as large as the picture is drawn there too: the
// picture is drawn as usual and then kept as the layer; copying the layer back puts back only
// the parts drawn over since (what moved), not the whole picture.
#include <SDL.h>

#include <vector>

#include "view/presenter.h"

namespace desktop {

class SdlPresenter : public view::Presenter {
 public:
  // `canvas`: the surface a software renderer without a window draws into (an off-screen
  // picture); a window's renderer finds its own.
  explicit SdlPresenter(SDL_Renderer* renderer, SDL_Surface* canvas = nullptr);
  ~SdlPresenter() override;
  SdlPresenter(const SdlPresenter&) = delete;
  SdlPresenter& operator=(const SdlPresenter&) = delete;

  SDL_Renderer* renderer() const { return renderer_; }
  // Off, every copy goes through SDL: what the direct copies are compared with.
  void copy_directly(bool on) { direct_ = on; }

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
    int w = 0, h = 0;
    bool readable = false;  // its pixels can be read here (a streaming texture)
    bool kept = false;      // a layer kept from the picture (in the picture's format)
  };
  Texture* find(view::TextureId t);
  view::TextureId keep(SDL_Texture* t);
  void set(Texture& t, engine::Colour tint, view::Blend blend);
  // The picture's pixels when the next draw may write them here (software renderer, drawing
  // into the picture rather than a layer), with everything SDL was asked before drawn; else null.
  SDL_Surface* picture_pixels();
  // Blends `w` x `h` texels of `t` from (`sx`, `sy`) over the picture at (`dx`, `dy`), cut to it.
  void blend_into(SDL_Surface* picture, const Texture& t, int sx, int sy, int w, int h, int dx,
                  int dy);
  // What was drawn on the picture since it last showed the layer `holding_`: what copying the
  // layer back puts back.
  void drawn_over(float x0, float y0, float x1, float y1);
  void drawn_over(const view::Vertex* vertices, const int* indices, int count);
  // Rows of `from` (of the picture's size and format, `from_pitch` bytes a row) copied into `r`
  // of the picture `to`.
  static void copy_rows(SDL_Surface* to, const std::uint8_t* from, int from_pitch, SDL_Rect r);

  SDL_Renderer* renderer_;
  SDL_Surface* canvas_ = nullptr;
  bool software_ = false;
  bool direct_ = true;
  bool into_target_ = false;     // drawing into a layer
  view::TextureId keeping_ = 0;  // the kept layer being drawn (on the picture)
  // The kept layer the picture shows but for `dirty_`, and the picture it was kept from.
  view::TextureId holding_ = 0;
  SDL_Surface* held_picture_ = nullptr;
  int held_w_ = 0, held_h_ = 0;
  std::vector<SDL_Rect> dirty_;
  std::vector<Texture> textures_;  // id - 1; a freed one is reused
};

}  // namespace desktop
