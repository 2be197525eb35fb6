#include "app/desktop/sdl_presenter.h"

#include <cstddef>

namespace desktop {

// The view's vertices are handed to SDL as they are.
static_assert(sizeof(view::Vertex) == sizeof(SDL_Vertex));
static_assert(offsetof(view::Vertex, colour) == offsetof(SDL_Vertex, color));
static_assert(offsetof(view::Vertex, uv) == offsetof(SDL_Vertex, tex_coord));

SdlPresenter::SdlPresenter(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info;
  if (renderer && SDL_GetRendererInfo(renderer, &info) == 0)
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlPresenter::~SdlPresenter() {
  for (auto& t : textures_)
    if (t.texture) SDL_DestroyTexture(t.texture);
}

void SdlPresenter::output_size(int& w, int& h) const {
  w = h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
}

SdlPresenter::Texture* SdlPresenter::find(view::TextureId t) {
  if (t == 0 || t > textures_.size() || !textures_[t - 1].texture) return nullptr;
  return &textures_[t - 1];
}

view::TextureId SdlPresenter::create_texture(int w, int h) {
  SDL_Texture* t =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
  return keep(t);
}

view::TextureId SdlPresenter::create_target(int w, int h) {
  return keep(
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
}

void SdlPresenter::draw_into(view::TextureId target) {
  Texture* found = find(target);
  SDL_SetRenderTarget(renderer_, found ? found->texture : nullptr);
}

view::TextureId SdlPresenter::keep(SDL_Texture* t) {
  if (!t) return 0;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
  std::size_t slot = 0;
  while (slot < textures_.size() && textures_[slot].texture) ++slot;
  if (slot == textures_.size()) textures_.emplace_back();
  textures_[slot] = Texture{t, {}, view::Blend::Over};
  return static_cast<view::TextureId>(slot + 1);
}

void SdlPresenter::update_texture(view::TextureId t, view::TexelRect at,
                                  const std::uint32_t* pixels, int pitch) {
  if (Texture* found = find(t)) {
    SDL_Rect r{at.x, at.y, at.w, at.h};
    SDL_UpdateTexture(found->texture, &r, pixels, pitch * 4);
  }
}

void SdlPresenter::destroy_texture(view::TextureId t) {
  if (Texture* found = find(t)) {
    SDL_DestroyTexture(found->texture);
    *found = {};
  }
}

void SdlPresenter::set(Texture& t, engine::Colour tint, view::Blend blend) {
  if (!(t.tint == tint)) {
    SDL_SetTextureColorMod(t.texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(t.texture, tint.a);
    t.tint = tint;
  }
  if (t.blend != blend) {
    SDL_SetTextureBlendMode(t.texture,
                            blend == view::Blend::None ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    t.blend = blend;
  }
}

void SdlPresenter::triangles(view::TextureId t, const view::Vertex* vertices, int vertex_count,
                             const int* indices, int index_count) {
  Texture* found = find(t);
  if (found) set(*found, {}, view::Blend::Over);
  SDL_RenderGeometry(renderer_, found ? found->texture : nullptr,
                     reinterpret_cast<const SDL_Vertex*>(vertices), vertex_count, indices,
                     index_count);
}

void SdlPresenter::copy(view::TextureId t, view::PixelRect dst, engine::Colour tint,
                        view::Blend blend) {
  Texture* found = find(t);
  if (!found) return;
  set(*found, tint, blend);
  SDL_FRect to{dst.x, dst.y, dst.w, dst.h};
  SDL_RenderCopyF(renderer_, found->texture, nullptr, &to);
}

void SdlPresenter::copy_part(view::TextureId t, view::TexelRect from, int, int, view::PixelRect dst,
                             view::Blend blend) {
  Texture* found = find(t);
  if (!found) return;
  set(*found, {255, 255, 255, 255}, blend);
  SDL_Rect part{from.x, from.y, from.w, from.h};
  SDL_FRect to{dst.x, dst.y, dst.w, dst.h};
  SDL_RenderCopyF(renderer_, found->texture, &part, &to);
}

void SdlPresenter::fill(view::PixelRect r, engine::Colour c) {
  SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_FRect f{r.x, r.y, r.w, r.h};
  SDL_RenderFillRectF(renderer_, &f);
}

}  // namespace desktop
