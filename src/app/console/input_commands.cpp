// The console's input commands: taps, button presses and direct operation calls.
#include "app/console/console_extensions.h"
#include "app/console/console_session.h"
#include "app/console/numbers.h"
#include "engine/widgets.h"

#include <nlohmann/json.hpp>

namespace app::console {

nlohmann::json Session::tap(const std::vector<std::string>& args) {
  engine::Object& o = object(args[0]);
  auto* target = o.get<engine::TapTarget>();
  if (!target) throw CommandError("no tap target: " + args[0]);
  // A tap on a hidden or disabled target is a real move that the game ignores, not a mistake
  // of the script; the answer says so.
  nlohmann::json answer;
  if (!o.active())
    answer["ignored"] = "hidden";
  else if (!target->enabled)
    answer["ignored"] = "disabled";
  engine_.tap(o);
  if (!step_frames(1)) throw CommandError("interrupted");
  answer.update(time_fields());
  return answer;
}

nlohmann::json Session::press(const std::vector<std::string>& args) {
  std::string refused = engine_.press(object(args[0]));
  if (!refused.empty()) throw CommandError("press refused: " + refused);
  if (!step_frames(1)) throw CommandError("interrupted");
  return time_fields();
}

nlohmann::json Session::call(const std::vector<std::string>& args) {
  engine::Component* c = engine_.find_component(args[0]);
  if (!c) throw CommandError("no active component: " + args[0]);
  // Between frames a scene that has just switched in is awake but not yet set up; its
  // operations would run on a board that start() has not built.
  if (!c->started()) throw CommandError("not set up yet (run a frame first): " + args[0]);
  if (!c->has_operation(args[1])) throw CommandError("no operation " + args[1] + " on " + args[0]);
  std::optional<int> arg;
  if (args.size() == 3) {
    arg = parse_int32(args[2]);
    if (!arg) throw CommandError("call: not a 32-bit integer: " + args[2]);
  }
  if (!c->call(args[1], arg))
    throw CommandError("call: " + args[0] + "." + args[1] + " takes no integer");
  return nlohmann::json::object();
}

}  // namespace app::console
