#include "app/desktop/png_file.h"

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <system_error>
#include <vector>

namespace desktop {

namespace {

// libpng reports errors by longjmp; nothing here has a destructor to skip.
bool encode(FILE* out, SDL_Surface* rgba) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return false;
  }
  png_init_io(png, out);
  png_set_IHDR(png, info, rgba->w, rgba->h, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y)
    png_write_row(
        png, static_cast<png_bytep>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch);
  SDL_UnlockSurface(rgba);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

// A picture is meant to be shared: readable by all, writable by its owner only, never more
// than that whatever the umask allows (a stricter umask still narrows it). The part file is made
// anew, since a stale one, or a link planted in its place, would keep its own mode or lead
// elsewhere; the rename gives the picture its mode.
constexpr mode_t kPictureMode = 0644;

FILE* open_fresh(const std::filesystem::path& temp) {
  ::unlink(temp.c_str());
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kPictureMode);
  if (fd < 0) return nullptr;
  FILE* out = ::fdopen(fd, "wb");
  if (!out) {
    ::close(fd);
    ::unlink(temp.c_str());
  }
  return out;
}

}  // namespace

bool write_png(SDL_Surface* surface, const std::filesystem::path& file, std::string& error) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) {
    error = std::string("screenshot: ") + SDL_GetError();
    return false;
  }
  auto temp = file;
  temp += ".part";
  FILE* out = open_fresh(temp);
  if (!out) {
    error = "screenshot: cannot write " + file.string();
    SDL_FreeSurface(rgba);
    return false;
  }
  bool ok = encode(out, rgba);
  ok = (std::fclose(out) == 0) && ok;
  SDL_FreeSurface(rgba);
  std::error_code ec;
  if (ok) std::filesystem::rename(temp, file, ec);
  if (!ok || ec) {
    std::filesystem::remove(temp, ec);
    error = "screenshot: cannot write " + file.string();
    return false;
  }
  return true;
}

SDL_Surface* read_pixels(SDL_Renderer* renderer) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) != 0) {
    SDL_FreeSurface(s);
    return nullptr;
  }
  return s;
}

}  // namespace desktop
