#pragma once
// The game's sounds, synthesized (no sound files to ship): one clip of mono samples in -1..1 at
// kSampleRate for each of the view's sounds. Every front end plays these same clips.
#include <vector>

#include "view/settings.h"

namespace view {

inline constexpr int kSampleRate = 22050;

std::vector<float> synthesize(Sound sound);

}  // namespace view
