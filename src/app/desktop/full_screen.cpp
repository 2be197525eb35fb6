#include "app/desktop/full_screen.h"

namespace desktop {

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
