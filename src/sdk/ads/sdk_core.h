#pragma once
// What every ad object of one SDK instance shares: the worker thread and its clock, the
// simulated network, and the screen (which full-screen ad is up, which banners exist). Ad
// objects keep the core alive, so a handle the game still holds never dangles.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/executor.h"
#include "engine/mutex.h"
#include "sdk/ads/simulated_network.h"
#include "sdk/ads/worker.h"

namespace engine {
class Network;
}

namespace sdk::ads {

class FullScreenAd;
class BannerView;

struct SdkCore {
  SdkCore(const SdkSettings& s, std::unique_ptr<engine::Executor> executor)
      : worker(std::move(executor)), network(s), durations(s.durations) {}

  // True unless the device reports no network. Read on the thread that makes the request.
  bool reachable() const;

  Worker worker;
  SimulatedNetwork network;
  Durations durations;
  const engine::Network* device_network = nullptr;  // set once, before the first request

  // The screen, shared by the main thread (show, close, the front end) and the SDK thread.
  mutable engine::Mutex mutex;
  std::shared_ptr<FullScreenAd> showing;
  std::uint64_t showings = 0;  // ads put on screen so far
  double watched = 0;
  bool earned = false;
  std::vector<std::weak_ptr<BannerView>> banners;
};

}  // namespace sdk::ads
