/*
 * Turns one line of text into one JSON reply. execute() splits the line, looks its first word up
 * among the built-in commands and then among the registered extensions, runs the match with the
 * remaining words and adds "ok" to its answer. A command refuses by throwing, and execute() turns
 * the exception into an error reply, so a failed command does not end the session. load, run and
 * frames advance the game through step_frames(), which a stop request cuts short between frames.
 */
#include "app/console/console_session.h"

#include <array>
#include <cctype>
#include <cmath>
#include <exception>

#include <nlohmann/json.hpp>

#include "app/console/console_extensions.h"
#include "app/console/numbers.h"

namespace app::console {

namespace {

// Longest stretch one command may advance: ten minutes of game time, well under a second of
// machine time (a day took 10-14 s, two minutes under the sanitizers). Longer waits are several
// commands, each answered.
constexpr double kMaxRunSeconds = 10 * 60;
// The cast drops the fraction, so the added half rounds to the nearest frame: a quotient of
// 35999.9999 becomes 36000, not 35999.
constexpr long long kMaxFrames = static_cast<long long>(kMaxRunSeconds / engine::kFixedStep + 0.5);

// The argument limits leave out the command's own name. execute() checks them before the call, so
// a handler may read its first min_args words without testing the size.
struct Builtin {
  const char* name;
  std::size_t min_args;
  std::size_t max_args;
  const char* usage;
  nlohmann::json (Session::*run)(const std::vector<std::string>&);
};

constexpr std::array kBuiltins{
    Builtin{"load", 1, 1, "load SCENE", &Session::load},
    Builtin{"run", 1, 1, "run SECONDS", &Session::run},
    Builtin{"frames", 1, 1, "frames N", &Session::frames},
    Builtin{"tap", 1, 1, "tap NAME", &Session::tap},
    Builtin{"press", 1, 1, "press NAME", &Session::press},
    Builtin{"call", 2, 3, "call COMPONENT OPERATION [INT]", &Session::call},
    Builtin{"get", 1, 1, "get KEY", &Session::get},
    Builtin{"set", 2, 2, "set KEY VALUE", &Session::set},
    Builtin{"state", 0, 0, "state", &Session::state},
    Builtin{"tree", 0, 1, "tree [NAME]", &Session::tree},
    Builtin{"network", 1, 1, "network none|carrier|lan", &Session::network},
    Builtin{"quit", 0, 0, "quit", &Session::quit},
};

const Builtin* find_builtin(std::string_view name) {
  for (auto& b : kBuiltins)
    if (name == b.name) return &b;
  return nullptr;
}

nlohmann::json failure(const std::string& error) {
  return {{"ok", false}, {"error", error}};
}

}  // namespace

std::vector<std::string> split_command(std::string_view line) {
  // The cut falls anywhere, even inside a word: "load A#2 x" yields "load" and "A".
  if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    std::size_t start = i;
    while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    if (i > start) words.emplace_back(line.substr(start, i - start));
  }
  return words;
}

// Extensions register first so that the loop can see their names. execute() tries the built-ins
// first, so a clashing extension would otherwise never be reached.
Session::Session(GameHost& host) : host_(host), engine_(host.engine()) {
  register_builtin_extensions();
  for (auto& b : kBuiltins)
    if (find_command(b.name))
      throw std::logic_error(std::string("an extension takes the console's own command: ") +
                             b.name);
}

std::optional<nlohmann::json> Session::execute(std::string_view line) {
  auto words = split_command(line);
  if (words.empty()) return std::nullopt;
  // Copied, because the erase below shifts the words and would change what a reference shows.
  const std::string name = words.front();
  words.erase(words.begin());
  try {
    nlohmann::json answer;
    if (const Builtin* b = find_builtin(name)) {
      if (words.size() < b->min_args || words.size() > b->max_args)
        throw CommandError(std::string("usage: ") + b->usage);
      answer = (this->*b->run)(words);
    } else if (const CommandHandler* handler = find_command(name)) {
      answer = (*handler)(engine_, words);
    } else {
      throw CommandError("unknown command: " + name);
    }
    if (!answer.is_object()) answer = nlohmann::json{{"result", std::move(answer)}};
    // The answer may carry an "ok" of its own, which update() copies in; setting it again
    // afterwards keeps the reply of a completed command true.
    nlohmann::json reply{{"ok", true}};
    reply.update(answer);
    reply["ok"] = true;
    return reply;
  } catch (const std::exception& e) {
    return failure(e.what());
  }
}

