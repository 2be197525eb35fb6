#pragma once
// Pictures drawn from their id, so that the game needs no image files: a table of id fragments
// ("lock", "coin", "diamond", "star", "figure_panda", "bg_snow", ...) to small drawings made of
// shapes. The first fragment the id contains picks the drawing.
#include <string>

#include "view/shapes.h"
#include "view/viewport.h"

namespace view {

// Draws the picture `id` into `r`, tinted by `c` where the drawing has no colours of its own.
// False when no drawing knows the id.
// `degrees` is the object's turn (counter-clockwise, as the world's y axis points up).
bool draw_icon(Shapes& shapes, const std::string& id, PixelRect r, engine::Colour c,
               float degrees = 0);

// True when `id` names a lock (a padlock, a locked cap): the mark that says a greyed-out button is
// closed, which keeps its full strength.
bool names_lock(const std::string& id);

// The two colours of a themed background, when `id` names one.
bool background_colours(const std::string& id, engine::Colour& top, engine::Colour& bottom);

}  // namespace view
