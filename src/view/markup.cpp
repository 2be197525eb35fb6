#include "view/markup.h"

#include <cstdlib>
#include <string>

namespace view {

namespace {

// Reads `<size=N>` at the start of `s`; the size and the tag's length, or 0.
std::size_t open_tag(std::string_view s, float& size) {
  constexpr std::string_view kOpen = "<size=";
  if (!s.starts_with(kOpen)) return 0;
  auto close = s.find('>');
  if (close == std::string_view::npos) return 0;
  auto digits = s.substr(kOpen.size(), close - kOpen.size());
  // Plain decimal digits only (the browser build's library cannot read a float with
  // std::from_chars, and strtof alone would take spaces, signs and hexadecimal too).
  if (digits.empty() || digits.find_first_not_of("0123456789.eE-") != std::string_view::npos ||
      digits[0] == '-' || digits[0] == 'e' || digits[0] == 'E')
    return 0;
  const std::string text(digits);
  char* end = nullptr;
  const float v = std::strtof(text.c_str(), &end);
  if (end != text.c_str() + text.size() || !(v > 0)) return 0;
  size = v;
  return close + 1;
}

}  // namespace

std::vector<TextLine> parse_markup(std::string_view text, float base_size) {
  std::vector<TextLine> lines(1);
  std::vector<float> sizes{base_size};
  std::string run;
  auto flush = [&] {
    if (!run.empty()) lines.back().push_back({std::move(run), sizes.back()});
    run.clear();
  };
  constexpr std::string_view kClose = "</size>";
  for (std::size_t i = 0; i < text.size();) {
    auto rest = text.substr(i);
    float size = 0;
    if (std::size_t n = open_tag(rest, size)) {
      flush();
      sizes.push_back(size);
      i += n;
    } else if (rest.starts_with(kClose) && sizes.size() > 1) {
      flush();
      sizes.pop_back();
      i += kClose.size();
    } else if (text[i] == '\n') {
      flush();
      lines.emplace_back();
      ++i;
    } else {
      run += text[i++];
    }
  }
  flush();
  return lines;
}

}  // namespace view
