// The SDK stand-ins the game runs on, one entry each. Add yours here; tests/support/test_game.cpp
// is the in-memory counterpart.
#include "ads/admob_config.h"
#include "ads/admob_ga_events.h"
#include "app/console/checked_data.h"
#include "app/console/game_host.h"
#include "scenes/scene_list.h"
#include "sdk/ads/consent/consent_module.h"
#include "sdk/ads/mobile_ads.h"
#include "sdk/analytics/analytics_service.h"

namespace app {

namespace {
// The ad event log writes through the engine while attached; it must let go before the engine.
struct AdLogAttachment {
  explicit AdLogAttachment(engine::Engine& e) { ads::Logging::Attach(&e); }
  ~AdLogAttachment() { ads::Logging::Attach(nullptr); }
};
}  // namespace

void provide_sdks(GameHost& host) {
  engine::Engine& engine = host.engine();
  auto& queue = engine.main_queue();

  auto& analytics = host.own_sdk(
      std::make_shared<sdk::analytics::Analytics>(sdk::analytics::Settings{host.dirs().state}));
  sdk::analytics::install(engine, analytics);

  host.keep(std::make_shared<AdLogAttachment>(engine));

  host.own_sdk(std::make_shared<sdk::ads::MobileAds>(
      queue, engine.network(), checked(ads::LoadAdsConfig(host.data_dir())).network));

  checked(scenes::configure_consent(host.own_sdk(std::make_shared<sdk::ads::ConsentModule>(queue)),
                                    host.data_dir()));
}

}  // namespace app
