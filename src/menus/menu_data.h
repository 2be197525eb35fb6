#pragma once
// The menu scene's data (data/menu.json): the two web addresses, the audio clip names and the
// two scroll tables. Read and checked once, when the scene builders are made.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/data.h"

namespace menus {

// Maps a level number to a scroll position: the first row whose `upto` is at least the number
// wins; numbers beyond the last row take `above`, or leave the scroll bar alone without it.
struct ScrollTable {
  struct Row {
    int upto;
    float value;
  };
  struct Pick {
    float value;
    int row;  // index of the row that matched; rows.size() for `above`
  };
  std::vector<Row> rows;
  std::optional<float> above;

  std::optional<Pick> pick(int n) const;
  // A malformed table fails `file` naming `field`.
  static ScrollTable read(const engine::DataFile& file, const std::string& field);
};

struct MenuData {
  std::string store_page;  // the game's page in the app store (http or https)
  std::string more_games;  // a page of the studio's other games (http or https)
  std::string music_clip;
  std::string click_clip;
  ScrollTable level_scroll;      // level list, by "SortingLevelLock"
  ScrollTable character_scroll;  // character list of the sorting screen, by "SortingLevelIndex"

  static engine::Loaded<MenuData> load(const std::filesystem::path& data_dir);
};

}  // namespace menus
