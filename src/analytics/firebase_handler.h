#pragma once
// The analytics sender every screen uses. Senders first check that `instance` refers to a live
// component and skip their event otherwise:
//
//   if (auto* fh = analytics::FirebaseHandler::instance) fh->LogEvent("MissionStart_" + n);
#include <functional>
#include <string>

#include "engine/component.h"

namespace analytics {

class FirebaseHandler : public engine::Component {
 public:
  FirebaseHandler();
  ~FirebaseHandler() override;
  std::string_view type_name() const override { return "FirebaseHandler"; }

  static inline FirebaseHandler* instance = nullptr;  // cleared when this component goes away
  bool NetworkService = false;

  // Logs an event named `s` with the analytics service, then writes it to the game's log.
  void LogEvent(const std::string& s);
  // Starts a probe and answers the result of the previous one.
  bool CheckInternet();
  void CheckInternetConnection(std::function<void(bool)> action);
  void FireBaseInit();

  void start() override;
};

}  // namespace analytics
