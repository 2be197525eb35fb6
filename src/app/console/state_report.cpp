// What the console shows of the game: `state` and `tree`.
#include <set>

#include <nlohmann/json.hpp>

#include "app/console/console_extensions.h"
#include "app/console/console_session.h"
#include "engine/board_report.h"
#include "engine/widgets.h"

namespace app::console {

namespace {

using nlohmann::json;

// Without a board the answer is an empty array, so `state` carries "slots" either way.
json board_slots(const engine::BoardReporter* board) {
  json slots = json::array();
  if (!board) return slots;
  for (const auto& s : board->report_slots())
    slots.push_back(
        {{"index", s.index}, {"open", s.open}, {"tappable", s.tappable}, {"caps", s.caps}});
  return slots;
}

// Two siblings may share a name; the second and later are told apart rather than lost.
void put_unique(json& into, const std::string& path, json value) {
  // Three values at path A/B end up under "A/B", "A/B (2)" and "A/B (3)". Each candidate is
  // tested, so a key already taken is never overwritten.
  std::string key = path;
  for (int n = 2; into.contains(key); ++n) key = path + " (" + std::to_string(n) + ")";
  into[key] = std::move(value);
}

// Describes an object and, by recursion, everything below it. "active" is the object's own flag,
// while "visible" is active(), the test by which state() decides what to list.
json object_node(const engine::Object& o) {
  json components = json::array();
  for (const auto& c : o.components()) components.push_back(std::string(c->type_name()));
  json children = json::array();
  for (const auto* child : o.children()) children.push_back(object_node(*child));
  return {{"name", o.name()},
          {"active", o.active_self()},
          {"visible", o.active()},
          {"components", std::move(components)},
          {"children", std::move(children)}};
}

json roots_of(const engine::Scene* scene) {
  json roots = json::array();
  if (scene)
    for (const auto* r : scene->roots()) roots.push_back(object_node(*r));
  return roots;
}

}  // namespace

// Fills the built-in fields first and runs the registered sections last.
json Session::state(const std::vector<std::string>&) {
  json out = time_fields();
  const engine::Scene* scene = engine_.scenes().active();
  out["scene"] = scene ? json(scene->name()) : json(nullptr);

  json keys = json::object();
  for (const auto& [key, value] : engine_.store().entries()) keys[key] = value;
  out["keys"] = std::move(keys);

  const auto* board = engine_.find_component<engine::BoardReporter>();
  out["slots"] = board_slots(board);
  out["selected"] = board ? board->report_selected() : -1;

  json visible = json::array();
  std::set<std::string, std::less<>> seen;
  json labels = json::object();
  json bars = json::object();
  // "visible" takes each name once, while labels and bars are keyed by path, so two active labels
  // of one name both appear.
  engine_.for_each_object([&](engine::Object& o) {
    if (!o.active()) return;
    if (!o.name().empty() && seen.insert(o.name()).second) visible.push_back(o.name());
    if (auto* label = o.get<engine::Label>(); label && label->active())
      put_unique(labels, o.path(), label->text);
    if (auto* bar = o.get<engine::ProgressBar>(); bar && bar->active())
      put_unique(bars, o.path(), bar->fill());
  });
  out["visible"] = std::move(visible);
  out["labels"] = std::move(labels);
  out["bars"] = std::move(bars);
  out["events"] = json::array();  // filled by the analytics extension
  out["log"] = engine_.take_log_lines();

  // A section named like a field already set replaces it: the registered "keys" also lists keys
  // never written, as 0, and "events" takes the place of the empty array. Run earlier, they would
  // be overwritten by the plain values.
  for (const auto& [name, section] : state_sections()) out[name] = section(engine_);
  return out;
}

json Session::tree(const std::vector<std::string>& args) {
  // An argument limits the answer to that object's subtree. Otherwise it holds the roots of the
  // active scene and, under "kept", of the persistent one; with no active scene "scene" is null
  // and "roots" is empty.
  if (!args.empty()) return {{"tree", object_node(object(args[0]))}};
  const engine::Scene* scene = engine_.scenes().active();
  return {{"scene", scene ? json(scene->name()) : json(nullptr)},
          {"roots", roots_of(scene)},
          {"kept", roots_of(&engine_.scenes().persistent())}};
}

}  // namespace app::console
