#pragma once
// The platform services of the game in a browser: the time, the network signal, the log,
// memory and addresses opened in a new tab, all through the page (the probe: page_http.h).
#include <string_view>

#include "engine/services.h"

namespace web {

class PageClock : public engine::Clock {
 public:
  std::int64_t utc_now_ms() const override;
};

// "Online" is the browser's own signal; Lan while it says so (the page cannot tell a phone's
// carrier from a wireless network).
class PageNetwork : public engine::Network {
 public:
  engine::Reachability reachability() const override;
};

// Log lines go to the page's console (standard error, through WASI), and are kept for the page.
class PageLog : public engine::Log {
 public:
  void write(std::string_view line) override;
};

class PageMemory : public engine::Memory {
 public:
  int total_mb() const override { return 2048; }  // browsers do not tell; a phone's usual size
};

class PageUrls : public engine::UrlOpener {
 public:
  bool open(std::string_view url) override;
};

}  // namespace web
