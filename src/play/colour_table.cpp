/*
 * Builds the colour table from colours.json in list order, so a colour's index is its place in the
 * file.
 */
#include "play/colour_table.h"

#include <nlohmann/json.hpp>

namespace board {

engine::Loaded<ColourTable> ColourTable::load(const std::filesystem::path& data_dir) {
  auto file = engine::DataFile::load(data_dir, "colours.json");
  const auto& list = file.node("colours");
  if (!list.is_array() || list.size() < kUsed)
    file.fail("colours", "must list at least " + std::to_string(kUsed) + " colours");
  std::vector<CapColourEntry> entries;
  for (std::size_t i = 0; i < list.size(); ++i) {
    std::string at = "colours." + std::to_string(i);
    auto rgb = file.integers(at + ".rgb", 3, 0, 255);
    // The name is read twice: it also serves as `picture`, so `same` matches two valid entries
    // exactly when their names are equal. Alpha is fixed at 255.
    CapColourEntry e{file.text(at + ".name"),
                     {static_cast<std::uint8_t>(rgb[0]), static_cast<std::uint8_t>(rgb[1]),
                      static_cast<std::uint8_t>(rgb[2]), 255},
                     file.text(at + ".symbol"),
                     file.text(at + ".name")};
    entries.push_back(std::move(e));
  }
  return file.result(ColourTable(std::move(entries)));
}

}  // namespace board
