#include "app/desktop/text_cache.h"

#include <algorithm>

namespace desktop {

namespace {
constexpr std::uint64_t kForgetAfterFrames = 600;
constexpr int kMinPixelSize = 4, kMaxPixelSize = 400;
}  // namespace

bool TextCache::open(SDL_Renderer* renderer, const std::filesystem::path& font_file,
                     std::string& error) {
  renderer_ = renderer;
  file_ = font_file;
  if (!TTF_WasInit() && TTF_Init() != 0) {
    error = std::string("text: ") + TTF_GetError();
    return false;
  }
  if (!font(32, false)) {
    error = "font " + file_.string() + ": " + TTF_GetError();
    return false;
  }
  return true;
}

TextCache::~TextCache() {
  for (auto& [key, e] : texts_)
    if (e.text.texture) SDL_DestroyTexture(e.text.texture);
  for (TTF_Font* f : faces_)
    if (f) TTF_CloseFont(f);
}

TTF_Font* TextCache::font(int pixel_size, bool bold) {
  pixel_size = std::clamp(pixel_size, kMinPixelSize, kMaxPixelSize);
  int style = bold ? 1 : 0;
  TTF_Font*& f = faces_[style];
  if (!f) {
    f = TTF_OpenFont(file_.c_str(), pixel_size);
    if (!f) return nullptr;
    if (bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    face_size_[style] = pixel_size;
  }
  if (face_size_[style] != pixel_size && TTF_SetFontSize(f, pixel_size) == 0)
    face_size_[style] = pixel_size;
  return f;
}

const TextCache::Text& TextCache::get(const std::string& text, int pixel_size, bool bold) {
  static const Text kNone;
  if (text.empty()) return kNone;
  Key key{text, pixel_size, bold};
  auto it = texts_.find(key);
  if (it == texts_.end()) {
    Entry e;
    if (TTF_Font* f = font(pixel_size, bold)) {
      SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
      if (s) {
        e.text.texture = SDL_CreateTextureFromSurface(renderer_, s);
        e.text.w = s->w;
        e.text.h = s->h;
        SDL_FreeSurface(s);
        if (e.text.texture) SDL_SetTextureBlendMode(e.text.texture, SDL_BLENDMODE_BLEND);
      }
      e.text.ascent = TTF_FontAscent(f);
      ++renders_;
    }
    it = texts_.emplace(std::move(key), e).first;
  }
  it->second.used = frame_;
  return it->second.text;
}

void TextCache::measure(const std::string& text, int pixel_size, bool bold, int& w, int& h) {
  w = h = 0;
  if (TTF_Font* f = font(pixel_size, bold)) {
    if (text.empty())
      h = TTF_FontHeight(f);
    else
      TTF_SizeUTF8(f, text.c_str(), &w, &h);
  }
}

int TextCache::ascent(int pixel_size, bool bold) {
  TTF_Font* f = font(pixel_size, bold);
  return f ? TTF_FontAscent(f) : 0;
}

void TextCache::end_frame() {
  ++frame_;
  if (frame_ % 120 != 0) return;
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (frame_ - it->second.used > kForgetAfterFrames) {
      if (it->second.text.texture) SDL_DestroyTexture(it->second.text.texture);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace desktop
