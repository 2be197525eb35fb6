/*
 * Implements the in-memory services, which record what they are asked so that it can be inspected
 * later. HTTP answers go through the main queue, so a callback never runs inside get() or
 * release().
 */
#include "engine/fakes.h"

#include <algorithm>

namespace engine {

int MemoryStore::get(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? 0 : it->second;
}

void MemoryStore::set(std::string_view key, int value) {
  // The map's transparent comparison looks the key up without building a string; one is made only
  // for a new key.
  auto it = values_.find(key);
  if (it == values_.end())
    values_.emplace(std::string(key), value);
  else
    it->second = value;
}

std::vector<std::pair<std::string, int>> MemoryStore::entries() const {
  return {values_.begin(), values_.end()};
}

void RecordingLog::write(std::string_view line) {
  std::lock_guard lock(mutex_);
  lines_.emplace_back(line);
}

std::vector<std::string> RecordingLog::lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

bool RecordingLog::contains(std::string_view fragment) const {
  std::lock_guard lock(mutex_);
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
}

bool is_web_address(std::string_view url) {
  auto starts = [&](std::string_view p) {
    if (url.size() <= p.size()) return false;
    for (std::size_t i = 0; i < p.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
    return true;
  };
  if (!starts("http://") && !starts("https://")) return false;
  // Spaces, control characters and DEL are refused anywhere in the address, while bytes above 0x7f
  // pass.
  return std::none_of(url.begin(), url.end(),
                      [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7f; });
}

bool RecordingUrlOpener::open(std::string_view url) {
  if (!is_web_address(url)) return false;
  opened.emplace_back(url);
  return true;
}

void FakeHttp::get(std::string url, int, std::function<void(const HttpResponse&)> done) {
  requested.push_back(std::move(url));
  if (hold) {
    held_.push_back(std::move(done));
    return;
  }
  // The answer is copied now, so changing it later does not affect this request. A queue must have
  // been attached by this point.
  queue_->post([done = std::move(done), a = answer] { done(a); });
}

void FakeHttp::release() {
  // Held requests get the answer as it stands at release, in the order they were made. hold itself
  // is unchanged.
  for (auto& d : held_) queue_->post([d = std::move(d), a = answer] { d(a); });
  held_.clear();
}

}  // namespace engine
