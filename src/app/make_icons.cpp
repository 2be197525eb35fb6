// capsort_icons: draws the game's icon at every size the desktop's icon theme asks for, at build
// time, so that no image file has to be kept by hand.
//
//   capsort_icons DATA_DIR ICON_ROOT NAME SIZE...   writes ICON_ROOT/SxS/apps/NAME.png per SIZE
#include <filesystem>
#include <iostream>
#include <string>

#include "app/console/checked_data.h"
#include "app/desktop/app_icon.h"
#include "app/desktop/play_session.h"
#include "engine/data.h"
#include "play/colour_table.h"
#include "view/settings.h"

int main(int argc, char** argv) {
  if (argc < 5) {
    std::cerr << "usage: capsort_icons DATA_DIR ICON_ROOT NAME SIZE...\n";
    return 2;
  }
  try {
    const std::filesystem::path data = argv[1], root = argv[2];
    const std::string name = argv[3];
    auto settings = app::checked(view::Settings::load(data));
    auto colours = app::checked(board::ColourTable::load(data));
    auto font = desktop::resolve_font(settings, data);
    for (int i = 4; i < argc; ++i) {
      const int size = std::stoi(argv[i]);
      const std::string dims = std::to_string(size) + "x" + std::to_string(size);
      auto folder = root / dims / "apps";
      std::filesystem::create_directories(folder);
      std::string error;
      if (!desktop::write_app_icon(size, settings, colours, font, folder / (name + ".png"),
                                   error)) {
        std::cerr << "capsort_icons: " << dims << ": " << error << '\n';
        return 1;
      }
    }
    return 0;
  } catch (const engine::DataError& e) {
    std::cerr << "capsort_icons: " << e.what() << '\n';
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "capsort_icons: " << e.what() << '\n';
    return 1;
  }
}
