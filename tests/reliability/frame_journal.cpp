#include "reliability/frame_journal.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/sqlite_store.h"

namespace reliability {

JournalingStore::JournalingStore(platform::SqliteStore& inner, const std::string& journal)
    : inner_(inner),
      fd_(::open(journal.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600)) {}

JournalingStore::~JournalingStore() {
  if (fd_ >= 0) ::close(fd_);
}

int JournalingStore::get(std::string_view key) const {
  return inner_.get(key);
}

void JournalingStore::set(std::string_view key, int value) {
  inner_.set(key, value);
  pending_.insert_or_assign(std::string(key), value);
}

std::vector<std::pair<std::string, int>> JournalingStore::entries() const {
  return inner_.entries();
}

// A line that cannot be written ends the child: a journal that silently missed a line (a full
// disk, where SQLite still commits into the log space it already holds) would show the file
// ahead of it, as if the store had saved a frame that was never begun.
void JournalingStore::line(const std::string& text) {
  ssize_t n = fd_ >= 0 ? ::write(fd_, text.data(), text.size()) : -1;
  if (n == static_cast<ssize_t>(text.size())) return;
  std::cerr << "journal: cannot write a line"
            << (n < 0 ? std::string(": ") + std::strerror(errno) : std::string(" whole")) << "\n";
  std::_Exit(3);
}

void JournalingStore::commit() {
  if (pending_.empty()) {
    inner_.commit();
    return;
  }
  std::string begin = "begin " + std::to_string(frame_ + 1);
  for (const auto& [key, value] : pending_) begin += " " + key + "=" + std::to_string(value);
  line(begin + "\n");
  inner_.commit();
  // A failed commit keeps its writes for the next frame, which begins again with them.
  if (inner_.unsaved() != 0) return;
  ++frame_;
  line("commit " + std::to_string(frame_) + "\n");
  pending_.clear();
}

Journal read_journal(const std::string& file, const Values& start) {
  Journal j;
  j.committed = start;
  std::ifstream in(file);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t end = text.rfind('\n');
  text = end == std::string::npos ? "" : text.substr(0, end + 1);  // a cut last line never was
  std::istringstream lines(text);
  std::string l;
  std::optional<Values> begun;
  while (std::getline(lines, l)) {
    std::istringstream words(l);
    std::string kind;
    long frame = 0;
    words >> kind >> frame;
    if (kind == "begin") {
      begun = Values{};
      std::string pair;
      while (words >> pair) {
        auto eq = pair.find('=');
        (*begun)[pair.substr(0, eq)] = std::stoi(pair.substr(eq + 1));
      }
    } else if (kind == "commit" && begun) {
      for (const auto& [k, v] : *begun) j.committed[k] = v;
      j.frames = frame;
      begun.reset();
    }
  }
  j.begun = std::move(begun);
  return j;
}

FileState read_store_file(const std::string& file) {
  FileState s;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    s.integrity = std::string("cannot open: ") + (db ? sqlite3_errmsg(db) : "?");
    sqlite3_close(db);
    return s;
  }
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
      sqlite3_step(st) == SQLITE_ROW)
    s.integrity = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
  else
    s.integrity = sqlite3_errmsg(db);
  sqlite3_finalize(st);
  // A file killed before its table was made has no rows yet.
  if (sqlite3_prepare_v2(db, "SELECT key, value FROM progress", -1, &st, nullptr) == SQLITE_OK)
    while (sqlite3_step(st) == SQLITE_ROW)
      s.rows[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] = sqlite3_column_int(st, 1);
  sqlite3_finalize(st);
  sqlite3_close(db);
  return s;
}

std::string show(const Values& v) {
  std::string out;
  for (const auto& [k, value] : v) out += k + "=" + std::to_string(value) + " ";
  return out;
}

}  // namespace reliability
