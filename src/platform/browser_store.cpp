/*
 * Keeps all progress in a map in memory and mirrors it to the page as one checksummed text. The
 * constructor decodes that text once; get and set then touch only the map, and commit writes the
 * whole map out when something changed. A refused read or write ends saving for the life of the
 * store, while get and set go on working.
 */
#include "platform/browser_store.h"

#include <charconv>
#include <cstdint>
#include <cstdio>

namespace platform {

namespace {

// Part of the stored format: changing it makes every value already saved read as foreign.
constexpr std::string_view kHeader = "capsort progress 1\n";
constexpr std::string_view kCheck = "check ";

std::uint64_t fnv1a(std::string_view text) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (unsigned char c : text) h = (h ^ c) * 0x100000001b3ull;
  return h;
}

std::string hex(std::uint64_t v) {
  // Sixteen zero-padded digits and the terminator; the fixed width lets decode compare the text
  // directly.
  char out[17];
  std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(v));
  return out;
}

bool valid_key(std::string_view key) {
  // '=' ends a key and a line break ends an entry, so either inside a key would break parsing.
  return !key.empty() && key.find_first_of("=\n\r") == std::string_view::npos;
}

const char* said(StorageAnswer a) {
  return a == StorageAnswer::kFull ? "the browser's storage is full" : "the browser denies storage";
}

}  // namespace

std::string BrowserStore::encode(const std::map<std::string, int, std::less<>>& values) {
  std::string text(kHeader);
  for (const auto& [key, value] : values) {
    text += key;
    text += '=';
    text += std::to_string(value);
    text += '\n';
  }
  // Taken before the check line is added, so it covers the header and every entry.
  std::uint64_t sum = fnv1a(text);
  text += kCheck;
  text += hex(sum);
  text += '\n';
  return text;
}

bool BrowserStore::decode(std::string_view text, std::map<std::string, int, std::less<>>& values,
                          std::string& why) {
  values.clear();
  if (!text.starts_with(kHeader)) {
    why = "not this game's progress";
    return false;
  }
  // Searched from the end, because a key may itself contain this text.
  std::size_t check = text.rfind(kCheck);
  if (check == std::string_view::npos || check < kHeader.size() || text[check - 1] != '\n' ||
      !text.ends_with('\n') ||
      text.substr(check + kCheck.size(), text.size() - check - kCheck.size() - 1) !=
          hex(fnv1a(text.substr(0, check)))) {
    why = "its checksum does not match (cut short or changed)";
    return false;
  }
  std::string_view body = text.substr(kHeader.size(), check - kHeader.size());
  while (!body.empty()) {
    std::size_t end = body.find('\n');
    std::string_view line = body.substr(0, end);
    // A newline is always found: the test above ensured one just before the check line, where the
    // body ends.
    body.remove_prefix(end + 1);
    std::size_t eq = line.find('=');
    int value = 0;
    // A line without '=' yields an empty key, which valid_key rejects below.
    std::string_view key = line.substr(0, eq == std::string_view::npos ? 0 : eq);
    std::string_view number = eq == std::string_view::npos ? "" : line.substr(eq + 1);
    auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    // Also refuses overflow, trailing characters ("12x") and a repeated key; one bad line discards
    // all entries.
    if (!valid_key(key) || number.empty() || ec != std::errc() ||
        ptr != number.data() + number.size() || !values.emplace(key, value).second) {
      values.clear();
      why = "a line is not key=integer: \"" + std::string(line.substr(0, 60)) + "\"";
      return false;
    }
  }
  return true;
}

BrowserStore::BrowserStore(PageStorage& storage, engine::Log& log) : storage_(storage), log_(log) {
  std::string text;
  bool present = false;
  StorageAnswer answer = storage_.read(text, present);
  if (answer != StorageAnswer::kOk) {
    stop_saving(answer);
    return;
  }
  if (!present) return;
  std::string why;
  // A failed decode leaves values_ empty, which is the fresh start.
  if (decode(text, values_, why)) return;
  // Kept aside rather than lost, as the desktop moves a damaged file aside; the game starts
  // fresh and says so once.
  bool kept = storage_.set_aside(text) == StorageAnswer::kOk;
  log_.write("store: the progress in this browser is damaged or foreign (" + why + "); " +
             (kept ? "kept aside and " : "") + "a fresh start begun");
  notice_ = "The progress saved in this browser could not be read; a fresh start begun.";
}

int BrowserStore::get(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? 0 : it->second;
}

void BrowserStore::set(std::string_view key, int value) {
  if (!valid_key(key)) {
    log_.write("store: key \"" + std::string(key) + "\" cannot be stored");
    return;
  }
  auto [it, added] = values_.try_emplace(std::string(key), value);
  // An unchanged value leaves the store clean, so commit has nothing to write. A new key counts as
  // a change even at 0.
  if (!added && it->second == value) return;
  it->second = value;
  dirty_ = true;
}

void BrowserStore::commit() {
  if (!dirty_ || !saves_) return;
  StorageAnswer answer = storage_.write(encode(values_));
  if (answer == StorageAnswer::kOk) {
    dirty_ = false;
    return;
  }
  // dirty_ stays set, but with saves_ now false no later commit tries again.
  stop_saving(answer);
}

void BrowserStore::stop_saving(StorageAnswer answer) {
  saves_ = false;
  std::string line = std::string("progress will not be saved in this browser: ") + said(answer);
  log_.write("store: " + line + "; play goes on");
  notice_ = "Progress is not being saved: " + std::string(said(answer)) + ".";
}

std::vector<std::pair<std::string, int>> BrowserStore::entries() const {
  return {values_.begin(), values_.end()};
}

}  // namespace platform
