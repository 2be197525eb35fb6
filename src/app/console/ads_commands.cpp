// The console's handle on the stand-in ads network:
//   ads fill all|ID on|off   from now on every ad unit (or the one named) fills or not
//   ads fill reset           back to what the data says
//   ads watch                the full-screen ad on screen plays to its end and closes
//   ads close                the player closes it early (a rewarded ad pays nothing)
// and the "ads" field of `state`: per format the tier, status and loaded tiers, the ad on
// screen, the banners shown and where.
#include "ads/admob_report.h"
#include "app/console/console_extensions.h"
#include "sdk/ads/mobile_ads.h"

#include <nlohmann/json.hpp>

namespace app::console {

namespace {

constexpr const char* kUsage =
    "usage: ads fill all|ID on|off | ads fill reset | ads watch | ads close";

sdk::ads::MobileAds& Sdk(engine::Engine& e) {
  auto* sdk = e.service<sdk::ads::MobileAds>();
  if (!sdk) throw CommandError("no ads SDK in this game");
  return *sdk;
}

nlohmann::json Fill(engine::Engine& e, const std::vector<std::string>& args) {
  auto& network = Sdk(e).network();
  if (args.size() == 2 && args[1] == "reset") {
    network.clear_overrides();
    return {{"fill", "data"}};
  }
  if (args.size() != 3 || (args[2] != "on" && args[2] != "off")) throw CommandError(kUsage);
  const bool on = args[2] == "on";
  if (args[1] == "all")
    network.set_fill_all(on);
  else
    network.set_fill(args[1], on);
  return {{"unit", args[1]}, {"fill", on}};
}

nlohmann::json OnScreen(engine::Engine& e, bool to_end) {
  auto& sdk = Sdk(e);
  auto ad = sdk.screen_ad();
  if (!ad) throw CommandError("no ad on screen");
  if (to_end)
    sdk.watch_to_end();
  else
    sdk.close();
  return {{"closed", sdk::ads::to_string(ad->kind)},
          {"unit", ad->unit_id},
          {"watched_to_end", to_end || ad->watched_to_end}};
}

}  // namespace

void register_ads_commands() {
  register_command("ads", [](engine::Engine& e, const std::vector<std::string>& args) {
    if (args.empty()) throw CommandError(kUsage);
    if (args[0] == "fill") return Fill(e, args);
    if (args[0] == "watch" && args.size() == 1) return OnScreen(e, true);
    if (args[0] == "close" && args.size() == 1) return OnScreen(e, false);
    throw CommandError(kUsage);
  });
  register_state_section("ads", [](engine::Engine& e) { return ads::AdsReport(e); });
}

}  // namespace app::console
