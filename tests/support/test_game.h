#pragma once
// The whole game on in-memory services with a fixed step: what every gameplay test drives.
//
//   TestGame game;
//   game.load("3_CapsGamePlaySorting");   // runs frames until the scene has had its first frame
//   game.store.set("Coin", 500);
//   game.eng.run_for(2.0);
#include <filesystem>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/fakes.h"
#include "sdk/ads/consent/consent_module.h"
#include "sdk/ads/mobile_ads.h"
#include "sdk/analytics/analytics.h"

struct TestGame {
  explicit TestGame(std::uint64_t seed = 1);
  // The same game on another store (a file store, one that journals its commits) or on other
  // data. With a store given, the `store` member is left unused: read through eng.store().
  struct Setup {
    engine::Store* store = nullptr;
    std::filesystem::path data_dir;  // empty: the shipped data
  };
  TestGame(std::uint64_t seed, const Setup& setup);
  ~TestGame();
  TestGame(const TestGame&) = delete;
  TestGame& operator=(const TestGame&) = delete;

  engine::MemoryStore store;
  engine::RecordingLog log;
  engine::FakeNetwork network;
  engine::FakeClock clock;
  engine::FakeMemory memory;
  engine::RecordingUrlOpener urls;
  engine::FakeHttp http;
  engine::Engine eng;
  sdk::ads::ConsentModule consent{eng.main_queue()};
  // The stand-in ads network with the shipped settings; script fills with
  // ads_sdk->network().set_fill(...) and watch or close ads with ads_sdk->watch_to_end() / close().
  std::unique_ptr<sdk::ads::MobileAds> ads_sdk;
  // After the engine, so that it goes first: its worker may still post to the engine's queue.
  // Events sent with it: analytics.event_names().
  sdk::analytics::Analytics analytics;

  // Loads a scene by name with the shipped data and runs frames until it has had its first one.
  void load(const std::string& scene);
  // The named object of the active scene; fails the test when it is missing.
  engine::Object& obj(const std::string& name_or_path);
  void tap(const std::string& name);    // a completed tap, then one frame
  void press(const std::string& name);  // a button press (the test fails if refused), one frame
  int key(std::string_view k) const { return eng.store().get(k); }
};