// The stop flag is read before each frame, so a count of 0 succeeds even with a stop pending.
// Frames already run are not undone when this returns false.
bool Session::step_frames(long long count) {
  for (long long i = 0; i < count; ++i) {
    if (GameHost::stop_requested()) return false;
    engine_.step(engine::kFixedStep);
  }
  return true;
}

nlohmann::json Session::time_fields() const {
  // Microseconds are plenty, and spare the reader the float noise of the step's sum.
  double time = std::round(engine_.time().time * 1e6) / 1e6;
  return {{"time", time}, {"frame", engine_.time().frame}};
}

engine::Object& Session::object(const std::string& name) const {
  // A screen often holds the same control in a shown and a hidden panel: a bare name means the
  // one the player can see, as `state` lists it. A path is taken as written.
  engine::Object* o = nullptr;
  if (name.find('/') == std::string::npos)
    engine_.for_each_object([&](engine::Object& candidate) {
      if (!o && candidate.active() && candidate.name() == name) o = &candidate;
    });
  // Serves paths, and bare names that no active object bears.
  if (!o) o = engine_.find(name);
  if (!o) throw CommandError("no object: " + name);
  return *o;
}

nlohmann::json Session::load(const std::vector<std::string>& args) {
  auto& scenes = engine_.scenes();
  std::string target = args[0];
  // A number is turned into the scene's name first, so both forms share the load below; a scene
  // whose name is itself a number cannot be chosen by that name.
  if (auto position = parse_int32(target)) {
    auto at = scenes.name_at(*position);
    if (!at) throw CommandError("no scene at build position " + target);
    target = *at;
  }
  if (!scenes.load(target)) throw CommandError("no scene: " + target);
  // The switch happens at the end of the first frame; the second is the new scene's first.
  if (!step_frames(2)) throw CommandError("interrupted");
  nlohmann::json answer = time_fields();
  engine::Scene* active = engine_.scenes().active();
  answer["scene"] = active ? nlohmann::json(active->name()) : nlohmann::json(nullptr);
  return answer;
}

nlohmann::json Session::run(const std::vector<std::string>& args) {
  auto seconds = parse_number(args[0]);
  if (!seconds || *seconds < 0 || *seconds > kMaxRunSeconds)
    throw CommandError("run: seconds must be a number from 0 to " +
                       std::to_string(static_cast<int>(kMaxRunSeconds)) + ": " + args[0]);
  // Summed steps carry rounding error: if 60 steps reach 0.999999999999 instead of 1, the slack of
  // 1e-9 ends the loop there rather than adding a 61st. It also makes "run 0" run no frame.
  double end = engine_.time().unscaled_time + *seconds - 1e-9;
  while (engine_.time().unscaled_time < end)
    if (!step_frames(1)) throw CommandError("interrupted");
  return time_fields();
}

nlohmann::json Session::frames(const std::vector<std::string>& args) {
  auto n = parse_int32(args[0]);
  if (!n || *n < 0 || *n > kMaxFrames)
    throw CommandError("frames: must be a whole number from 0 to " + std::to_string(kMaxFrames) +
                       ": " + args[0]);
  if (!step_frames(*n)) throw CommandError("interrupted");
  return time_fields();
}

nlohmann::json Session::get(const std::vector<std::string>& args) {
  return {{"key", args[0]}, {"value", engine_.store().get(args[0])}};
}

nlohmann::json Session::set(const std::vector<std::string>& args) {
  auto value = parse_int32(args[1]);
  if (!value) throw CommandError("set: not a 32-bit integer: " + args[1]);
  engine_.store().set(args[0], *value);
  engine_.store().commit();  // a console write is a frame of its own: saved at once
  return {{"key", args[0]}, {"value", *value}};
}

nlohmann::json Session::network(const std::vector<std::string>& args) {
  engine::Reachability r;
  if (!engine::parse_reachability(args[0], r))
    throw CommandError("network: must be none, carrier or lan: " + args[0]);
  host_.network().set_override(r);
  return {{"network", engine::to_string(r)}};
}

nlohmann::json Session::quit(const std::vector<std::string>&) {
  // Only raises the flag behind finished(). The caller still gets this reply, an empty object that
  // execute() turns into {"ok":true}, and has to check finished() before reading on.
  quit_ = true;
  return nlohmann::json::object();
}

}  // namespace app::console
