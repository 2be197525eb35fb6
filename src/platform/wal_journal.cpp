/*
 * Turns the raw bytes of a write-ahead journal into a list of page frames, and lays those frames
 * over a copy of the database file. Parsing stores only offsets into the journal, so replay must
 * be given the very bytes that were parsed. Nothing here touches the disk: callers read both files
 * and pass their contents in.
 */
#include "platform/wal_journal.h"

#include <algorithm>

namespace platform::wal {
namespace {

constexpr std::uint32_t kMagicLittle = 0x377f0682;  // checksums of little-endian words
constexpr std::uint32_t kMagicBig = 0x377f0683;     // of big-endian words
constexpr std::uint32_t kVersion = 3007000;
constexpr std::size_t kHeaderBytes = 32;
constexpr std::size_t kFrameHeaderBytes = 24;
// The header's "written by" and "read by" format bytes: 1 is a database without a journal file.
constexpr std::size_t kWriteFormat = 18, kReadFormat = 19;
constexpr std::size_t kPageCount = 28;

std::uint32_t big_endian(std::string_view bytes, std::size_t at) {
  auto b = [&](std::size_t i) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i]));
  };
  return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
}

std::uint32_t little_endian(std::string_view bytes, std::size_t at) {
  auto b = [&](std::size_t i) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i]));
  };
  return b(3) << 24 | b(2) << 16 | b(1) << 8 | b(0);
}

// SQLite's running checksum over 8-byte steps of `bytes`.
struct Checksum {
  bool big = false;
  std::uint32_t s1 = 0, s2 = 0;
  void add(std::string_view bytes) {
    for (std::size_t i = 0; i + 8 <= bytes.size(); i += 8) {
      std::uint32_t a = big ? big_endian(bytes, i) : little_endian(bytes, i);
      std::uint32_t b = big ? big_endian(bytes, i + 4) : little_endian(bytes, i + 4);
      // The order matters: s2 takes in the s1 just updated. From zero, words 1 and 2 give s1 = 1,
      // s2 = 3; words 3 and 4 then give 7 and 14. Unsigned wrap-around is part of the sum.
      s1 += a + s2;
      s2 += b + s1;
    }
  }
  bool matches(std::string_view bytes, std::size_t at) const {
    return big_endian(bytes, at) == s1 && big_endian(bytes, at + 4) == s2;
  }
};

bool valid_page_size(std::uint32_t size) {
  return size >= 512 && size <= 65536 && (size & (size - 1)) == 0;
}

}  // namespace

Journal parse(std::string_view bytes) {
  Journal journal;
  if (bytes.size() < kHeaderBytes) return journal;
  const std::uint32_t magic = big_endian(bytes, 0);
  const std::uint32_t page_size = big_endian(bytes, 8);
  if ((magic != kMagicLittle && magic != kMagicBig) || big_endian(bytes, 4) != kVersion ||
      !valid_page_size(page_size))
    return journal;
  Checksum sum{magic == kMagicBig};
  // The sum is not reset after the header: it runs on through each frame, so a frame only matches
  // if everything before it was intact too.
  sum.add(bytes.substr(0, 24));
  if (!sum.matches(bytes, 24)) return journal;
  const std::uint32_t salt1 = big_endian(bytes, 16), salt2 = big_endian(bytes, 20);

  std::vector<Frame> pending;
  for (std::size_t at = kHeaderBytes; at + kFrameHeaderBytes + page_size <= bytes.size();
       at += kFrameHeaderBytes + page_size) {
    // A journal restarted from its beginning can still hold older frames past the new ones; their
    // salts differ from the header's, and reading ends there.
    if (big_endian(bytes, at + 8) != salt1 || big_endian(bytes, at + 12) != salt2) break;
    sum.add(bytes.substr(at, 8));
    sum.add(bytes.substr(at + kFrameHeaderBytes, page_size));
    if (!sum.matches(bytes, at + 16)) break;
    const std::uint32_t page = big_endian(bytes, at);
    if (page == 0) break;
    pending.push_back(Frame{page, at + kFrameHeaderBytes});
    // A non-zero size marks the last frame of a transaction, and only then do the pending frames
    // count. Those still pending when the loop ends belong to an unfinished transaction and are
    // dropped.
    if (std::uint32_t pages_after = big_endian(bytes, at + 4); pages_after != 0) {
      journal.frames.insert(journal.frames.end(), pending.begin(), pending.end());
      pending.clear();
      if (journal.first_frames == 0) journal.first_frames = journal.frames.size();
      journal.pages_after = pages_after;
    }
  }
  if (!journal.frames.empty()) journal.page_size = page_size;
  return journal;
}

std::uint32_t header_field(std::string_view page_one, std::size_t offset) {
  return page_one.size() >= offset + 4 ? big_endian(page_one, offset) : 0;
}

std::string replay(std::string database, std::string_view journal_bytes, const Journal& journal) {
  if (!journal.frames.empty()) {
    const std::size_t page_size = journal.page_size;
    database.resize(std::max(database.size(), journal.pages_after * page_size));
    for (const Frame& f : journal.frames) {
      // Pages count from 1: with 4096-byte pages, page 3 starts at 8192. Later frames overwrite
      // earlier copies of the same page.
      const std::size_t at = (f.page - 1) * page_size;
      // A page can lie beyond the final size when a later transaction shrank the database; the
      // resize after the loop cuts it off.
      if (at + page_size > database.size()) database.resize(at + page_size);
      database.replace(at, page_size, journal_bytes.substr(f.data, page_size));
    }
    database.resize(journal.pages_after * page_size);
    for (int i = 0; i < 4 && database.size() >= kPageCount + 4; ++i)
      database[kPageCount + i] = static_cast<char>(journal.pages_after >> (24 - 8 * i));
  }
  // With both bytes at 1 the image opens without looking for a journal.
  if (database.size() > kReadFormat) database[kWriteFormat] = database[kReadFormat] = 1;
  return database;
}

}  // namespace platform::wal
