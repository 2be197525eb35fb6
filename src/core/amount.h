#pragma once
#include <string>

namespace core {

// Coin amounts and slot prices in their short display form: 1500 -> "1.5K $". The arithmetic is
// on a 32-bit float and the step is chosen from the unscaled value, so 999999 reads "1000.0K $".
std::string FormatAmount(int v);

// What a reward flash says was paid: the short form with a plus, 200 -> "+200.0$".
std::string GainText(int coins);

// A whole number as the plain labels show it: decimal digits, leading minus, no grouping.
std::string WholeNumber(int v);

// A share 0..1 as the labels of progress bars show it: whole percent, rounded to the nearest.
// 2/3 -> "67%" (never "66.66667%").
std::string WholePercent(float share);

// A 32-bit float in the general number format: up to 7 significant digits, no trailing zeros,
// an exponent ("1E-05") only for very small or large values. 50 -> "50", 100/3 -> "33.33333".
std::string GeneralNumber(float v);

}  // namespace core
