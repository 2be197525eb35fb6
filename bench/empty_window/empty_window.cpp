// The yardstick for capsort play's start-up: a bare SDL2 program that opens a window of the
// game's size and flags, draws one frame of 24 rectangles and exits. Whatever capsort play
// spends beyond this is the game's, so both must draw through the same renderer: `software` sets
// the same two hints the game sets when it picks SDL's software renderer (without the second SDL
// still loads GL to present), `gl` asks for an accelerated renderer with vsync, as the game does.
//
//   empty_window [software|gl [WIDTH HEIGHT [HOLD_MS]]]   (default gl, 540 x 960: the game's
//                                                         window; HOLD_MS keeps the window open
//                                                         that long, to read /proc/PID/smaps)
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  const bool software = argc > 1 && std::strcmp(argv[1], "software") == 0;
  if (argc > 1 && !software && std::strcmp(argv[1], "gl") != 0) {
    std::fprintf(stderr, "empty_window: the renderer is software or gl, not \"%s\"\n", argv[1]);
    return 2;
  }
  int width = argc > 3 ? std::atoi(argv[2]) : 540;
  int height = argc > 3 ? std::atoi(argv[3]) : 960;
  if (software) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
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
      software
          ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE)
          : SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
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
  if (argc > 4) SDL_Delay(static_cast<Uint32>(std::atoi(argv[4])));
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
