// The yardstick for capsort play's start-up: a bare SDL2 program that opens a window of the
// game's size and flags, draws one frame of 24 rectangles with SDL's default renderer and exits.
// Whatever capsort play spends beyond this is the game's.
//
//   empty_window [WIDTH HEIGHT [HOLD_MS]]   (default 540 x 960, the game's window; HOLD_MS keeps
//                                           the window open that long, to read /proc/PID/smaps)
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  int width = argc > 2 ? std::atoi(argv[1]) : 540;
  int height = argc > 2 ? std::atoi(argv[2]) : 960;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "empty_window: %s\n", SDL_GetError());
    return 2;
  }
  SDL_Window* window =
      SDL_CreateWindow("empty", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    std::fprintf(stderr, "empty_window: %s\n", SDL_GetError());
    return 2;
  }
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    std::fprintf(stderr, "empty_window: %s\n", SDL_GetError());
    return 2;
  }
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
  }
  SDL_SetRenderDrawColor(renderer, 40, 56, 92, 255);
  SDL_RenderClear(renderer);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  for (int i = 0; i < 24; ++i) {  // a board's worth of boxes, half of them see-through
    SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(60 + 8 * i), 120, 200, i % 2 ? 255 : 160);
    SDL_Rect r{20 + (i % 6) * (width - 40) / 6, 100 + (i / 6) * (height - 200) / 4,
               (width - 40) / 6 - 8, (height - 200) / 4 - 8};
    SDL_RenderFillRect(renderer, &r);
  }
  SDL_RenderPresent(renderer);
  if (argc > 3) SDL_Delay(static_cast<Uint32>(std::atoi(argv[3])));
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
