#pragma once
// Pictures drawn from their id, so that the game needs no image files: a table of id fragments
// ("lock", "coin", "figure_panda", "bg_snow", ...) to small drawings made of shapes.
#include <string>

#include "view/shapes.h"
#include "view/viewport.h"

namespace view {

// Draws the picture `id` into `r`, tinted by `c` where the drawing has no colours of its own.
// False when no drawing knows the id.
// `degrees` is the object's turn (counter-clockwise, as the world's y axis points up).
bool draw_icon(Shapes& shapes, const std::string& id, PixelRect r, engine::Colour c,
               float degrees = 0);

// The two colours of a themed background, when `id` names one.
bool background_colours(const std::string& id, engine::Colour& top, engine::Colour& bottom);

}  // namespace view
