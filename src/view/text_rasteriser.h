#pragma once
// What a front end does for text: turns a string into white pixels on clear (coverage in the
// alpha) and tells its size. The desktop uses its font file; a browser its own canvas text.
#include <cstdint>
#include <string>
#include <vector>

namespace view {

struct TextBitmap {
  int w = 0, h = 0;
  std::vector<std::uint32_t> pixels;  // ARGB8888, w per row: white, coverage in the alpha
};

class TextRasteriser {
 public:
  virtual ~TextRasteriser() = default;
  // `text` (UTF-8, one line) at `pixel_size`, bold for titles; false when nothing was made.
  virtual bool render(const std::string& text, int pixel_size, bool bold, TextBitmap& out) = 0;
  // The size render() would give, without rendering; for empty text, the line's height.
  virtual void measure(const std::string& text, int pixel_size, bool bold, int& w, int& h) = 0;
  // Pixels from the top of a rendered line to its baseline.
  virtual int ascent(int pixel_size, bool bold) = 0;
};

}  // namespace view
