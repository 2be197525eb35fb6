#pragma once
// Stand-in for the platform's analytics SDK: a dependency check that completes on the service's
// executor (its thread on the desktop), a default app instance, collection on/off, and events
// logged by name. Logged events are appended to analytics.jsonl in the data folder (one JSON object
// a line: UTC time and name; past a size the file is kept once as analytics.jsonl.1 and a new one
// begun) and kept in memory for the console and the tests.
//
// The host owns one instance for the whole process and hands it to the engine with install()
// (analytics_service.h). Destroy it before the engine: its destructor waits for a running check,
// whose continuation may still post to the engine's main queue.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/executor.h"
#include "engine/mutex.h"

namespace engine {
class CappedFile;
class Clock;
}  // namespace engine

namespace sdk::analytics {

// As the real service names them; 0 is the only usable one.
enum class DependencyStatus {
  Available = 0,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdaterequired,
  UnavailableUpdating,
  UnavailableOther,
};
const char* to_string(DependencyStatus s);

struct Event {
  std::int64_t utc_ms = 0;
  std::string name;
};

struct App {
  std::string name = "[DEFAULT]";
};

inline constexpr const char* kEventFileName = "analytics.jsonl";
inline constexpr std::size_t kMaxEventNameLength = 40;

struct Settings {
  std::filesystem::path data_dir;  // analytics.jsonl goes here; empty keeps events in memory only
  std::size_t kept_events = 1000;  // in memory
  std::int64_t file_bytes = 1 << 20;  // analytics.jsonl, and as much again in the one before
};

class Analytics {
 public:
  Analytics() : Analytics(Settings{}) {}
  // Checks complete on `executor`, or on one of its own (engine::make_executor()).
  explicit Analytics(Settings settings, std::unique_ptr<engine::Executor> executor = nullptr);
  ~Analytics();
  Analytics(const Analytics&) = delete;
  Analytics& operator=(const Analytics&) = delete;

  // Wiring from the host (install() does both). The log function is called on the thread that
  // logs the event; without a clock the system clock is used.
  void set_clock(const engine::Clock* clock);
  void set_log(std::function<void(std::string_view)> log);

  // Starts the check; `done` runs later on the service's executor with the status. When the
  // service cannot start one (see fail_next_start) it says why and `done` never runs.
  std::optional<std::string> CheckAndFixDependenciesAsync(
      std::function<void(DependencyStatus)> done);
  // The default app, created on first use. Safe from any thread.
  App& DefaultInstance();
  void SetAnalyticsCollectionEnabled(bool on);
  bool collection_enabled() const;
  // Records an event. A name the service refuses (see valid_event_name) is not recorded and a
  // line says why; with collection off the event is dropped. True when recorded.
  bool LogEvent(std::string_view name);
  // At most 40 characters, letters, digits and "_" only, starting with a letter.
  static bool valid_event_name(std::string_view name);

  std::vector<Event> events() const;
  std::vector<std::string> event_names() const;
  // The names recorded since the last call, oldest first (at most the kept ones).
  std::vector<std::string> take_new_event_names();
  void clear_events();

  // Test controls: the status later checks report, a refusal to start the next check, checks
  // held unanswered until let go (so a test sees the state before the answer whatever the
  // worker's speed), and a wait (without polling) until no check is queued or running.
  void set_dependency_status(DependencyStatus s);
  void fail_next_start();
  void hold_answers(bool held);
  void wait_idle();  // not while answers are held
  int checks_started() const;

 private:
  void answer_checks();  // a job on the executor
  void post_answers();   // with the mutex held
  void write_line(const Event& e);
  std::int64_t now_ms() const;

  Settings settings_;
  mutable engine::Mutex mutex_;  // everything below but the executor
  std::deque<std::function<void(DependencyStatus)>> checks_;
  bool answering_ = false;  // a job that answers the queued checks is posted or running
  bool stopping_ = false;
  bool fail_next_start_ = false;
  bool held_ = false;
  int checks_started_ = 0;
  DependencyStatus status_ = DependencyStatus::Available;
  bool collection_ = true;
  std::unique_ptr<App> app_;
  const engine::Clock* clock_ = nullptr;
  std::function<void(std::string_view)> log_;
  std::deque<Event> events_;
  std::uint64_t recorded_ = 0, taken_ = 0;    // counts behind take_new_event_names()
  std::unique_ptr<engine::CappedFile> file_;  // opened with the first event
  bool file_failed_ = false;
  std::unique_ptr<engine::Executor> executor_;
};

}  // namespace sdk::analytics
