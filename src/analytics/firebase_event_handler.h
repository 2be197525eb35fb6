#pragma once
// A second start-up path of the analytics service and the prefixed design and progression
// events ("FB_..."). Nothing is sent until the service's dependency check came back usable.
#include <string>

#include "engine/component.h"
#include "sdk/analytics/analytics.h"

namespace analytics {

class FirebaseEventHandler : public engine::Component {
 public:
  static constexpr float kInitDelay = 4.0f;
  static constexpr std::size_t kMaxDesignEventLength = 37;  // "FB_" + 37 = the service's 40
  static constexpr std::size_t kMaxEventLength = 40;

  FirebaseEventHandler();
  ~FirebaseEventHandler() override;
  std::string_view type_name() const override { return "FirebaseEventHandler"; }

  static inline FirebaseEventHandler* instance = nullptr;  // the first one; cleared when it goes
  sdk::analytics::DependencyStatus dependencyStatus =
      sdk::analytics::DependencyStatus::UnavailableOther;
  bool firebaseInitialized = false;

  void initializeFB();
  void initFBWithDelay();
  void InitializeFirebase();
  void Analytics_DesignEvent(std::string event);
  void Analytics_ProgressionEvent_Start(const std::string& world, int level);
  void Analytics_ProgressionEvent_Complete(const std::string& world, int level);
  void Analytics_ProgressionEvent_Failed(const std::string& world, int level);

  void start() override;
  void on_destroy() override;

 private:
  void OnDependencies(sdk::analytics::DependencyStatus status);
  void ProgressionEvent(const std::string& world, int level, const char* suffix);
};

}  // namespace analytics
