#pragma once
// The analytics sender every screen uses. Senders first check that `instance` refers to a live
// component and skip their event otherwise:
//
//   if (auto* fh = analytics::FirebaseHandler::instance) fh->LogEvent("MissionStart_" + n);
//
// It also starts the analytics service 4 s after its scene is set up and probes connectivity
// with one plain HTTP GET to `ProbeAddress`.
#include <functional>
#include <string>

#include "engine/component.h"
#include "engine/sequence.h"

namespace analytics {

class FirebaseHandler : public engine::Component {
 public:
  static constexpr float kInitDelay = 4.0f;
  static constexpr int kProbeTimeoutMs = 10000;

  FirebaseHandler();
  ~FirebaseHandler() override;
  std::string_view type_name() const override { return "FirebaseHandler"; }

  static inline FirebaseHandler* instance = nullptr;  // cleared when this component goes away
  bool NetworkService = false;                        // result of the last completed probe
  std::string ProbeAddress;                           // scene data (data/analytics.json)

  // Logs an event named `s` with the analytics service, then writes it to the game's log.
  void LogEvent(const std::string& s);
  // Starts a probe and answers the result of the previous one.
  bool CheckInternet();
  // The probe as a timed sequence of this component; `action` gets the result.
  void CheckInternetConnection(std::function<void(bool)> action);
  void FireBaseInit();

  void start() override;
  void on_destroy() override;

 private:
  engine::Sequence Probe(std::function<void(bool)> action);
};

}  // namespace analytics
