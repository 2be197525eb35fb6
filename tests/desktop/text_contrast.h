#pragma once
// The contrast of every text on a picture drawn off-screen, measured on its pixels: the text's
// own (where its glyphs cover the picture) against the ring just outside them (its rim where it
// has one, else what is behind it).
#include <string>
#include <vector>

#include "desktop/desktop_rig.h"

inline constexpr double kMinContrast = 4.5;

struct TextContrast {
  std::string name;  // "Path/To/Label" or "overlay", for messages
  std::string text;
  double ratio = 0;      // the contrast at the text's worst tenth of its surroundings
  bool visible = false;  // false: hidden under something drawn later, nothing to read
};

// WCAG's contrast ratio of two colours (opaque).
double contrast_ratio(engine::Colour a, engine::Colour b);

// What can hide a label drawn before it: a panel or button over the label's middle, and for the
// measured texts also a picture (a full-screen panel is see-through at its edges, so the text
// may still tint the picture; the wheel's pointer stands on the segment it points at).
enum class Hiders { PanelsAndButtons, PanelsButtonsAndPictures };
bool covered(const std::vector<view::DrawItem>& items, const engine::Object& label, Hiders hiders);

// Draws the rig's screen and measures every text on it.
std::vector<TextContrast> measure_texts(DesktopRig& rig);
