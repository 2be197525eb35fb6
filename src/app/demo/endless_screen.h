#pragma once
// The endless mode's screen as the demo player's endless files share it.
#include "matching/manager.h"

namespace app::demo {

// The active matching controller; DemoFailure when no endless screen is up.
matching::Manager& endless_manager();

}  // namespace app::demo
