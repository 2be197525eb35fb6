#pragma once
// What the front end draws for an object. The game sets it when it builds the scene; the engine
// never looks at it.
#include <string>

#include "engine/math.h"

namespace engine {

enum class VisualKind { None, Slot, Cap, Panel, Label, Button, Bar, Picture, Effect };
const char* to_string(VisualKind k);

struct Visual {
  VisualKind kind = VisualKind::None;
  float width = 0, height = 0;  // world units; the front end maps the play field to the window
  Colour colour;
  std::string picture;    // picture id, empty for a plain shape
  int colour_index = -1;  // caps: index into the colour table, for the symbol
  int layer = 0;          // drawn above lower layers; siblings in child order
};

}  // namespace engine
