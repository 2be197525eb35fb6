/*
 * Turns the arguments into PlayOptions in one pass from left to right, so a repeated option
 * replaces the earlier value. The first mistake throws, and the caller never gets half-read
 * options.
 */
#include "app/desktop/play_options.h"

#include <charconv>

#include "app/console/host_options.h"

namespace desktop {

namespace {

constexpr long long kMaxFrames = 100'000'000;
constexpr int kMaxSide = 8192, kMinSide = 90;

long long whole(const std::string& text, const std::string& option, long long min, long long max) {
  long long v = 0;
  auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The number must fill the whole text, so "12x", an empty text and a leading space are all
  // refused, as is a value too large for long long.
  if (err != std::errc{} || end != text.data() + text.size() || v < min || v > max)
    throw app::UsageError(option + " needs a whole number from " + std::to_string(min) + " to " +
                          std::to_string(max) + ", not \"" + text + "\"");
  return v;
}

}  // namespace

PlayOptions parse_play_options(const std::vector<std::string>& args) {
  PlayOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--screenshot" || a == "--script") {
      // The call gets the option's own index and the increment then skips the value: an option at
      // 0 has its value at 1, and the loop goes on at 2.
      const std::string& v = app::option_value(args, i++);
      if (v.empty()) throw app::UsageError(a + " needs a file name");
      (a == "--screenshot" ? o.screenshot : o.script) = v;
    } else if (a == "--renderer") {
      const std::string& v = app::option_value(args, i++);
      if (!parse_renderer(v, o.renderer))
        throw app::UsageError("--renderer needs auto, software or gl, not \"" + v + "\"");
    } else if (a == "--frames") {
      o.frames = whole(app::option_value(args, i++), a, 1, kMaxFrames);
    } else if (a == "--size") {
      const std::string& v = app::option_value(args, i++);
      auto x = v.find('x');
      if (x == std::string::npos)
        throw app::UsageError("--size needs WIDTHxHEIGHT, not \"" + v + "\"");
      // 1280x720 splits at the first x; in 1280x720x2 the height would be "720x2", which is
      // refused. The lower limit keeps a given size apart from 0, which means the settings decide.
      o.width = static_cast<int>(whole(v.substr(0, x), "--size width", kMinSide, kMaxSide));
      o.height = static_cast<int>(whole(v.substr(x + 1), "--size height", kMinSide, kMaxSide));
    } else {
      throw app::UsageError("unknown option: " + a);
    }
  }
  return o;
}

}  // namespace desktop
