/*
 * Decides whether a drawn-above panel blocks an object.
 */
#include "engine/full_screen_panels.h"

#include "engine/object.h"

namespace engine {

bool FullScreenPanels::covers(const Object* o) const {
  std::size_t own = 0;
  // The last match wins: with panels {A, B}, an object inside A gives 1, so only B can cover it.
  for (std::size_t i = 0; i < panels_.size(); ++i)
    for (const Object* p = o; p; p = p->parent())
      if (p == panels_[i]) own = i + 1;
  for (std::size_t i = own; i < panels_.size(); ++i)
    if (panels_[i] && panels_[i]->active()) return true;
  return false;
}

}  // namespace engine
