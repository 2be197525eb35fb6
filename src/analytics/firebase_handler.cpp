#include "analytics/firebase_handler.h"

#include "engine/engine.h"
#include "engine/object.h"

namespace analytics {

// First cut: events go to the game's log only; the analytics service and the probe follow.
FirebaseHandler::FirebaseHandler() {
  instance = this;
}

FirebaseHandler::~FirebaseHandler() {
  if (instance == this) instance = nullptr;
}

void FirebaseHandler::LogEvent(const std::string& s) {
  engine().log(s);
}

bool FirebaseHandler::CheckInternet() {
  return NetworkService;
}

void FirebaseHandler::CheckInternetConnection(std::function<void(bool)> action) {
  if (action) action(NetworkService);
}

void FirebaseHandler::FireBaseInit() {}

void FirebaseHandler::start() {}

}  // namespace analytics
