#pragma once
// The full cap colour table (`TotalMaterial`), shared by both modes. Entry k has a name, an RGB
// value and a symbol so that players who cannot tell colours apart can still play.
#include <filesystem>
#include <string>
#include <vector>

#include "board/stack_rules.h"
#include "engine/data.h"
#include "engine/math.h"

namespace board {

struct CapColourEntry {
  std::string name;
  engine::Colour rgb;
  std::string symbol;   // one short glyph drawn on the cap
  std::string picture;  // colour identity: two caps match when their pictures are the same
};

class ColourTable {
 public:
  static constexpr std::size_t kUsed = 23;  // entries 0..22 are in play
  // Reads data/colours.json; a bad file comes back as the error naming the field.
  static engine::Loaded<ColourTable> load(const std::filesystem::path& data_dir);
  explicit ColourTable(std::vector<CapColourEntry> entries) : entries_(std::move(entries)) {}

  std::size_t size() const { return entries_.size(); }
  const CapColourEntry& at(std::size_t i) const { return entries_.at(i); }
  bool valid(int i) const { return i >= 0 && static_cast<std::size_t>(i) < entries_.size(); }
  // The shared colour identity of two table entries.
  bool same(int a, int b) const {
    return valid(a) && valid(b) && entries_[a].picture == entries_[b].picture;
  }
  // The same identity as the board rules take it; the table must outlive the answer.
  SameColour matcher() const {
    return [this](int a, int b) { return same(a, b); };
  }

 private:
  std::vector<CapColourEntry> entries_;
};

}  // namespace board
