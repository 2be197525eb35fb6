#include "app/desktop/renderer_choice.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace desktop {

namespace {

bool set(const char* name) {
  const char* v = std::getenv(name);
  return v && *v && std::string_view(v) != "0";
}

// A GPU's render node (/dev/dri/renderD128, ...): without one no hardware GL driver can run.
bool has_render_node() {
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec))
    if (e.path().filename().string().starts_with("renderD")) return true;
  return false;
}

// Whether the X server offers direct rendering (DRI3 or DRI2). A server without it (Xvfb, Xvnc)
// gives every client a software GL whatever the machine has. Asked through the libX11 that SDL
// has already loaded, so that the game links no X library of its own; unknown when it cannot be
// asked.
enum class Direct { Yes, No, Unknown };
Direct x_direct_rendering() {
  void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (!x11) return Direct::Unknown;
  using Open = void* (*)(const char*);
  using Query = int (*)(void*, const char*, int*, int*, int*);
  using Close = int (*)(void*);
  auto open = reinterpret_cast<Open>(dlsym(x11, "XOpenDisplay"));
  auto query = reinterpret_cast<Query>(dlsym(x11, "XQueryExtension"));
  auto close = reinterpret_cast<Close>(dlsym(x11, "XCloseDisplay"));
  Direct answer = Direct::Unknown;
  if (open && query && close)
    if (void* display = open(nullptr)) {
      int op, event, error;
      bool direct = query(display, "DRI3", &op, &event, &error) ||
                    query(display, "DRI2", &op, &event, &error);
      answer = direct ? Direct::Yes : Direct::No;
      close(display);
    }
  dlclose(x11);
  return answer;
}

RendererChoice decide(RendererAsked asked) {
  if (asked == RendererAsked::Software) return {true, "asked for (--renderer software)"};
  if (asked == RendererAsked::Gl) return {false, "asked for (--renderer gl)"};
  if (set("LIBGL_ALWAYS_SOFTWARE")) return {true, "LIBGL_ALWAYS_SOFTWARE is set"};
  if (!has_render_node()) return {true, "no GPU render device, so GL would be a software one"};
  const char* video = SDL_GetCurrentVideoDriver();
  if (video && std::string_view(video) == "x11" && x_direct_rendering() == Direct::No)
    return {true, "the X server offers no direct rendering, so GL would be a software one"};
  return {false, "a GPU render device is present"};
}

}  // namespace

bool parse_renderer(const std::string& name, RendererAsked& out) {
  if (name == "auto")
    out = RendererAsked::Auto;
  else if (name == "software")
    out = RendererAsked::Software;
  else if (name == "gl")
    out = RendererAsked::Gl;
  else
    return false;
  return true;
}

RendererChoice choose_renderer(RendererAsked asked) {
  // A renderer named in SDL's own variable is the player's choice: SDL follows it.
  if (asked == RendererAsked::Auto && set("SDL_RENDER_DRIVER")) {
    bool software = std::string_view(std::getenv("SDL_RENDER_DRIVER")) == "software";
    return {software, "SDL_RENDER_DRIVER is set"};
  }
  RendererChoice choice = decide(asked);
  if (choice.software) {
    // Both are needed: without the second SDL still loads GL to put the picture on the screen.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  return choice;
}

SDL_Renderer* create_renderer(SDL_Window* window, const RendererChoice& choice) {
  if (choice.software) return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  SDL_Renderer* r =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  return r ? r : SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace desktop
