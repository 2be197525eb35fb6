/*
 * Holds commands and state sections in one registry shared by the whole process, which features
 * fill through the two register functions and the console reads through the two lookups; a
 * repeated name throws and leaves the first entry in place.
 */
#include "app/console/console_extensions.h"

#include <map>

namespace app::console {

namespace {
struct Registry {
  // std::less<> lets find_command search by string_view without building a string.
  std::map<std::string, CommandHandler, std::less<>> commands;
  std::vector<std::pair<std::string, StateSection>> sections;
};

// Built on the first call, so registration does not depend on static initialisation order.
Registry& registry() {
  static Registry r;
  return r;
}
}  // namespace

void register_command(std::string name, CommandHandler handler) {
  auto [at, added] = registry().commands.emplace(std::move(name), std::move(handler));
  if (!added) throw std::logic_error("console command registered twice: " + at->first);
}

void register_state_section(std::string name, StateSection section) {
  for (auto& [n, s] : registry().sections)
    if (n == name) throw std::logic_error("state section registered twice: " + name);
  registry().sections.emplace_back(std::move(name), std::move(section));
}

const CommandHandler* find_command(std::string_view name) {
  auto& commands = registry().commands;
  auto it = commands.find(name);
  return it == commands.end() ? nullptr : &it->second;
}

const std::vector<std::pair<std::string, StateSection>>& state_sections() {
  return registry().sections;
}

}  // namespace app::console
