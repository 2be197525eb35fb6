#include "analytics/firebase_handler.h"

#include <memory>
#include <optional>

#include "engine/engine.h"
#include "engine/object.h"
#include "sdk/analytics/analytics_service.h"

namespace analytics {

using sdk::analytics::DependencyStatus;

FirebaseHandler::FirebaseHandler() {
  instance = this;
  expose("FireBaseInit", [this] { FireBaseInit(); });
}

FirebaseHandler::~FirebaseHandler() {
  if (instance == this) instance = nullptr;
}

void FirebaseHandler::on_destroy() {
  if (instance == this) instance = nullptr;
}

void FirebaseHandler::start() {
  invoke("FireBaseInit", kInitDelay);
}

void FirebaseHandler::LogEvent(const std::string& s) {
  if (auto* sdk = sdk::analytics::find(engine())) sdk->LogEvent(s);
  engine().log(s);
}

void FirebaseHandler::FireBaseInit() {
  auto* sdk = sdk::analytics::find(engine());
  if (sdk && engine().network().reachability() != engine::Reachability::None) {
    // The continuation runs on the service's worker: it only calls the service, and hands the
    // error line to the main thread, where the log is written. It never touches this component,
    // which may be gone with its scene by then.
    engine::Engine* eng = &engine();
    auto refused = sdk->CheckAndFixDependenciesAsync([sdk, eng](DependencyStatus status) {
      if (status == DependencyStatus::Available) {
        sdk->DefaultInstance();
        sdk->SetAnalyticsCollectionEnabled(true);
        return;
      }
      eng->main_queue().post([eng, status] {
        eng->log(std::string("Could not resolve all Firebase dependencies: ") +
                 sdk::analytics::to_string(status));
      });
    });
    // A service that cannot start its check must not stop the game.
    if (refused) engine().log("Could not start the Firebase dependency check: " + *refused);
  }
  CheckInternet();
}

bool FirebaseHandler::CheckInternet() {
  const bool previous = NetworkService;
  CheckInternetConnection([this](bool result) { NetworkService = result; });
  return previous;
}

void FirebaseHandler::CheckInternetConnection(std::function<void(bool)> action) {
  start_sequence(Probe(std::move(action)));
}

engine::Sequence FirebaseHandler::Probe(std::function<void(bool)> action) {
  // Shared with the HTTP answer, which may arrive after this sequence died with its scene.
  auto result = std::make_shared<std::optional<bool>>();
  // Without a network the request could only fail: it is not sent at all.
  if (ProbeAddress.empty() || engine().network().reachability() == engine::Reachability::None) {
    *result = false;
  } else {
    engine().http().get(ProbeAddress, kProbeTimeoutMs, [result](const engine::HttpResponse& r) {
      *result = r.error.empty() && r.status == 200;
    });
  }
  while (!result->has_value()) co_await engine::next_frame();
  if (action) action(**result);
}

}  // namespace analytics
