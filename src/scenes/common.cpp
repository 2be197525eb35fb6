/*
 * Puts one analytics object into a scene and fills in its probe address from analytics.json after
 * the build. The two steps meet only through the name `kAnalyticsObject`; where the lookup finds
 * nothing, the scene stays built without the address.
 */
#include "scenes/common.h"

#include "analytics/firebase_event_handler.h"
#include "analytics/firebase_handler.h"
#include "engine/data.h"
#include "engine/fakes.h"

namespace scenes {

namespace {
constexpr const char* kAnalyticsObject = "Analytics";
}

void add_common(engine::Scene& scene) {
  auto& o = scene.create(kAnalyticsObject);
  o.add<analytics::FirebaseHandler>();
  o.add<analytics::FirebaseEventHandler>();
}

engine::Loaded<CommonData> load_common_data(const std::filesystem::path& data_dir) {
  const auto file = engine::DataFile::load(data_dir, "analytics.json");
  CommonData data;
  data.probe_address = file.text("probe_address");
  // The probe is one plain GET: an address the platform HTTP client may fetch, nothing else.
  if (!engine::is_web_address(data.probe_address))
    file.fail("probe_address", "must be an http:// or https:// address without spaces");
  return file.result(std::move(data));
}

engine::SceneBuilder with_common_data(CommonData data, engine::SceneBuilder build) {
  // The returned builder owns both captures, so it can run after this call has ended.
  return [data = std::move(data), build = std::move(build)](engine::Scene& scene) {
    // The build goes first because the lookup below needs the objects it creates.
    build(scene);
    if (auto* o = scene.find(kAnalyticsObject))
      if (auto* fh = o->get<analytics::FirebaseHandler>()) fh->ProbeAddress = data.probe_address;
  };
}

}  // namespace scenes
