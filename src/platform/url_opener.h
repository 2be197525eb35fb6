#pragma once
// Opens web addresses in the user's browser through the desktop's opener (xdg-open).
#include <filesystem>
#include <string_view>

#include "engine/services.h"

namespace platform {

class SystemUrlOpener : public engine::UrlOpener {
 public:
  explicit SystemUrlOpener(engine::Log& log) : log_(log) {}

  // Returns once the opener has started; it is reaped in the background.
  bool open(std::string_view url) override;

  // The first of the known openers on PATH, or empty.
  static std::filesystem::path find_opener();

 private:
  engine::Log& log_;
};

}  // namespace platform
