#pragma once
// Progress in the browser's storage: the same integers by key as on the desktop, all of them
// kept as one stored value that each frame with changes replaces whole. One value replaced in
// one call either lands or does not, so a frame's writes land together and a closed tab loses
// nothing committed. The page owns the storage itself (PageStorage); this owns the rules.
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/services.h"

namespace platform {

// What the page's storage answered.
enum class StorageAnswer { kOk, kDenied, kFull };

// The page's storage for the one value: read it whole, replace it whole, keep a damaged one
// aside under a second name.
class PageStorage {
 public:
  virtual ~PageStorage() = default;
  // `present` false when nothing was ever stored.
  virtual StorageAnswer read(std::string& value, bool& present) = 0;
  virtual StorageAnswer write(const std::string& value) = 0;
  virtual StorageAnswer set_aside(const std::string& value) = 0;
};

class BrowserStore : public engine::Store {
 public:
  // Reads the stored value once. Never throws: a damaged or foreign value is kept aside and a
  // fresh store begun; storage that cannot be used leaves a store that plays without saving.
  // Each case is logged once.
  BrowserStore(PageStorage& storage, engine::Log& log);

  int get(std::string_view key) const override;
  void set(std::string_view key, int value) override;
  void commit() override;
  std::vector<std::pair<std::string, int>> entries() const override;

  // False once storage refused a write or could not be read: what the page tells the player.
  bool saves() const { return saves_; }
  // Set when saving stopped or a damaged value was set aside, until taken: the line to show
  // the player, once.
  std::string take_notice() { return std::exchange(notice_, {}); }

  // The stored form: a first line that names it, "key=value" lines sorted by key, and a last
  // line with a checksum of everything before it. Keys never hold '=' or a line break.
  static std::string encode(const std::map<std::string, int, std::less<>>& values);
  // False (with why) when `text` is not a whole value of this form.
  static bool decode(std::string_view text, std::map<std::string, int, std::less<>>& values,
                     std::string& why);

 private:
  void stop_saving(StorageAnswer answer);

  PageStorage& storage_;
  engine::Log& log_;
  std::map<std::string, int, std::less<>> values_;
  bool dirty_ = false;
  bool saves_ = true;
  std::string notice_;
};

}  // namespace platform
