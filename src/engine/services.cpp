/*
 * Converts service and visual enums to text, and reachability text back to its value.
 */
#include "engine/services.h"

#include "engine/visual.h"

namespace engine {

const char* to_string(Reachability r) {
  switch (r) {
    case Reachability::None:
      return "none";
    case Reachability::Carrier:
      return "carrier";
    case Reachability::Lan:
      return "lan";
  }
  return "none";
}

bool parse_reachability(std::string_view text, Reachability& out) {
  // Comparing with to_string keeps both directions in step; unknown text leaves `out` untouched.
  for (auto r : {Reachability::None, Reachability::Carrier, Reachability::Lan})
    if (text == to_string(r)) {
      out = r;
      return true;
    }
  return false;
}

const char* to_string(VisualKind k) {
  // Indexed by enum value, so the order must follow VisualKind: Slot is 1, giving "slot".
  static const char* const names[] = {"none",   "slot", "cap",     "panel", "label",
                                      "button", "bar",  "picture", "effect"};
  return names[static_cast<int>(k)];
}

}  // namespace engine
