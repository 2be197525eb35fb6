/*
 * Turns text into integers and doubles with std::from_chars and gives std::nullopt when any
 * character is left over. The two integer parsers share one template; the double parser repeats
 * its steps and adds a test for finite values.
 */
#include "app/console/numbers.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace app {

namespace {
template <class T>
std::optional<T> parse_whole(std::string_view text) {
  // from_chars takes no leading '+', which a user may well type.
  if (text.size() > 1 && text.front() == '+') text.remove_prefix(1);
  T value{};
  auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use: "12x" yields 12 with end at the x, so
  // the end test fails it.
  if (err != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}
}  // namespace

std::optional<int> parse_int32(std::string_view text) {
  return parse_whole<std::int32_t>(text);
}

std::optional<std::uint64_t> parse_uint64(std::string_view text) {
  if (!text.empty() && text.front() == '-') return std::nullopt;
  return parse_whole<std::uint64_t>(text);
}

std::optional<double> parse_number(std::string_view text) {
  if (text.size() > 1 && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars also reads "inf" and "nan", which isfinite turns away.
  if (err != std::errc() || end != text.data() + text.size() || text.empty() ||
      !std::isfinite(value))
    return std::nullopt;
  return value;
}

}  // namespace app
