#pragma once
// SQLite's write-ahead journal (a database's "-wal" file) read the way SQLite itself replays it:
// the header, then the frames whose salts and running checksums hold, up to the last frame that
// ends a transaction. Used before SQLite opens the pair, to tell a journal that belongs to its
// database from one that does not, and to read a database whose file another process holds
// locked, from a copy of its bytes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::wal {

struct Frame {
  std::uint32_t page = 0;
  std::size_t data = 0;  // where the page's bytes start in the journal
};

struct Journal {
  std::uint32_t page_size = 0;
  std::vector<Frame> frames;      // every frame of the finished transactions, in order
  std::size_t first_frames = 0;   // how many of them the first transaction wrote
  std::uint32_t pages_after = 0;  // the database's size in pages after the last one
};

// An empty journal when the bytes hold no finished transaction (or no valid header).
Journal parse(std::string_view bytes);

// The 4-byte big-endian field at `offset` of a database's first page (the header), or 0.
std::uint32_t header_field(std::string_view page_one, std::size_t offset);
inline constexpr std::size_t kUserVersion = 60;

// The database a file and its journal hold together, as one file with no journal of its own.
std::string replay(std::string database, std::string_view journal_bytes, const Journal& journal);

}  // namespace platform::wal
