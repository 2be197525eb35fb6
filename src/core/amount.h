#pragma once
#include <string>

namespace core {

// Coin amounts and slot prices in their short display form: 1500 -> "1.5K $". The arithmetic is
// on a 32-bit float and the step is chosen from the unscaled value, so 999999 reads "1000.0K $".
std::string FormatAmount(int v);

// A whole number as the plain labels show it: decimal digits, leading minus, no grouping.
std::string WholeNumber(int v);

}  // namespace core
