#pragma once
// The view's text in the page's own canvas text (its shipped fonts), into the view's atlas as
// the desktop's text goes.
#include "view/text_rasteriser.h"

namespace web {

class PageText : public view::TextRasteriser {
 public:
  bool render(const std::string& text, int pixel_size, bool bold, view::TextBitmap& out) override;
  void measure(const std::string& text, int pixel_size, bool bold, int& w, int& h) override;
  int ascent(int pixel_size, bool bold) override;
};

}  // namespace web
