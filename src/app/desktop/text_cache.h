#pragma once
// Text drawn with SDL2_ttf. A rendered string is kept in the painter's atlas and reused while it
// is still drawn, so unchanged text is never rendered twice; strings not drawn for a while are
// forgotten, and all of them when the atlas starts over.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>

#include "app/desktop/atlas.h"
#include "app/desktop/viewport.h"

namespace desktop {

class Painter;

class TextCache {
 public:
  // False (with SDL's reason in `error`) when the font cannot be opened.
  bool open(Painter& painter, const std::filesystem::path& font_file, std::string& error);
  TextCache() = default;
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  struct Text {
    AtlasCell cell;  // white-on-clear coverage; colour comes from the tint
    int w = 0, h = 0;
    int ascent = 0;
  };
  // `text` at `pixel_size` (bold for titles); an empty cell for empty text.
  Text get(const std::string& text, int pixel_size, bool bold = false);
  // `text` rendered afresh into a surface of its own (white on clear), for a picture being
  // composed in memory; null for empty text. The caller frees it.
  SDL_Surface* render(const std::string& text, int pixel_size, bool bold);
  // Width and height of `text` without rendering it.
  void measure(const std::string& text, int pixel_size, bool bold, int& w, int& h);
  int ascent(int pixel_size, bool bold);
  // The size at which `text` fits `width` pixels: `pixel_size`, or smaller when it is wider.
  int fitting_size(const std::string& text, int pixel_size, bool bold, float width);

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
  Painter* painter_ = nullptr;
  std::filesystem::path file_;
  TTF_Font* faces_[2] = {nullptr, nullptr};  // regular, bold
  int face_size_[2] = {0, 0};
  std::map<Key, Entry> texts_;
  std::uint64_t generation_ = 0;  // the atlas's, when texts_ was filled
  std::uint64_t frame_ = 0;
  std::size_t renders_ = 0;
};

}  // namespace desktop
