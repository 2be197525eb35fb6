#pragma once
// Strict number parsing for command lines and console commands: the whole text must be the
// number, in range, or the parse fails.
#include <cstdint>
#include <optional>
#include <string_view>

namespace app {

std::optional<int> parse_int32(std::string_view text);
std::optional<std::uint64_t> parse_uint64(std::string_view text);
// A finite decimal number.
std::optional<double> parse_number(std::string_view text);

}  // namespace app
