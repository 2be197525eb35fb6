#pragma once
// Text drawn with SDL2_ttf from the game's font file.
#include <SDL_ttf.h>

#include <cstddef>
#include <filesystem>
#include <string>

#include "view/text_rasteriser.h"

namespace desktop {

class SdlText : public view::TextRasteriser {
 public:
  // Check ok() before use.
  explicit SdlText(const std::filesystem::path& font_file);
  ~SdlText() override;
  SdlText(const SdlText&) = delete;
  SdlText& operator=(const SdlText&) = delete;
  // False (with SDL's reason in `error`) when the font cannot be opened.
  bool ok(std::string& error) const;

  bool render(const std::string& text, int pixel_size, bool bold, view::TextBitmap& out) override;
  void measure(const std::string& text, int pixel_size, bool bold, int& w, int& h) override;
  int ascent(int pixel_size, bool bold) override;

 private:
  // One face per style, set to the size asked for: faces are large, sizes are cheap to change.
  TTF_Font* font(int pixel_size, bool bold);

  std::filesystem::path file_;
  void* mapped_ = nullptr;  // the font file, which the faces read
  std::size_t mapped_size_ = 0;
  std::string error_;
  TTF_Font* faces_[2] = {nullptr, nullptr};  // regular, bold
  int face_size_[2] = {0, 0};
};

}  // namespace desktop
