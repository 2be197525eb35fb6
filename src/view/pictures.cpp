#include "view/pictures.h"

#include <algorithm>
#include <cmath>

#include "view/raster.h"

namespace view {

namespace {
// Larger pictures (backdrops; slots on a very large screen) get a texture of their own rather
// than filling the atlas. Enough are kept for two backdrops and a board's worth of slots.
constexpr std::size_t kOwnTextures = 24;
constexpr int kAtlasPixels = 256 * 256;
}  // namespace

Pictures::~Pictures() {
  for (auto& [key, m] : own_) painter_.presenter().destroy_texture(m.texture);
}

std::size_t Pictures::Hash::operator()(const PictureKey& k) const {
  std::uint64_t h = 1469598103934665603ull;
  for (std::int64_t v : {std::int64_t{k.kind}, std::int64_t{k.w}, std::int64_t{k.h}, k.a, k.b})
    h = (h ^ static_cast<std::uint64_t>(v)) * 1099511628211ull;
  return static_cast<std::size_t>(h);
}

const Pictures::Made* Pictures::make(const PictureKey& key, int margin, const void* compose,
                                     Call call) {
  int w = key.w + 2 * margin, h = key.h + 2 * margin;
  Raster raster(w, h, &text_);
  call(compose, raster,
       {static_cast<float>(margin), static_cast<float>(margin), static_cast<float>(key.w),
        static_cast<float>(key.h)});
  ++made_;
  // Only the part where something shows is kept: a shadow's margin is mostly clear.
  Made made;
  const std::uint32_t* px = raster.pixels();
  auto row_of = [&](int y) { return px + static_cast<std::size_t>(y) * w; };
  auto clear_row = [&](int y) {
    return std::none_of(row_of(y), row_of(y) + w, [](std::uint32_t p) { return p >> 24; });
  };
  // The clear rows above and below, then each row only as far in as the edges found so far: an
  // opaque picture costs a pixel a row, not a look at every pixel.
  int y0 = 0, y1 = h - 1, x0 = w, x1 = -1;
  while (y0 < h && clear_row(y0)) ++y0;
  while (y1 > y0 && clear_row(y1)) --y1;
  for (int y = y0; y <= y1 && y < h; ++y) {
    const std::uint32_t* row = row_of(y);
    for (int x = 0; x < x0; ++x)
      if (row[x] >> 24) {
        x0 = x;
        break;
      }
    for (int x = w - 1; x > x1; --x)
      if (row[x] >> 24) {
        x1 = x;
        break;
      }
  }
  if (x1 < 0) {
    made.empty = true;
    return &(made_in_atlas_[key] = made);
  }
  made = {{}, 0, false, false, x0, y0, x1 - x0 + 1, y1 - y0 + 1};
  const std::uint32_t* shown = px + static_cast<std::size_t>(y0) * w + x0;
  bool small = made.w * made.h <= kAtlasPixels;
  if (AtlasCell cell = small ? painter_.store(made.w, made.h, shown, w) : AtlasCell{}) {
    if (generation_ != painter_.generation()) {  // storing started the atlas over
      made_in_atlas_.clear();
      generation_ = painter_.generation();
    }
    made.cell = cell;
    return &(made_in_atlas_[key] = made);
  }
  Presenter& presenter = painter_.presenter();
  TextureId t = presenter.create_texture(made.w, made.h);
  if (!t) return nullptr;
  presenter.update_texture(t, {0, 0, made.w, made.h}, shown, w);
  if (own_.size() >= kOwnTextures) {
    presenter.destroy_texture(own_.back().second.texture);
    own_.pop_back();
  }
  made.texture = t;
  made.opaque = raster.opaque();
  own_.emplace_front(key, made);
  return &own_.front().second;
}

void Pictures::draw_any(PictureKey key, PixelRect box, float margin, float scale,
                        engine::Colour tint, const void* compose, Call call) {
  key.w = static_cast<int>(std::lround(box.w));
  key.h = static_cast<int>(std::lround(box.h));
  // A pixel more than asked for: a shadow's rounded edge may reach into it.
  int m = static_cast<int>(std::ceil(std::max(margin, 0.0f))) + (margin > 0 ? 1 : 0);
  if (key.w <= 0 || key.h <= 0 || tint.a == 0) return;
  if (generation_ != painter_.generation()) {
    made_in_atlas_.clear();
    generation_ = painter_.generation();
  }
  const Made* made = nullptr;
  if (auto it = made_in_atlas_.find(key); it != made_in_atlas_.end()) made = &it->second;
  for (auto it = own_.begin(); !made && it != own_.end(); ++it)
    if (it->first == key) {
      own_.splice(own_.begin(), own_, it);
      made = &own_.front().second;
    }
  if (!made) made = make(key, m, compose, call);
  if (!made || made->empty) return;

  // Whole pixels at its own size, so that the copy is the picture pixel for pixel.
  float w = static_cast<float>(key.w + 2 * m), h = static_cast<float>(key.h + 2 * m);
  PixelRect dst{std::round(box.x) - m, std::round(box.y) - m, w, h};
  if (scale != 1) {
    float cx = box.x + box.w / 2, cy = box.y + box.h / 2;
    dst = {cx - w * scale / 2, cy - h * scale / 2, w * scale, h * scale};
  }
  const float sx = dst.w / w, sy = dst.h / h;
  dst = {dst.x + made->x * sx, dst.y + made->y * sy, made->w * sx, made->h * sy};
  if (made->texture) {
    // An opaque picture is a plain copy, several times cheaper than a blend on the software
    // renderer.
    bool plain = made->opaque && tint.a == 255;
    painter_.texture(made->texture, dst, tint, plain ? Blend::None : Blend::Over);
  } else {
    painter_.image(made->cell, dst, tint);
  }
}

}  // namespace view
