#include "view/markup.h"

#include <charconv>

namespace view {

namespace {

// Reads `<size=N>` at the start of `s`; the size and the tag's length, or 0.
std::size_t open_tag(std::string_view s, float& size) {
  constexpr std::string_view kOpen = "<size=";
  if (!s.starts_with(kOpen)) return 0;
  auto close = s.find('>');
  if (close == std::string_view::npos) return 0;
  auto digits = s.substr(kOpen.size(), close - kOpen.size());
  float v = 0;
  auto [end, err] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
  if (err != std::errc{} || end != digits.data() + digits.size() || !(v > 0)) return 0;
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
