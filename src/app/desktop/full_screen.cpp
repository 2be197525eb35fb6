#include "app/desktop/full_screen.h"

#include <algorithm>

namespace desktop {

WindowRect opening_size(int width, int height, WindowRect usable) {
  WindowRect r{0, 0, width, height};
  if (usable.w <= 0 || usable.h <= 0 || width <= 0 || height <= 0) return r;
  if (width <= usable.w && height <= usable.h) return r;
  const double scale =
      std::min(static_cast<double>(usable.w) / width, static_cast<double>(usable.h) / height);
  r.w = std::max(1, static_cast<int>(width * scale));
  r.h = std::max(1, static_cast<int>(height * scale));
  return r;
}

WindowRect FullScreenToggle::toggle(WindowRect window_now, WindowRect display) {
  if (full_) {
    full_ = false;
    return windowed_;
  }
  // A display whose bounds could not be read has nothing to cover: the window stays as it is.
  if (display.w <= 0 || display.h <= 0) return window_now;
  full_ = true;
  windowed_ = window_now;
  return display;
}

}  // namespace desktop
