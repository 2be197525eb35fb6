/*
 * Tallies the SDL render calls of the whole process by putting a wrapper between each caller and
 * SDL. The linker sends a call such as SDL_RenderCopy to __wrap_SDL_RenderCopy, which raises one
 * shared counter and passes SDL's result back unchanged. The counter is never reset, so a caller
 * reads it before and after the work and subtracts.
 */
#include "draw_calls.h"

#include <SDL.h>

#include <atomic>

namespace {
// Atomic so that calls from several threads are not lost; relaxed order is enough because no other
// data is published through the count.
std::atomic<std::uint64_t> calls{0};
}

namespace bench {
std::uint64_t draw_calls() {
  return calls.load(std::memory_order_relaxed);
}
}  // namespace bench

// Each wrapper counts one call and forwards it to SDL's own function.
#define CAPSORT_COUNTED(name, params, args)        \
  extern "C" int __real_##name params;             \
  extern "C" int __wrap_##name params {            \
    calls.fetch_add(1, std::memory_order_relaxed); \
    return __real_##name args;                     \
  }

// A name listed here also needs its --wrap option at the link, or its __real_ symbol stays
// undefined. The parameters must match SDL's own declaration, since the compiler does not compare
// the two. A batch counts once: SDL_RenderFillRects with n = 10 adds 1.
CAPSORT_COUNTED(SDL_RenderClear, (SDL_Renderer * r), (r))
CAPSORT_COUNTED(SDL_RenderCopy,
                (SDL_Renderer * r, SDL_Texture* t, const SDL_Rect* s, const SDL_Rect* d),
                (r, t, s, d))
CAPSORT_COUNTED(SDL_RenderCopyF,
                (SDL_Renderer * r, SDL_Texture* t, const SDL_Rect* s, const SDL_FRect* d),
                (r, t, s, d))
CAPSORT_COUNTED(SDL_RenderCopyEx,
                (SDL_Renderer * r, SDL_Texture* t, const SDL_Rect* s, const SDL_Rect* d, double a,
                 const SDL_Point* c, SDL_RendererFlip f),
                (r, t, s, d, a, c, f))
CAPSORT_COUNTED(SDL_RenderCopyExF,
                (SDL_Renderer * r, SDL_Texture* t, const SDL_Rect* s, const SDL_FRect* d, double a,
                 const SDL_FPoint* c, SDL_RendererFlip f),
                (r, t, s, d, a, c, f))
CAPSORT_COUNTED(SDL_RenderFillRect, (SDL_Renderer * r, const SDL_Rect* d), (r, d))
CAPSORT_COUNTED(SDL_RenderFillRectF, (SDL_Renderer * r, const SDL_FRect* d), (r, d))
CAPSORT_COUNTED(SDL_RenderFillRects, (SDL_Renderer * r, const SDL_Rect* d, int n), (r, d, n))
CAPSORT_COUNTED(SDL_RenderFillRectsF, (SDL_Renderer * r, const SDL_FRect* d, int n), (r, d, n))
CAPSORT_COUNTED(SDL_RenderDrawLine, (SDL_Renderer * r, int a, int b, int c, int d), (r, a, b, c, d))
CAPSORT_COUNTED(SDL_RenderDrawLineF, (SDL_Renderer * r, float a, float b, float c, float d),
                (r, a, b, c, d))
CAPSORT_COUNTED(SDL_RenderDrawRect, (SDL_Renderer * r, const SDL_Rect* d), (r, d))
CAPSORT_COUNTED(SDL_RenderDrawRectF, (SDL_Renderer * r, const SDL_FRect* d), (r, d))
CAPSORT_COUNTED(SDL_RenderGeometry,
                (SDL_Renderer * r, SDL_Texture* t, const SDL_Vertex* v, int nv, const int* i,
                 int ni),
                (r, t, v, nv, i, ni))
CAPSORT_COUNTED(SDL_RenderGeometryRaw,
                (SDL_Renderer * r, SDL_Texture* t, const float* xy, int xys, const SDL_Color* c,
                 int cs, const float* uv, int uvs, int nv, const void* i, int ni, int is),
                (r, t, xy, xys, c, cs, uv, uvs, nv, i, ni, is))
