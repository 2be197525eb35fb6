/*
 * Loads both switches once, when the object is made, and writes both back whole on every change.
 * Reading is a text search for the exact form save() builds, not a JSON parser, so flag() and
 * save() must change together.
 */
#include "app/web/page_choices.h"

#include <string>
#include <string_view>

#include "app/web/page_imports.h"

namespace web {

namespace {

// The one form this writes; anything else is read as the defaults.
bool flag(std::string_view text, std::string_view name, bool fallback) {
  // The value must follow the colon directly: `"music":false` gives false, but with a space after
  // the colon neither word matches and the fallback is returned.
  std::string key = "\"" + std::string(name) + "\":";
  std::size_t at = text.find(key);
  if (at == std::string_view::npos) return fallback;
  std::string_view rest = text.substr(at + key.size());
  if (rest.starts_with("true")) return true;
  if (rest.starts_with("false")) return false;
  return fallback;
}

}  // namespace

PageChoices::PageChoices() {
  std::string text(256, '\0');
  int len = page_settings_read(text.data(), static_cast<int>(text.size()));
  // A negative length means nothing stored or storage denied, and one over 256 means the value was
  // not copied; either way both members keep their initial true.
  if (len < 0 || len > static_cast<int>(text.size())) return;
  text.resize(static_cast<std::size_t>(len));
  music_ = flag(text, "music", true);
  sound_ = flag(text, "sound", true);
}

void PageChoices::set_music(bool on) {
  music_ = on;
  save();
}

void PageChoices::set_sound(bool on) {
  sound_ = on;
  save();
}

void PageChoices::save() {
  std::string text = std::string("{\"music\":") + (music_ ? "true" : "false") +
                     ",\"sound\":" + (sound_ ? "true" : "false") + "}";
  page_settings_write(text.data(), static_cast<int>(text.size()));
}

}  // namespace web
