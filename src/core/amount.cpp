/*
 * Turns numbers into the text that labels show. FormatAmount picks a unit and divides by it, and
 * GainText builds on that, while the other functions format plain numbers and shares.
 */
#include "core/amount.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace core {

std::string FormatAmount(int v) {
  const float x = static_cast<float>(v);
  float shown;
  const char* suffix;
  // Negative values take this branch whatever their size: -5000 gives "-5000.0$".
  if (v <= 999) {
    shown = x;
    suffix = "$";
  } else if (v <= 999999) {
    shown = x / 1000.0f;
    suffix = "K $";
  } else if (x < 1000000000.0f) {
    shown = x / 1000000.0f;
    suffix = "M $";
  } else {
    // The test above compares the float, so 999999999, which rounds to 1000000000.0f, already
    // lands here and reads "1.0B $".
    shown = x / 1000000000.0f;
    suffix = "B $";
  }
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.1f%s", static_cast<double>(shown), suffix);
  return buf;
}

std::string GainText(int coins) {
  return "+" + FormatAmount(coins);
}

std::string WholeNumber(int v) {
  return std::to_string(v);
}

std::string WholePercent(float share) {
  // std::clamp would let NaN through, and std::lround has no defined result for it.
  if (std::isnan(share)) share = 0;
  return std::to_string(std::lround(std::clamp(share, 0.0f, 1.0f) * 100.0f)) + "%";
}

std::string GeneralNumber(float v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  if (v == 0) v = 0;  // no "-0"
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
  std::string out = buf;
  // The exponent reads "E+07" / "E-05" with at least two digits, as players' devices print it.
  if (auto e = out.find('e'); e != std::string::npos) out[e] = 'E';
  return out;
}

}  // namespace core
