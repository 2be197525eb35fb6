#pragma once
// The browser's storage as the page offers it to the game: the progress value and the player's
// settings, each replaced whole by one call.
#include <string>

#include "platform/browser_store.h"

namespace web {

class PageProgress : public platform::PageStorage {
 public:
  platform::StorageAnswer read(std::string& value, bool& present) override;
  platform::StorageAnswer write(const std::string& value) override;
  platform::StorageAnswer set_aside(const std::string& value) override;
};

}  // namespace web
