#pragma once
// A side record of the store's frames, written by a child that is about to be killed:
//
//   begin 12 Coin=300 SlotSortingIndex3=1     the frame's writes, before its commit starts
//   commit 12                                 after the commit has returned, saved
//
// Every line is one write(2), so a kill leaves at most a cut last line, which is ignored; a line
// that cannot be written whole ends the program (exit code 3, the reason on standard error). After
// the kill the database must hold exactly the committed frames, plus either all or none of a
// frame begun but not reported committed.
#include <map>
#include <optional>
#include <string>

#include "engine/services.h"

namespace platform {
class SqliteStore;
}

namespace reliability {

using Values = std::map<std::string, int, std::less<>>;

// Forwards to a file store and journals each frame's writes around its commit.
class JournalingStore : public engine::Store {
 public:
  // `journal` is opened for appending (created 0600).
  JournalingStore(platform::SqliteStore& inner, const std::string& journal);
  ~JournalingStore() override;
  JournalingStore(const JournalingStore&) = delete;
  JournalingStore& operator=(const JournalingStore&) = delete;

  int get(std::string_view key) const override;
  void set(std::string_view key, int value) override;
  void commit() override;
  std::vector<std::pair<std::string, int>> entries() const override;

  long frames_committed() const { return frame_; }

 private:
  void line(const std::string& text);

  platform::SqliteStore& inner_;
  int fd_ = -1;
  Values pending_;
  long frame_ = 0;
};

struct Journal {
  Values committed;             // every reported frame's writes, the later over the earlier
  long frames = 0;              // frames reported committed
  std::optional<Values> begun;  // the writes of a frame begun and not reported committed
};

// Reads a journal; `start` is the store as it was when the child opened it.
Journal read_journal(const std::string& file, const Values& start);

// The store as a file holds it: integrity verdict and rows.
struct FileState {
  std::string integrity;  // "ok" when sound
  Values rows;
};
FileState read_store_file(const std::string& file);

std::string show(const Values& v);

}  // namespace reliability
