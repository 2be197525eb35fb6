#include "support/test_game.h"

#include <gtest/gtest.h>

#include "ads/admob_ads_manager.h"
#include "ads/admob_ga_events.h"
#include "scenes/scene_list.h"
#include "sdk/analytics/analytics_service.h"
#include "support/must_load.h"

TestGame::TestGame(std::uint64_t seed) : TestGame(seed, Setup{}) {}

// The services are declared before the engine, so they exist when their addresses are passed and
// outlive it. A store given in the setup belongs to the caller and must outlive the game.
TestGame::TestGame(std::uint64_t seed, const Setup& setup)
    : eng(engine::Services{setup.store ? setup.store : &store, &log, &network, &clock, &memory,
                           &urls, &http},
          seed) {
  const std::filesystem::path data =
      setup.data_dir.empty() ? scenes::default_data_dir() : setup.data_dir;
  http.attach(eng.main_queue());
  sdk::analytics::install(eng, analytics);
  must_load(scenes::register_scenes(eng.scenes(), data));
  must_load(scenes::configure_consent(consent, data));
  // Every game starts as a fresh process for the ad manager's process-wide tiers and statuses.
  ads::AdmobAdsManager::ResetProcessState();
  ads_sdk = std::make_unique<sdk::ads::MobileAds>(eng.main_queue(), network,
                                                  must_load(ads::LoadAdsConfig(data)).network);
  eng.provide(ads_sdk.get());
  ads::Logging::Attach(&eng);
  eng.provide(&consent);
}

TestGame::~TestGame() {
  // Runs before the members are destroyed, so the ad logging lets go of the engine while it still
  // exists.
  ads::Logging::Attach(nullptr);
}

void TestGame::load(const std::string& scene) {
  if (!eng.scenes().load(scene)) {
    ADD_FAILURE() << "no scene " << scene;
    return;
  }
  eng.step();  // the switch happens at the end of this frame
  eng.step();  // the new scene's first frame
}

engine::Object& TestGame::obj(const std::string& name) {
  engine::Object* o = eng.find(name);
  if (!o) {
    // A fatal assertion cannot be used in a function that returns a value, so the failure is
    // recorded and the test runs on.
    ADD_FAILURE() << "no object " << name;
    static engine::Scene limbo(eng, "limbo", -2);
    return limbo.create("missing");
  }
  return *o;
}

void TestGame::tap(const std::string& name) {
  eng.tap(obj(name));
  eng.step();
}

void TestGame::press(const std::string& name) {
  // The engine answers with the reason for a refusal, and an empty text means the press was
  // accepted.
  std::string refused = eng.press(obj(name));
  EXPECT_EQ(refused, "") << "press " << name;
  eng.step();
}
