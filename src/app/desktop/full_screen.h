#pragma once
// F11: the window covers the whole display it is on (the view fits the picture into it,
// letterboxed), and a second F11 puts the window back where it stood, at the size it had.
// What each press asks of the window, without a window: the place to go back to is kept here,
// not left to SDL or the window manager, which may have moved it meanwhile (SDL keeps the
// display's size as the "windowed" one when the window is placed over the display by hand).

namespace desktop {

struct WindowRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const WindowRect&) const = default;
};

// The size a window opens at: the size asked for, scaled down to the display's usable area
// (keeping its shape, so the picture has no bands) when it does not fit there. A usable area
// that could not be read changes nothing.
WindowRect opening_size(int width, int height, WindowRect usable);

class FullScreenToggle {
 public:
  // The window's place after a press, from where it is now and the bounds of its display.
  WindowRect toggle(WindowRect window_now, WindowRect display);
  bool full() const { return full_; }

 private:
  bool full_ = false;
  WindowRect windowed_;
};

}  // namespace desktop
