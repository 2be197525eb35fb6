/*
 * Measures and draws text through the page, with render() sizing its bitmap by measure() so that
 * the buffer matches the width and height it passes on.
 */
#include "app/web/page_text.h"

#include "app/web/page_imports.h"

namespace web {

void PageText::measure(const std::string& text, int pixel_size, bool bold, int& w, int& h) {
  int size = page_text_size(text.data(), static_cast<int>(text.size()), pixel_size, bold ? 1 : 0);
  // The width is in the low 16 bits and the height in the high: 1966200 is 120 wide and 30 high.
  // Empty text gets width 0 but keeps its height, and render() then returns false.
  w = text.empty() ? 0 : size & 0xffff;
  h = (size >> 16) & 0xffff;
}

bool PageText::render(const std::string& text, int pixel_size, bool bold, view::TextBitmap& out) {
  measure(text, pixel_size, bold, out.w, out.h);
  if (out.w <= 0 || out.h <= 0) return false;
  out.pixels.assign(static_cast<std::size_t>(out.w) * out.h, 0);
  page_text_render(text.data(), static_cast<int>(text.size()), pixel_size, bold ? 1 : 0,
                   out.pixels.data(), out.w, out.h);
  return true;
}

int PageText::ascent(int pixel_size, bool bold) {
  return page_text_ascent(pixel_size, bold ? 1 : 0);
}

}  // namespace web
