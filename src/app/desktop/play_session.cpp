/*
 * Prepares what a run needs beyond the host: a font path that is settled or throws, and a script
 * fed line by line to a console session. Script problems come in two kinds: an unreadable file
 * throws, while a failing command is reported and counted.
 */
#include "app/desktop/play_session.h"

#include <fstream>
#include <ostream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "app/console/console_session.h"
#include "app/desktop/fonts.h"
#include "engine/data.h"

namespace desktop {

std::filesystem::path resolve_font(const view::Settings& settings,
                                   const std::filesystem::path& data_dir,
                                   const std::filesystem::path& memo) {
  if (!settings.font_file.empty()) {
    std::filesystem::path file = settings.font_file;
    // Joined to the data folder so that the result does not depend on the directory the game is
    // started from.
    if (file.is_relative()) file = data_dir / file;
    if (!std::filesystem::is_regular_file(file))
      throw engine::DataError{(data_dir / "desktop.json").string() +
                              ": field \"font.file\" names " + file.string() +
                              ", which is not a file"};
    return file;
  }
  auto found = find_font(settings.font_family, memo);
  if (found.empty()) throw engine::DataError{no_font_reason(settings.font_family)};
  return found;
}

void check_script(const std::filesystem::path& script) {
  // A folder opens as a stream that reads nothing: the run would end as if every command passed.
  if (std::error_code ec; std::filesystem::is_directory(script, ec))
    throw app::UsageError("--script " + script.string() + ": is a folder, not a file of commands");
  if (!std::ifstream(script))
    throw app::UsageError("--script " + script.string() + ": cannot be read");
}

int run_script(app::GameHost& host, const std::filesystem::path& script, std::ostream& errors) {
  // Repeated here although desktop_main() checks before the host exists, since the file may have
  // changed since and other callers may not have checked.
  check_script(script);
  std::ifstream in(script);
  if (!in) throw app::UsageError("--script " + script.string() + ": cannot be read");
  app::console::Session session(host);
  std::string line;
  int failed = 0, number = 0;
  // The stop tests come before getline, so no further line is read once the session has finished
  // or a stop was requested. A failed command does not end the loop.
  while (!session.finished() && !app::GameHost::stop_requested() && std::getline(in, line)) {
    ++number;
    auto reply = session.execute(line);
    // No reply is not a failure, but a reply without an "ok" field counts as one.
    if (reply && !reply->value("ok", false)) {
      ++failed;
      errors << "capsort: play: " << script.string() << " line " << number << ": "
             << reply->value("error", std::string("failed")) << '\n';
    }
  }
  return failed;
}

}  // namespace desktop
