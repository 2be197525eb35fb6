/*
 * Describes the desktop options as a table of setters that write into a PlayOptions. Numbers pass
 * through one strict range check, and a bad value throws app::UsageError from inside its setter.
 */
#include "app/desktop/play_options.h"

#include <charconv>

#include "app/console/host_options.h"

namespace desktop {

namespace {

constexpr long long kMaxFrames = 100'000'000;
// The lower bound keeps a parsed side from ever being 0, the value PlayOptions reserves for "take
// it from the settings".
constexpr int kMaxSide = 8192, kMinSide = 90;

long long whole(const std::string& text, const std::string& option, long long min, long long max) {
  long long v = 0;
  auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The whole text must be used up: "12a" stops early, an empty text or "+5" does not parse, and a
  // number too big for long long sets err, so each is refused.
  if (err != std::errc{} || end != text.data() + text.size() || v < min || v > max)
    throw app::UsageError(option + " needs a whole number from " + std::to_string(min) + " to " +
                          std::to_string(max) + ", not \"" + text + "\"");
  return v;
}

}  // namespace

std::vector<app::Option> play_option_table(PlayOptions& o) {
  return {
      {"screenshot", "FILE", "render off-screen and write a PNG (no display needed)",
       [&o](const std::string& v) { o.screenshot = v; }},
      {"frames", "N", "quit after N frames (the picture after N frames)",
       [&o](const std::string& v) { o.frames = whole(v, "--frames", 1, kMaxFrames); }},
      {"script", "FILE", "run console commands first (the picture at their end)",
       [&o](const std::string& v) { o.script = v; }},
      {"size", "WxH", "window or picture size in pixels",
       [&o](const std::string& v) {
         // Splits at the first x: "1280x720" gives 1280 and 720. In "1280x720x2" the height text
         // is "720x2", which whole() rejects.
         auto x = v.find('x');
         if (x == std::string::npos)
           throw app::UsageError("--size needs WIDTHxHEIGHT, not \"" + v + "\"");
         o.width = static_cast<int>(whole(v.substr(0, x), "--size width", kMinSide, kMaxSide));
         o.height = static_cast<int>(whole(v.substr(x + 1), "--size height", kMinSide, kMaxSide));
       }},
      {"renderer", "auto|software|gl",
       "what draws the window (auto: software without a GPU driver)",
       [&o](const std::string& v) {
         if (!parse_renderer(v, o.renderer))
           throw app::UsageError("--renderer needs auto, software or gl, not \"" + v + "\"");
       }},
  };
}

PlayOptions parse_play_options(const std::vector<std::string>& args) {
  PlayOptions o;
  app::read_command_line(args, play_option_table(o));
  return o;
}

}  // namespace desktop
