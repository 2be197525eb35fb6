#pragma once
// The label mark-up: `<size=N>...</size>` sets the size of the text it encloses (nested tags
// stack), and a line break starts a new line. Anything else is text, shown as written.
#include <string>
#include <string_view>
#include <vector>

namespace view {

struct TextRun {
  std::string text;
  float size = 0;  // in the label's font units
  friend bool operator==(const TextRun&, const TextRun&) = default;
};
using TextLine = std::vector<TextRun>;

std::vector<TextLine> parse_markup(std::string_view text, float base_size);

}  // namespace view
