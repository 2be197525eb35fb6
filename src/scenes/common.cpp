#include "scenes/common.h"

#include "analytics/firebase_handler.h"

namespace scenes {

void add_common(engine::Scene& scene) {
  scene.create("Analytics").add<analytics::FirebaseHandler>();
}

}  // namespace scenes
