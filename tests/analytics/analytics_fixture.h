#pragma once
// A bare scene that carries only the common analytics object, with the shipped data.
#include <gtest/gtest.h>

#include "analytics/firebase_event_handler.h"
#include "analytics/firebase_handler.h"
#include "scenes/common.h"
#include "scenes/scene_list.h"
#include "support/must_load.h"
#include "support/test_game.h"

struct AnalyticsFixture : ::testing::Test {
  static constexpr const char* kHere = "AnalyticsTest";
  static constexpr const char* kOther = "AnalyticsOther";
  TestGame game;

  void SetUp() override {
    auto data = must_load(scenes::load_common_data(scenes::default_data_dir()));
    for (const char* name : {kHere, kOther})
      game.eng.scenes().add(name, 90, scenes::with_common_data(data, [](engine::Scene& s) {
                              scenes::add_common(s);
                            }));
  }
  // Loads the scene and lets its first frame start the analytics components.
  void enter(const char* scene = kHere) { game.load(scene); }
  // Lets the service's worker answer and the main thread take the answer.
  void settle() {
    game.analytics.wait_idle();
    game.eng.step();
  }
  analytics::FirebaseHandler& handler() {
    auto* fh = analytics::FirebaseHandler::instance;
    EXPECT_NE(fh, nullptr);
    return *fh;
  }
  analytics::FirebaseEventHandler& event_handler() {
    auto* h = analytics::FirebaseEventHandler::instance;
    EXPECT_NE(h, nullptr);
    return *h;
  }
};
