#include "core/amount.h"

#include <cstdio>

namespace core {

std::string FormatAmount(int v) {
  const float x = static_cast<float>(v);
  float shown;
  const char* suffix;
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
    shown = x / 1000000000.0f;
    suffix = "B $";
  }
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.1f%s", static_cast<double>(shown), suffix);
  return buf;
}

std::string WholeNumber(int v) {
  return std::to_string(v);
}

}  // namespace core
