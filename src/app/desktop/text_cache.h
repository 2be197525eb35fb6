#pragma once
// Text drawn with SDL2_ttf. A rendered string is kept as a texture and reused while it is still
// drawn, so unchanged text is never rendered twice; strings not drawn for a while are dropped.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>

#include "engine/math.h"

namespace desktop {

class TextCache {
 public:
  // False (with SDL's reason in `error`) when the font cannot be opened.
  bool open(SDL_Renderer* renderer, const std::filesystem::path& font_file, std::string& error);
  ~TextCache();

  struct Text {
    SDL_Texture* texture = nullptr;  // white-on-clear coverage; colour comes from colour mod
    int w = 0, h = 0;
    int ascent = 0;
  };
  // A texture for `text` at `pixel_size` (bold for titles); null texture for empty text.
  const Text& get(const std::string& text, int pixel_size, bool bold = false);
  // Width and height of `text` without rendering it.
  void measure(const std::string& text, int pixel_size, bool bold, int& w, int& h);
  int ascent(int pixel_size, bool bold);

  // Called once per drawn frame: forgets strings that were not drawn for many frames.
  void end_frame();
  std::size_t size() const { return texts_.size(); }
  std::size_t renders() const { return renders_; }  // how many strings were rendered so far

 private:
  // One face per style, set to the size asked for: faces are large, sizes are cheap to change.
  TTF_Font* font(int pixel_size, bool bold);
  struct Entry {
    Text text;
    std::uint64_t used = 0;
  };
  using Key = std::tuple<std::string, int, bool>;
  SDL_Renderer* renderer_ = nullptr;
  std::filesystem::path file_;
  TTF_Font* faces_[2] = {nullptr, nullptr};  // regular, bold
  int face_size_[2] = {0, 0};
  std::map<Key, Entry> texts_;
  std::uint64_t frame_ = 0;
  std::size_t renders_ = 0;
};

}  // namespace desktop
