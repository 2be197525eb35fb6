#pragma once
// Draw calls into SDL, counted at the link: the benchmark binary is linked with
// `--wrap=SDL_Render...` for every call that puts pixels on a renderer, so the count includes
// every call the front end makes, whatever code makes it, and none that SDL makes inside itself.
#include <cstdint>

namespace bench {

std::uint64_t draw_calls();

}  // namespace bench
