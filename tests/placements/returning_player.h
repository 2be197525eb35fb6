#pragma once
// A returning player's launch: consent given, the start-up scene creates the ad manager and its
// app-open ad is closed; the scene to play is loaded next.
#include "core/keys.h"
#include "matching/manager.h"
#include "support/test_game.h"

inline void launch_returning_player(TestGame& game) {
  matching::Manager::ResetStatics();
  game.eng.store().set(core::keys::ConsentAd, 1);
  game.load("StartUp");
  game.eng.run_for(16);
  game.ads_sdk->close();  // the app-open ad of the splash
}
