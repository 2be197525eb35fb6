/*
 * Answers the engine's questions about time and network with direct calls to the page, prints log
 * lines to standard error, and hands web addresses to the page to open.
 */
#include "app/web/page_services.h"

#include <cstdio>
#include <string>

#include "app/web/page_imports.h"

namespace web {

std::int64_t PageClock::utc_now_ms() const {
  return static_cast<std::int64_t>(page_now_ms());
}

engine::Reachability PageNetwork::reachability() const {
  return page_net_online() ? engine::Reachability::Lan : engine::Reachability::None;
}

void PageLog::write(std::string_view line) {
  // A string_view need not end in a zero byte, so the length is passed as the precision.
  std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

bool PageUrls::open(std::string_view url) {
  // The comparison is case-sensitive, so a scheme in capitals is refused too.
  if (!url.starts_with("https://") && !url.starts_with("http://")) {
    PageLog().write("url: not a web address, not opened: " + std::string(url));
    return false;
  }
  page_open(url.data(), static_cast<int>(url.size()));
  return true;
}

}  // namespace web
