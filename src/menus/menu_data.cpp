/*
 * Turns menu.json into a MenuData and answers lookups in its scroll tables. Loading goes field by
 * field through one DataFile, which also takes the failures, each under the field's path, and
 * hands back the finished result at the end. Tables are checked for shape and order as they are
 * read, and pick relies on that order.
 */
#include "menus/menu_data.h"

#include "engine/fakes.h"

#include <nlohmann/json.hpp>

namespace menus {

namespace {

std::string web_address(const engine::DataFile& file, const std::string& field) {
  std::string url = file.text(field);
  if (!engine::is_web_address(url)) file.fail(field, "must be an http:// or https:// address");
  return url;
}

std::string clip_name(const engine::DataFile& file, const std::string& field) {
  std::string clip = file.text(field);
  if (clip.empty()) file.fail(field, "must name a clip");
  return clip;
}

}  // namespace

std::optional<ScrollTable::Pick> ScrollTable::pick(int n) const {
  // Bounds are inclusive and the first fit wins. With rows [5, 0.0] and [10, 0.5], 5 gives row 0,
  // 6 gives row 1, and 11 gives `above` as row 2, or nothing when there is no `above`.
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (n <= rows[i].upto) return Pick{rows[i].value, static_cast<int>(i)};
  if (above) return Pick{*above, static_cast<int>(rows.size())};
  return std::nullopt;
}

ScrollTable ScrollTable::read(const engine::DataFile& file, const std::string& field) {
  ScrollTable table;
  const auto& rows = file.node(field + ".rows");
  if (!rows.is_array() || rows.empty()) file.fail(field + ".rows", "must be a non-empty list");
  for (std::size_t i = 0; i < rows.size(); ++i) {
    std::string at = field + ".rows." + std::to_string(i);
    if (!file.node(at).is_array() || file.node(at).size() != 2)
      file.fail(at, "must be [upto, scroll value]");
    Row row{file.integer(at + ".0"), file.number(at + ".1", 0.0f, 1.0f)};
    // A row whose bound equals or falls below the previous one could never be picked, since the
    // earlier row would match first.
    if (!table.rows.empty() && row.upto <= table.rows.back().upto)
      file.fail(at, "must rise above the row before it");
    table.rows.push_back(row);
  }
  if (file.has(field + ".above")) table.above = file.number(field + ".above", 0.0f, 1.0f);
  return table;
}

engine::Loaded<MenuData> MenuData::load(const std::filesystem::path& data_dir) {
  auto file = engine::DataFile::load(data_dir, "menu.json");
  MenuData d;
  d.store_page = web_address(file, "links.store_page");
  d.more_games = web_address(file, "links.more_games");
  d.music_clip = clip_name(file, "audio.music");
  d.click_clip = clip_name(file, "audio.click");
  d.level_scroll = ScrollTable::read(file, "level_scroll");
  d.character_scroll = ScrollTable::read(file, "character_scroll");
  return file.result(std::move(d));
}

}  // namespace menus
