/*
 * Starts the analytics service behind a dependency check and sends design and progression events
 * with an "FB_" prefix. start() requests the check, and its answer travels over the main queue to
 * OnDependencies(), where only an Available status leads on to InitializeFirebase(). That call
 * sets firebaseInitialized, and events arriving before it are dropped, not queued.
 */
#include "analytics/firebase_event_handler.h"

#include <algorithm>
#include <memory>

#include "engine/engine.h"
#include "sdk/analytics/analytics_service.h"

namespace analytics {

using sdk::analytics::DependencyStatus;

FirebaseEventHandler::FirebaseEventHandler() {
  if (!instance) instance = this;
  expose("initializeFB", [this] { initializeFB(); });
  expose("initFBWithDelay", [this] { initFBWithDelay(); });
  expose("InitializeFirebase", [this] { InitializeFirebase(); });
}

FirebaseEventHandler::~FirebaseEventHandler() {
  if (instance == this) instance = nullptr;
}

void FirebaseEventHandler::on_destroy() {
  // The comparison keeps a second component, which never became the instance, from clearing the
  // first one's entry.
  if (instance == this) instance = nullptr;
}

void FirebaseEventHandler::start() {
  initializeFB();
}

void FirebaseEventHandler::initFBWithDelay() {
  // Goes by the name exposed in the constructor, so the two strings must stay equal.
  invoke("initializeFB", kInitDelay);
}

void FirebaseEventHandler::initializeFB() {
  // The engine's log output is always on; there is nothing to switch.
  auto* sdk = sdk::analytics::find(engine());
  if (!sdk) {
    engine().log("E_Firebase_Initialization");
    return;
  }
  // The check completes on the service's worker; the result is taken on the main thread, and
  // only while this component still exists.
  engine::Engine* eng = &engine();
  std::weak_ptr<void> alive = life();
  auto refused = sdk->CheckAndFixDependenciesAsync([this, eng, alive](DependencyStatus status) {
    // The life token is tested inside the posted task, not on the worker, because the component
    // can go away between the post and its turn on the main thread.
    eng->main_queue().post([this, alive, status] {
      if (!alive.expired()) OnDependencies(status);
    });
  });
  if (refused) engine().log("E_Firebase_Initialization");
}

void FirebaseEventHandler::OnDependencies(DependencyStatus status) {
  dependencyStatus = status;
  if (status == DependencyStatus::Available) {
    InitializeFirebase();
    return;
  }
  engine().log(std::string(" QZ >>Could not resolve all Firebase dependencies: ") +
               sdk::analytics::to_string(status));
}

void FirebaseEventHandler::InitializeFirebase() {
  engine().log("QZ >>Enabling data collection Firebase.");
  if (auto* sdk = sdk::analytics::find(engine())) sdk->SetAnalyticsCollectionEnabled(true);
  firebaseInitialized = true;
}

void FirebaseEventHandler::Analytics_DesignEvent(std::string event) {
  std::replace(event.begin(), event.end(), ' ', '_');
  if (!firebaseInitialized) return;
  // Measured without the prefix: 37 characters are sent as 40, while an event of 38 is not sent
  // but still reaches the log line below.
  if (event.size() <= kMaxDesignEventLength)
    if (auto* sdk = sdk::analytics::find(engine())) sdk->LogEvent("FB_" + event);
  engine().log("Analytics Design Event : " + event);
}

void FirebaseEventHandler::Analytics_ProgressionEvent_Start(const std::string& world, int level) {
  ProgressionEvent(world, level, "_Start");
}

void FirebaseEventHandler::Analytics_ProgressionEvent_Complete(const std::string& world,
                                                               int level) {
  ProgressionEvent(world, level, "_Complete");
}

void FirebaseEventHandler::Analytics_ProgressionEvent_Failed(const std::string& world, int level) {
  ProgressionEvent(world, level, "_Failed");
}

void FirebaseEventHandler::ProgressionEvent(const std::string& world, int level,
                                            const char* suffix) {
  if (!firebaseInitialized) return;
  const std::string number = std::to_string(level);
  // World "Desert" at level 3 with "_Start" gives "FB_DesertLevel_3_Start", 22 characters. A name
  // over 40 is dropped whole, with no log line, instead of being cut short.
  const std::string name = "FB_" + world + "Level_" + number + suffix;
  if (name.size() > kMaxEventLength) return;
  if (auto* sdk = sdk::analytics::find(engine())) sdk->LogEvent(name);
  engine().log("FB_" + world + "_Level_" + number + suffix);
}

}  // namespace analytics
