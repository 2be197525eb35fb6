/*
 * Builds the engine on the page's services, adds the data, scenes and SDK objects, and takes them
 * down in a fixed order. The constructor makes the engine, set_up() registers the scenes that
 * start() needs, and after_frame() carries notices and event names out to the page. SDK objects
 * are owned by sdks_, while the engine is given plain pointers to them.
 */
#include "app/web/web_host.h"

#include <string>

#include "ads/admob_config.h"
#include "ads/admob_ga_events.h"
#include "app/web/page_imports.h"
#include "scenes/scene_list.h"
#include "sdk/ads/consent/consent_module.h"
#include "sdk/ads/mobile_ads.h"
#include "sdk/analytics/analytics.h"
#include "sdk/analytics/analytics_service.h"

namespace web {

namespace {

const std::filesystem::path kDataDir = "/data";

// The ad event log writes through the engine while attached; it must let go before the engine.
struct AdLogAttachment {
  explicit AdLogAttachment(engine::Engine& e) { ads::Logging::Attach(&e); }
  ~AdLogAttachment() { ads::Logging::Attach(nullptr); }
};

}  // namespace

WebHost::WebHost(std::uint64_t seed) : store_(progress_, log_) {
  // These are addresses of members declared before engine_, so they exist before the engine does
  // and outlast it.
  engine::Services services{&store_, &log_, &network_, &clock_, &memory_, &urls_, &http_};
  engine_ = std::make_unique<engine::Engine>(services, seed);
  // PageHttp needs the engine's queue, so it comes second; until it is set, a get() is dropped and
  // its callback is not called.
  http_.real = std::make_unique<PageHttp>(engine_->main_queue());
  engine_->provide<menus::PlayerChoices>(&choices_);
  engine_->audio().master_volume = choices_.music() ? 1.0f : 0.0f;
}

std::string WebHost::set_up() {
  auto colours = board::ColourTable::load(kDataDir);
  if (!colours) return colours.error().message;
  // colours() dereferences this optional, so it may be called only once set_up() has come this
  // far.
  colours_.emplace(std::move(*colours));
  if (engine::DataCheck bad = scenes::register_scenes(engine_->scenes(), kDataDir))
    return bad->message;
  auto config = ads::LoadAdsConfig(kDataDir);
  if (!config) return config.error().message;

  engine::Engine& engine = *engine_;
  auto& queue = engine.main_queue();
  // Events are kept in memory and copied to the page's storage after each frame (after_frame).
  auto analytics =
      std::make_shared<sdk::analytics::Analytics>(sdk::analytics::Settings{}, jobs_.executor());
  // Stays valid because sdks_ holds an owner. While it is null, after_frame() does nothing.
  analytics_ = analytics.get();
  engine.provide(analytics_);
  sdks_.push_back(analytics);
  sdk::analytics::install(engine, *analytics_);
  sdks_.push_back(std::make_shared<AdLogAttachment>(engine));
  auto ads = std::make_shared<sdk::ads::MobileAds>(queue, engine.network(), config->network,
                                                   jobs_.executor());
  engine.provide(ads.get());
  sdks_.push_back(ads);
  auto consent = std::make_shared<sdk::ads::ConsentModule>(queue);
  engine.provide(consent.get());
  sdks_.push_back(consent);
  if (engine::DataCheck bad = scenes::configure_consent(*consent, kDataDir)) return bad->message;
  return {};
}

WebHost::~WebHost() {
  // The order matters. The probe refers to the engine's queue, so it goes before the engine. The
  // engine shuts down while the SDK objects it points to still exist; these are then released
  // newest first, which lets go of the ad log before analytics, and only then is the engine
  // destroyed.
  http_.real.reset();
  engine_->shut_down();
  while (!sdks_.empty()) sdks_.pop_back();
  engine_.reset();
  // Comes last, so that anything the engine stores while closing is committed too.
  store_.commit();
}

void WebHost::start() {
  engine_->scenes().load(0);
}

void WebHost::after_frame() {
  if (!analytics_) return;
  if (std::string notice = store_.take_notice(); !notice.empty())
    page_notice(notice.data(), static_cast<int>(notice.size()));
  std::vector<std::string> names = analytics_->take_new_event_names();
  if (names.empty()) return;
  std::string lines;
  // One time serves the whole batch: it is the moment of this call, not of each event.
  std::string when = std::to_string(clock_.utc_now_ms());
  for (const auto& name : names) lines += "{\"utc_ms\":" + when + ",\"name\":\"" + name + "\"}\n";
  page_events_append(lines.data(), static_cast<int>(lines.size()));
}

}  // namespace web
