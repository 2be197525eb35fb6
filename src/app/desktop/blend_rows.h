#pragma once
// Rows of ARGB8888 pixels blended over others with exactly the arithmetic of SDL's software
// blitter for a blended copy (each channel: src * a / 256 + dst * (255 - a) / 256, both rounded
// down, the alpha channel as a channel of 255; a clear pixel leaves the destination as it was,
// an opaque one replaces it), four pixels at a time where the processor can.
#include <cstdint>

namespace desktop {

void blend_row(std::uint32_t* dst, const std::uint32_t* src, int count);

}  // namespace desktop
