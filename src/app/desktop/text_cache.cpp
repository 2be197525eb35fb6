/*
 * Renders strings with SDL_ttf and keeps their atlas cells in a map keyed by text, size and
 * boldness. open() comes first; then get() drops every entry if the painter's generation has
 * moved, looks the string up or renders and stores it, and stamps it with the frame that
 * end_frame() advances. Rendering and measuring both go through font(), which resizes one shared
 * face per style, so a returned face holds its size only until the next call.
 */
#include "app/desktop/text_cache.h"

#include <algorithm>

#include "app/desktop/painter.h"

namespace desktop {

namespace {
constexpr std::uint64_t kForgetAfterFrames = 600;
constexpr int kMinPixelSize = 4, kMaxPixelSize = 400;
}  // namespace

bool TextCache::open(Painter& painter, const std::filesystem::path& font_file, std::string& error) {
  painter_ = &painter;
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

// Faces must be closed while SDL_ttf is still running, so the cache has to go before any TTF_Quit.
TextCache::~TextCache() {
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
  // If resizing fails the old size stays on record, so the next call tries again.
  if (face_size_[style] != pixel_size && TTF_SetFontSize(f, pixel_size) == 0)
    face_size_[style] = pixel_size;
  return f;
}

SDL_Surface* TextCache::render(const std::string& text, int pixel_size, bool bold) {
  if (text.empty()) return nullptr;
  TTF_Font* f = font(pixel_size, bold);
  if (!f) return nullptr;
  SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
  // get() reads the pixels as 32-bit words, so other formats are converted first; a failed
  // conversion gives null.
  if (s && s->format->format != SDL_PIXELFORMAT_ARGB8888) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    s = converted;
  }
  if (s) ++renders_;
  return s;
}

TextCache::Text TextCache::get(const std::string& text, int pixel_size, bool bold) {
  if (text.empty() || !painter_) return {};
  if (generation_ != painter_->generation()) {
    texts_.clear();
    generation_ = painter_->generation();
  }
  Key key{text, pixel_size, bold};
  auto it = texts_.find(key);
  // A string that fails to render is stored too, with an empty cell, so it is not tried again
  // every frame.
  if (it == texts_.end()) {
    Entry e;
    if (SDL_Surface* s = render(text, pixel_size, bold)) {
      SDL_LockSurface(s);
      e.text.cell =
          painter_->store(s->w, s->h, static_cast<const std::uint32_t*>(s->pixels), s->pitch / 4);
      SDL_UnlockSurface(s);
      e.text.w = s->w;
      e.text.h = s->h;
      SDL_FreeSurface(s);
      // Storing may have started the atlas over, taking this cache's earlier entries with it.
      if (generation_ != painter_->generation()) {
        texts_.clear();
        generation_ = painter_->generation();
      }
    }
    e.text.ascent = ascent(pixel_size, bold);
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

// A text 300 wide at size 24 gets 24 * 200 / 300 = 16 for a width of 200; a width of zero or less
// sets no limit.
int TextCache::fitting_size(const std::string& text, int pixel_size, bool bold, float width) {
  if (width <= 0) return pixel_size;
  int w = 0, h = 0;
  measure(text, pixel_size, bold, w, h);
  if (w <= width) return pixel_size;
  return std::max(4, static_cast<int>(pixel_size * width / w));
}

void TextCache::end_frame() {
  ++frame_;
  if (frame_ % 120 != 0) return;
  // With a sweep every 120 frames, an entry goes 601 to 720 frames after its last use.
  std::erase_if(texts_, [&](const auto& e) { return frame_ - e.second.used > kForgetAfterFrames; });
}

}  // namespace desktop
