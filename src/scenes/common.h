#pragma once
// Objects every scene carries: the analytics sender, so that every screen finds one.
#include "engine/scene.h"

namespace scenes {

void add_common(engine::Scene& scene);

}  // namespace scenes
