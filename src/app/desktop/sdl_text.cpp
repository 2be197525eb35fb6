#include "app/desktop/sdl_text.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace desktop {

namespace {

// The font file mapped into memory, read-only, or nothing (`size` 0) when it cannot be.
void* map_file(const std::filesystem::path& file, std::size_t& size) {
  size = 0;
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st {};
  void* at = MAP_FAILED;
  if (::fstat(fd, &st) == 0 && st.st_size > 0)
    at = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
  ::close(fd);
  if (at == MAP_FAILED) return nullptr;
  size = static_cast<std::size_t>(st.st_size);
  // The faces read a table here and a glyph there: only the pages they read are brought in.
  ::madvise(at, size, MADV_RANDOM);
  return at;
}

}  // namespace

SdlText::SdlText(const std::filesystem::path& font_file) : file_(font_file) {
  // Both faces read the one mapping: read through the file, a face's glyphs cost a seek and a
  // read each, thousands of calls into the system before the first picture.
  mapped_ = map_file(file_, mapped_size_);
  if (!TTF_WasInit() && TTF_Init() != 0)
    error_ = std::string("text: ") + TTF_GetError();
  else if (!font(32, false))
    error_ = "font " + file_.string() + ": " + TTF_GetError();
}

SdlText::~SdlText() {
  for (TTF_Font* f : faces_)
    if (f) TTF_CloseFont(f);
  if (mapped_) ::munmap(mapped_, mapped_size_);
}

bool SdlText::ok(std::string& error) const {
  error = error_;
  return error_.empty();
}

TTF_Font* SdlText::font(int pixel_size, bool bold) {
  int style = bold ? 1 : 0;
  TTF_Font*& f = faces_[style];
  if (!f) {
    // A file that cannot be mapped is read as a file.
    f = mapped_ ? TTF_OpenFontRW(SDL_RWFromConstMem(mapped_, static_cast<int>(mapped_size_)), 1,
                                 pixel_size)
                : TTF_OpenFont(file_.c_str(), pixel_size);
    if (!f) return nullptr;
    if (bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    face_size_[style] = pixel_size;
  }
  if (face_size_[style] != pixel_size && TTF_SetFontSize(f, pixel_size) == 0)
    face_size_[style] = pixel_size;
  return f;
}

bool SdlText::render(const std::string& text, int pixel_size, bool bold, view::TextBitmap& out) {
  TTF_Font* f = font(pixel_size, bold);
  if (!f || text.empty()) return false;
  SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (s && s->format->format != SDL_PIXELFORMAT_ARGB8888) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    s = converted;
  }
  if (!s) return false;
  out.w = s->w;
  out.h = s->h;
  out.pixels.resize(static_cast<std::size_t>(s->w) * s->h);
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) +
                                                       static_cast<std::ptrdiff_t>(y) * s->pitch);
    std::copy_n(row, s->w, out.pixels.begin() + static_cast<std::ptrdiff_t>(y) * s->w);
  }
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  return true;
}

void SdlText::measure(const std::string& text, int pixel_size, bool bold, int& w, int& h) {
  w = h = 0;
  if (TTF_Font* f = font(pixel_size, bold)) {
    if (text.empty())
      h = TTF_FontHeight(f);
    else
      TTF_SizeUTF8(f, text.c_str(), &w, &h);
  }
}

int SdlText::ascent(int pixel_size, bool bold) {
  TTF_Font* f = font(pixel_size, bold);
  return f ? TTF_FontAscent(f) : 0;
}

}  // namespace desktop
