/*
 * Carries out the view's drawing on an SDL renderer, writing into the picture's pixels itself
 * where picture_pixels() allows it. Texture ids lead through find() to SDL textures, and each draw
 * reports its bounds to drawn_over() so that a kept layer can later be restored in parts. A layer
 * goes through create_target(), draw_into() with its id, the drawing, draw_into() with another
 * target, then copy(). SDL queues its work while the direct writes land at once, so the queue is
 * flushed before them to keep the order of drawing.
 */
#include "app/desktop/sdl_presenter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <utility>

#include "app/desktop/blend_rows.h"

namespace desktop {

// The view's vertices are handed to SDL as they are.
static_assert(sizeof(view::Vertex) == sizeof(SDL_Vertex));
static_assert(offsetof(view::Vertex, colour) == offsetof(SDL_Vertex, color));
static_assert(offsetof(view::Vertex, uv) == offsetof(SDL_Vertex, tex_coord));

namespace {

// `v` when it is a whole number of pixels (a texel edge: `share` * `size`, exactly), else -1.
int whole(double v) {
  // Written as a negated test so that NaN fails too. With 64 texels a share of 0.25 gives 16,
  // while 0.3 gives about 19.2 and so -1.
  if (!(v >= 0 && v < 1 << 24) || v != std::floor(v)) return -1;
  return static_cast<int>(v);
}

bool white(const view::Vertex& v) {
  return v.colour.r == 255 && v.colour.g == 255 && v.colour.b == 255 && v.colour.a == 255;
}

// Where six indices from `at` draw an upright rectangle of a texture of `tw` x `th` texels, pixel
// for pixel and untinted, as the painter lays a picture out (corners 0 1 2 / 2 3 0, the first at
// the top left): its texels and its place in whole pixels. False for anything else.
bool plain_quad(const view::Vertex* vertices, int vertex_count, const int* at, int tw, int th,
                int& sx, int& sy, int& w, int& h, int& dx, int& dy) {
  // The fourth corner is at[4], because at[3] and at[5] repeat corners 2 and 0: indices 4 5 6 6 7
  // 4 pass and give corners 4, 5, 6 and 7.
  const int i0 = at[0], i1 = at[1], i2 = at[2], i3 = at[4];
  if (at[3] != i2 || at[5] != i0) return false;
  // Checked before any vertex is read through them.
  for (int i : {i0, i1, i2, i3})
    if (i < 0 || i >= vertex_count) return false;
  const view::Vertex &a = vertices[i0], &b = vertices[i1], &c = vertices[i2], &d = vertices[i3];
  if (!white(a) || !white(b) || !white(c) || !white(d)) return false;
  // With a at the top left, b, c and d follow clockwise. The exact comparisons turn away rotated
  // and slanted shapes.
  if (b.position.y != a.position.y || c.position.x != b.position.x ||
      d.position.y != c.position.y || d.position.x != a.position.x)
    return false;
  if (b.uv.y != a.uv.y || c.uv.x != b.uv.x || d.uv.y != c.uv.y || d.uv.x != a.uv.x) return false;
  const double x0 = a.position.x, y0 = a.position.y, x1 = c.position.x, y1 = c.position.y;
  // Places may be negative, since blend_into() cuts them to the picture, but the far corner must
  // lie right of and below the first, which excludes mirrored pictures.
  if (!(x0 == std::floor(x0) && y0 == std::floor(y0) && x1 == std::floor(x1) &&
        y1 == std::floor(y1) && std::abs(x0) < 1 << 24 && std::abs(y0) < 1 << 24 && x1 > x0 &&
        y1 > y0 && x1 - x0 < 1 << 24 && y1 - y0 < 1 << 24))
    return false;
  const int u0 = whole(static_cast<double>(a.uv.x) * tw),
            v0 = whole(static_cast<double>(a.uv.y) * th),
            u1 = whole(static_cast<double>(c.uv.x) * tw),
            v1 = whole(static_cast<double>(c.uv.y) * th);
  // Texels and pixels must span the same size, or the picture would be scaled: shares 0.25 to 0.75
  // of 64 texels are 16 to 48, right for a quad 32 pixels wide. A -1 in u1 or v1 fails here as
  // well, because the quad's size is above zero.
  if (u0 < 0 || v0 < 0 || u1 > tw || v1 > th || u1 - u0 != x1 - x0 || v1 - v0 != y1 - y0)
    return false;
  sx = u0;
  sy = v0;
  w = u1 - u0;
  h = v1 - v0;
  dx = static_cast<int>(x0);
  dy = static_cast<int>(y0);
  return true;
}

}  // namespace

// Without a renderer, or when SDL cannot describe it, `software_` stays false and everything is
// drawn through SDL.
SdlPresenter::SdlPresenter(SDL_Renderer* renderer, SDL_Surface* canvas)
    : renderer_(renderer), canvas_(canvas) {
  SDL_RendererInfo info;
  if (renderer && SDL_GetRendererInfo(renderer, &info) == 0)
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// Must run while the renderer still exists: SDL frees a renderer's textures along with it.
SdlPresenter::~SdlPresenter() {
  for (auto& t : textures_)
    if (t.texture) SDL_DestroyTexture(t.texture);
}

void SdlPresenter::output_size(int& w, int& h) const {
  w = h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
}

// Ids are slot + 1, so 0 means no texture, and a freed slot gives null. The pointer goes into
// `textures_` and holds only until keep() next adds a slot.
SdlPresenter::Texture* SdlPresenter::find(view::TextureId t) {
  if (t == 0 || t > textures_.size() || !textures_[t - 1].texture) return nullptr;
  return &textures_[t - 1];
}

view::TextureId SdlPresenter::create_texture(int w, int h) {
  // A streaming texture of the software renderer is a surface whose pixels can be read here.
  SDL_Texture* t =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                        software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, w, h);
  view::TextureId id = keep(t);
  // keep() records neither the size nor `readable`, which plain_quad() and copy() rely on to
  // choose the direct way.
  if (Texture* found = find(id)) {
    found->w = w;
    found->h = h;
    found->readable = software_;
  }
  return id;
}

view::TextureId SdlPresenter::create_target(int w, int h) {
  // A layer of the picture's size is the picture kept: a streaming texture in its format.
  if (SDL_Surface* picture = into_target_ ? nullptr : picture_pixels();
      picture && picture->w == w && picture->h == h) {
    view::TextureId id = keep(
        SDL_CreateTexture(renderer_, picture->format->format, SDL_TEXTUREACCESS_STREAMING, w, h));
    if (Texture* found = find(id)) {
      found->w = w;
      found->h = h;
      found->kept = true;
      return id;
    }
  }
  // Also the way out when the streaming texture could not be made: keep() then gave 0 and find()
  // null.
  return keep(
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
}

void SdlPresenter::draw_into(view::TextureId target) {
  Texture* found = find(target);
  if (found && found->kept) {
    // Drawn on the picture, kept when the layer is done.
    SDL_SetRenderTarget(renderer_, nullptr);
    // The layer's drawing lands on the picture itself, so picture_pixels() still lets it be
    // blended directly.
    into_target_ = false;
    keeping_ = target;
    return;
  }
  // A kept layer ends when another target is chosen. Its pixels are taken before `into_target_`
  // can become true below, since picture_pixels() would then give null.
  if (keeping_) {
    const view::TextureId kept = std::exchange(keeping_, 0);
    Texture* layer = find(kept);
    SDL_Surface* picture = picture_pixels();
    void* texels = nullptr;
    int pitch = 0;
    if (layer && picture && picture->w == layer->w && picture->h == layer->h &&
        SDL_LockTexture(layer->texture, nullptr, &texels, &pitch) == 0) {
      // The layer is the picture as it stands: copied out of it, row by row.
      auto* to = static_cast<std::uint8_t*>(texels);
      const auto* from = static_cast<const std::uint8_t*>(picture->pixels);
      // Row by row because the two pitches may differ: a picture 100 pixels wide copies 400 bytes
      // a row, whatever padding follows them.
      for (int y = 0; y < picture->h; ++y)
        std::memcpy(to + static_cast<std::ptrdiff_t>(y) * pitch,
                    from + static_cast<std::ptrdiff_t>(y) * picture->pitch,
                    static_cast<std::size_t>(picture->w) * 4);
      SDL_UnlockTexture(layer->texture);
      // Layer and picture are now equal, so the list of parts to restore starts empty.
      holding_ = kept;
      held_picture_ = picture;
      held_w_ = picture->w;
      held_h_ = picture->h;
      dirty_.clear();
    }
  }
  // Target 0 or an unknown id means the picture again.
  SDL_SetRenderTarget(renderer_, found ? found->texture : nullptr);
  into_target_ = found != nullptr;
}

void SdlPresenter::drawn_over(float x0, float y0, float x1, float y1) {
  // With no layer held there is nothing to restore, and drawing into another target leaves the
  // picture as it was.
  if (!holding_ || into_target_) return;
  // Whatever the edges touch, and a pixel more.
  const float left = std::floor(x0) - 1, top = std::floor(y0) - 1, right = std::ceil(x1) + 1,
              bottom = std::ceil(y1) + 1;
  // Cut to the picture, so copy_rows() can use the parts unchecked. On a wide enough picture, x
  // from 10.2 to 20.5 becomes 9 to 22, a width of 13; x from -30 to -10 becomes 0 to 0 and is
  // dropped.
  const float w = static_cast<float>(held_w_), h = static_cast<float>(held_h_);
  SDL_Rect r{static_cast<int>(std::clamp(left, 0.0f, w)),
             static_cast<int>(std::clamp(top, 0.0f, h)), 0, 0};
  r.w = static_cast<int>(std::clamp(right, 0.0f, w)) - r.x;
  r.h = static_cast<int>(std::clamp(bottom, 0.0f, h)) - r.y;
  if (!(left < right && top < bottom) || r.w <= 0 || r.h <= 0) return;
  constexpr std::size_t kMostParts = 32;
  if (dirty_.size() == kMostParts) {
    // Too many parts: their bounds as one.
    SDL_Rect all = dirty_[0];
    // The bounds may take in pixels nobody drew on. Restoring those costs a little copying but
    // changes nothing, as the layer holds the same pixels there.
    for (const SDL_Rect& d : dirty_) SDL_UnionRect(&all, &d, &all);
    dirty_.assign(1, all);
  }
  dirty_.push_back(r);
}

// One box around the whole run of triangles. It starts inside out, so the first point sets all
// four edges.
void SdlPresenter::drawn_over(const view::Vertex* vertices, const int* indices, int count) {
  if (!holding_ || into_target_ || count <= 0) return;
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (int i = 0; i < count; ++i) {
    const view::Point& p = vertices[indices[i]].position;
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  drawn_over(x0, y0, x1, y1);
}

// `r` has the same place in both, so it must lie inside the picture.
void SdlPresenter::copy_rows(SDL_Surface* to, const std::uint8_t* from, int from_pitch,
                             SDL_Rect r) {
  auto* rows = static_cast<std::uint8_t*>(to->pixels);
  for (int y = r.y; y < r.y + r.h; ++y)
    std::memcpy(
        rows + static_cast<std::ptrdiff_t>(y) * to->pitch + static_cast<std::ptrdiff_t>(r.x) * 4,
        from + static_cast<std::ptrdiff_t>(y) * from_pitch + static_cast<std::ptrdiff_t>(r.x) * 4,
        static_cast<std::size_t>(r.w) * 4);
}

SDL_Surface* SdlPresenter::picture_pixels() {
  // Null here sends the callers back to SDL's own drawing.
  if (!software_ || !direct_ || into_target_) return nullptr;
  SDL_Surface* s = canvas_;
  // Asked for on each call, as SDL replaces a window's surface when the window is resized.
  if (!s)
    if (SDL_Window* window = SDL_RenderGetWindow(renderer_)) s = SDL_GetWindowSurface(window);
  // Copying and blending treat a pixel as one 32-bit word with red, green and blue in these
  // places, so any other layout is left to SDL.
  if (!s || !s->pixels || SDL_MUSTLOCK(s) || s->format->BytesPerPixel != 4 ||
      s->format->Rmask != 0xff0000 || s->format->Gmask != 0xff00 || s->format->Bmask != 0xff)
    return nullptr;
  // What SDL was asked before lands first.
  SDL_RenderFlush(renderer_);
  return s;
}

// Looks at neither the tint nor the blend of `t`: callers pass only readable textures, drawn
// untinted and at their own size.
void SdlPresenter::blend_into(SDL_Surface* picture, const Texture& t, int sx, int sy, int w, int h,
                              int dx, int dy) {
  // Cut to the picture, as SDL's blit cuts to its clip rectangle (the whole picture).
  const SDL_Rect& clip = picture->clip_rect;
  // What is cut on the left is skipped in the texels too: dx -3 with sx 0 and w 10 becomes dx 0,
  // sx 3 and w 7.
  if (dx < clip.x) {
    sx += clip.x - dx;
    w -= clip.x - dx;
    dx = clip.x;
  }
  if (dy < clip.y) {
    sy += clip.y - dy;
    h -= clip.y - dy;
    dy = clip.y;
  }
  // With a clip 100 wide from 0, dx 95 and w 10 leave 5. A picture wholly outside ends at zero or
  // below and returns.
  w = std::min(w, clip.x + clip.w - dx);
  h = std::min(h, clip.y + clip.h - dy);
  if (w <= 0 || h <= 0) return;
  void* texels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(t.texture, nullptr, &texels, &pitch) != 0) return;
  const auto* from = static_cast<const std::uint8_t*>(texels) +
                     static_cast<std::ptrdiff_t>(sy) * pitch + static_cast<std::ptrdiff_t>(sx) * 4;
  auto* to = static_cast<std::uint8_t*>(picture->pixels) +
             static_cast<std::ptrdiff_t>(dy) * picture->pitch + static_cast<std::ptrdiff_t>(dx) * 4;
  for (int row = 0; row < h; ++row)
    blend_row(
        reinterpret_cast<std::uint32_t*>(to + static_cast<std::ptrdiff_t>(row) * picture->pitch),
        reinterpret_cast<const std::uint32_t*>(from + static_cast<std::ptrdiff_t>(row) * pitch), w);
  SDL_UnlockTexture(t.texture);
}

view::TextureId SdlPresenter::keep(SDL_Texture* t) {
  if (!t) return 0;
  // These calls put SDL's state in step with the record made below. set() skips what the record
  // says is already there, so the two must agree.
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
  // The first freed slot is used again, so an id can come to name a different texture.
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
    // The caller's pitch counts texels and SDL's counts bytes: 64 becomes 256.
    SDL_UpdateTexture(found->texture, &r, pixels, pitch * 4);
  }
}

void SdlPresenter::destroy_texture(view::TextureId t) {
  // Forgotten before the id is free, or a later texture given the same id would be taken for the
  // layer the picture shows.
  if (holding_ == t) holding_ = 0;
  if (keeping_ == t) keeping_ = 0;
  if (Texture* found = find(t)) {
    SDL_DestroyTexture(found->texture);
    *found = {};
  }
}

void SdlPresenter::set(Texture& t, engine::Colour tint, view::Blend blend) {
  // SDL is called only when the value differs from the last one set on this texture.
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
  // Puts back the state keep() gave the texture, in case a copy() left a tint or another blend on
  // it.
  if (found) set(*found, {}, view::Blend::Over);
  const auto* sdl_vertices = reinterpret_cast<const SDL_Vertex*>(vertices);
  // Shapes without a texture, and textures that cannot be read here, go to SDL in one call.
  SDL_Surface* picture = found && found->readable ? picture_pixels() : nullptr;
  if (!picture) {
    drawn_over(vertices, indices, index_count);
    SDL_RenderGeometry(renderer_, found ? found->texture : nullptr, sdl_vertices, vertex_count,
                       indices, index_count);
    return;
  }
  // Runs of anything else go to SDL between the rectangles blended here.
  int sdl_from = 0;
  // Indices before `sdl_from` are drawn, and those from there up to `at` wait for SDL. With 12
  // indices whose first six are a plain quad, the quad is blended, both become 6, `at` moves on to
  // 9 and the loop ends; the last six go to SDL below.
  for (int at = 0; at + 6 <= index_count;) {
    int sx, sy, w, h, dx, dy;
    if (!plain_quad(vertices, vertex_count, indices + at, found->w, found->h, sx, sy, w, h, dx,
                    dy)) {
      // One triangle on, not two, as a rectangle may begin at the very next triangle.
      at += 3;
      continue;
    }
    // What waits comes earlier in the order, so it must reach the pixels before this rectangle is
    // blended over it; the flush makes SDL draw it now.
    if (at > sdl_from) {
      drawn_over(vertices, indices + sdl_from, at - sdl_from);
      SDL_RenderGeometry(renderer_, found->texture, sdl_vertices, vertex_count, indices + sdl_from,
                         at - sdl_from);
      SDL_RenderFlush(renderer_);
    }
    drawn_over(static_cast<float>(dx), static_cast<float>(dy), static_cast<float>(dx + w),
               static_cast<float>(dy + h));
    blend_into(picture, *found, sx, sy, w, h, dx, dy);
    at += 6;
    sdl_from = at;
  }
  // Whatever followed the last rectangle, or everything when none was found.
  if (sdl_from < index_count) {
    drawn_over(vertices, indices + sdl_from, index_count - sdl_from);
    SDL_RenderGeometry(renderer_, found->texture, sdl_vertices, vertex_count, indices + sdl_from,
                       index_count - sdl_from);
  }
}

void SdlPresenter::copy(view::TextureId t, view::PixelRect dst, engine::Colour tint,
                        view::Blend blend) {
  Texture* found = find(t);
  if (!found) return;
  set(*found, tint, blend);
  // Only an untinted, unblended copy over the whole picture can be done by restoring parts, as its
  // result is exactly the layer.
  if (found->kept && blend == view::Blend::None && tint == engine::Colour{255, 255, 255, 255} &&
      dst.x == 0 && dst.y == 0 && dst.w == static_cast<float>(found->w) &&
      dst.h == static_cast<float>(found->h))
    if (SDL_Surface* picture = picture_pixels();
        picture && picture->w == found->w && picture->h == found->h) {
      void* texels = nullptr;
      int pitch = 0;
      if (SDL_LockTexture(found->texture, nullptr, &texels, &pitch) == 0) {
        const auto* from = static_cast<const std::uint8_t*>(texels);
        // The picture still shows the layer but where something was drawn over it since.
        if (holding_ == t && held_picture_ == picture && held_w_ == picture->w &&
            held_h_ == picture->h) {
          for (const SDL_Rect& r : dirty_) copy_rows(picture, from, pitch, r);
        } else {
          // The picture shows something else, or its surface is a new one, perhaps of another
          // size: the whole layer is copied, and it is the one held from now on.
          copy_rows(picture, from, pitch, {0, 0, picture->w, picture->h});
          holding_ = t;
          held_picture_ = picture;
          held_w_ = picture->w;
          held_h_ = picture->h;
        }
        dirty_.clear();
        SDL_UnlockTexture(found->texture);
        return;
      }
    }
  // Noted ahead of the choice below, so the place is restored later whether the blend is done here
  // or by SDL.
  drawn_over(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h);
  // The direct blend neither scales nor places between pixels, so the size must match the texture
  // and the corner must be whole.
  if (blend == view::Blend::Over && tint == engine::Colour{255, 255, 255, 255} && found->readable &&
      dst.w == static_cast<float>(found->w) && dst.h == static_cast<float>(found->h) &&
      dst.x == std::floor(dst.x) && dst.y == std::floor(dst.y) && std::abs(dst.x) < 1 << 24 &&
      std::abs(dst.y) < 1 << 24)
    if (SDL_Surface* picture = picture_pixels())
      return blend_into(picture, *found, 0, 0, found->w, found->h, static_cast<int>(dst.x),
                        static_cast<int>(dst.y));
  SDL_FRect to{dst.x, dst.y, dst.w, dst.h};
  SDL_RenderCopyF(renderer_, found->texture, nullptr, &to);
}

// The texture's size goes unused, since SDL takes the part in texels.
void SdlPresenter::copy_part(view::TextureId t, view::TexelRect from, int, int, view::PixelRect dst,
                             view::Blend blend) {
  Texture* found = find(t);
  if (!found) return;
  set(*found, {255, 255, 255, 255}, blend);
  drawn_over(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h);
  SDL_Rect part{from.x, from.y, from.w, from.h};
  SDL_FRect to{dst.x, dst.y, dst.w, dst.h};
  SDL_RenderCopyF(renderer_, found->texture, &part, &to);
}

void SdlPresenter::fill(view::PixelRect r, engine::Colour c) {
  // An opaque colour simply replaces what is under it, so the blending is left out.
  SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_FRect f{r.x, r.y, r.w, r.h};
  drawn_over(r.x, r.y, r.x + r.w, r.y + r.h);
  SDL_RenderFillRectF(renderer_, &f);
}

}  // namespace desktop
