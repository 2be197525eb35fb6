// The console's extensions, one registration call per line. Add yours here (and declare it
// just above); see console_extensions.h.
#include "app/console/console_extensions.h"

namespace app::console {

void register_progress_and_events_state();
void register_ads_commands();

void register_builtin_extensions() {
  static bool done = false;
  if (done) return;
  done = true;
  register_progress_and_events_state();
  register_ads_commands();
}

}  // namespace app::console
