#include "app/desktop/play_session.h"

#include <fstream>
#include <ostream>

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
    if (file.is_relative()) file = data_dir / file;
    if (!std::filesystem::is_regular_file(file))
      throw engine::DataError((data_dir / "desktop.json").string() +
                              ": field \"font.file\" names " + file.string() +
                              ", which is not a file");
    return file;
  }
  auto found = find_font(settings.font_family, memo);
  if (found.empty())
    throw engine::DataError("no font found for \"" + settings.font_family +
                            "\" (install fonts-dejavu-core, or set font.file in desktop.json)");
  return found;
}

int run_script(app::GameHost& host, const std::filesystem::path& script, std::ostream& errors) {
  std::ifstream in(script);
  if (!in) throw app::UsageError("--script " + script.string() + ": cannot be read");
  app::console::Session session(host);
  std::string line;
  int failed = 0, number = 0;
  while (!session.finished() && !app::GameHost::stop_requested() && std::getline(in, line)) {
    ++number;
    auto reply = session.execute(line);
    if (reply && !reply->value("ok", false)) {
      ++failed;
      errors << "capsort play: " << script.string() << " line " << number << ": "
             << reply->value("error", std::string("failed")) << '\n';
    }
  }
  return failed;
}

}  // namespace desktop
