#pragma once
// How features outside the console add commands and `state` fields without touching it.
//
// Write the extension in its own file in app/console/ (say ads_commands.cpp):
//
//   namespace app::console {
//   void register_ads_commands() {
//     register_command("ads", [](engine::Engine& e, const std::vector<std::string>& args) {
//       if (args.empty()) throw CommandError("usage: ads fill|watch ...");
//       ...
//       return nlohmann::json{{"filled", true}};   // merged into {"ok":true,...}
//     });
//     register_state_section("ads", [](engine::Engine& e) { return nlohmann::json{...}; });
//   }
//   }
//
// and add one line calling it to builtin_extensions.cpp. The explicit list (rather than
// self-registering static objects) keeps the linker from dropping an extension that nothing
// else refers to.
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/engine.h"

namespace app::console {

// Thrown by a command to answer {"ok":false,"error":message}.
class CommandError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// `args` are the words after the command's name. An object answer is merged into the reply;
// anything else is sent as its "result".
using CommandHandler =
    std::function<nlohmann::json(engine::Engine&, const std::vector<std::string>& args)>;
using StateSection = std::function<nlohmann::json(engine::Engine&)>;

// A name may be registered once; the console's own commands cannot be replaced.
void register_command(std::string name, CommandHandler handler);
// Adds (or, for a field the console fills itself, replaces) a field of `state`.
void register_state_section(std::string name, StateSection section);

const CommandHandler* find_command(std::string_view name);
const std::vector<std::pair<std::string, StateSection>>& state_sections();

// Calls every extension's registration once; the console calls it before its first command.
void register_builtin_extensions();

}  // namespace app::console
