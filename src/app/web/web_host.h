#pragma once
// The game on the browser's services, as the desktop's host starts it on its own: the data from
// the page's folder (mounted at /data), the progress in the browser's storage, the time, the
// network signal and its probe from the page, the SDK stand-ins, the scenes.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/web/page_choices.h"
#include "app/web/page_http.h"
#include "app/web/page_services.h"
#include "app/web/page_storage.h"
#include "engine/engine.h"
#include "engine/frame_jobs.h"
#include "platform/browser_store.h"
#include "play/colour_table.h"

namespace sdk::analytics {
class Analytics;
}

namespace web {

class WebHost {
 public:
  explicit WebHost(std::uint64_t seed);
  // Reads and checks the data, registers the scenes and makes the SDK stand-ins. Empty when all
  // is well; else the one line that names the bad file and field (the page shows it and stops).
  std::string set_up();
  ~WebHost();
  WebHost(const WebHost&) = delete;
  WebHost& operator=(const WebHost&) = delete;

  void start();  // the start-up scene, on the next frame
  engine::Engine& engine() { return *engine_; }
  platform::BrowserStore& store() { return store_; }
  PageHttp& http() { return *http_.real; }
  const board::ColourTable& colours() const { return *colours_; }
  // The SDK stand-ins' work (their answers, the analytics checks): the page has no threads, so
  // the frame loop runs it once a frame, before the game's step.
  void run_jobs() { jobs_.run_pending(); }
  // After each frame: the analytics events recorded since the last call go to the page's
  // bounded list, and a notice about the progress is shown once.
  void after_frame();

 private:
  PageLog log_;
  PageProgress progress_;
  platform::BrowserStore store_;
  PageNetwork network_;
  PageClock clock_;
  PageMemory memory_;
  PageUrls urls_;
  PageChoices choices_;
  std::optional<board::ColourTable> colours_;
  engine::FrameJobs jobs_;
  // The probe answers through the engine's main queue, which exists only with the engine.
  struct LateHttp : engine::Http {
    void get(std::string url, int timeout_ms,
             std::function<void(const engine::HttpResponse&)> done) override {
      if (real) real->get(std::move(url), timeout_ms, std::move(done));
    }
    std::unique_ptr<PageHttp> real;
  } http_;
  std::unique_ptr<engine::Engine> engine_;
  sdk::analytics::Analytics* analytics_ = nullptr;
  std::vector<std::shared_ptr<void>> sdks_;
};

}  // namespace web
