/*
 * Queues dependency checks and answers them one at a time on an executor, and records named events
 * in memory and, given a data folder, in a size-limited file. A check enters checks_,
 * post_answers() posts a single job for the whole queue, and answer_checks() empties it there.
 * LogEvent() instead does its work on the caller's thread before it returns. Both paths share
 * mutex_, which is released before a check's callback or the log function runs, so either may call
 * back into the service.
 */
#include "sdk/analytics/analytics.h"

#include <chrono>
#include <ctime>
#include <iostream>

#include <nlohmann/json.hpp>

#include "engine/capped_file.h"
#include "engine/executor.h"
#include "engine/services.h"

namespace sdk::analytics {

namespace {

// Long enough for any check; it only keeps a check that never ends from hanging the game.
constexpr double kShutdownWaitSeconds = 120;

// Plain ranges keep the answer independent of the locale and refuse the bytes of non-ASCII UTF-8
// letters.
bool is_letter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// "2026-12-22T23:02:31.123Z"
std::string utc_text(std::int64_t ms) {
  std::time_t secs = static_cast<std::time_t>(ms / 1000);
  int millis = static_cast<int>(ms % 1000);
  // Division truncates toward zero, so a time before 1970 needs a borrow: -1 ms gives 0 s and -1
  // ms, which becomes -1 s and 999 ms, printed as 1969-12-31T23:59:59.999Z.
  if (millis < 0) {
    millis += 1000;
    --secs;
  }
  std::tm tm{};
  gmtime_r(&secs, &tm);
  char buf[96];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900,
                tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, millis);
  return buf;
}

}  // namespace

const char* to_string(DependencyStatus s) {
  static const char* const names[] = {
      "Available",           "UnavailableDisabled",   "UnavailableInvalid",
      "UnavailableMissing",  "UnavailablePermission", "UnavailableUpdaterequired",
      "UnavailableUpdating", "UnavailableOther"};
  // The names are indexed by enum value, so a new status needs its name at the same position and a
  // higher bound here.
  const int i = static_cast<int>(s);
  return i >= 0 && i < 8 ? names[i] : "UnavailableOther";
}

Analytics::Analytics(Settings settings, std::unique_ptr<engine::Executor> executor)
    : settings_(std::move(settings)),
      executor_(executor ? std::move(executor) : engine::make_executor()) {}

// Checks still queued are answered before the service goes, held or not, as they always were.
Analytics::~Analytics() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    // While held_ is set, post_answers() posts nothing, and checks still queued would stay
    // unanswered.
    held_ = false;
    post_answers();
  }
  // Waits outside the lock because answer_checks() takes mutex_ for each check.
  executor_->drain(kShutdownWaitSeconds);
  executor_->stop();
}

void Analytics::set_clock(const engine::Clock* clock) {
  std::lock_guard lock(mutex_);
  clock_ = clock;
}

void Analytics::set_log(std::function<void(std::string_view)> log) {
  std::lock_guard lock(mutex_);
  log_ = std::move(log);
}

std::optional<std::string> Analytics::CheckAndFixDependenciesAsync(
    std::function<void(DependencyStatus)> done) {
  std::lock_guard lock(mutex_);
  // The refusal is used up by one call, which neither queues nor counts the check.
  if (fail_next_start_) {
    fail_next_start_ = false;
    return "analytics: the dependency check could not start";
  }
  // Once the destructor has begun, a new check is dropped uncounted, so a callback that starts
  // another cannot keep the queue from emptying.
  if (stopping_) return std::nullopt;
  ++checks_started_;
  checks_.push_back(std::move(done));
  post_answers();
  return std::nullopt;
}

void Analytics::post_answers() {
  // At most one answering job exists at a time, which keeps answers in order; the running job
  // picks up checks added meanwhile.
  if (answering_ || held_ || checks_.empty()) return;
  answering_ = true;
  executor_->post([this] { answer_checks(); });
}

// Checks queue up and complete one after another, each with the status set at that moment.
void Analytics::answer_checks() {
  for (;;) {
    std::function<void(DependencyStatus)> done;
    DependencyStatus status;
    {
      std::lock_guard lock(mutex_);
      // The queue test and the clearing of answering_ share one lock. Otherwise a check added
      // between them would see a job still running, post none and wait unanswered.
      if (checks_.empty() || held_) {
        answering_ = false;
        return;
      }
      done = std::move(checks_.front());
      checks_.pop_front();
      status = status_;
    }
    if (done) done(status);
  }
}

void Analytics::wait_idle() {
  executor_->drain(kShutdownWaitSeconds);
}

int Analytics::checks_started() const {
  std::lock_guard lock(mutex_);
  return checks_started_;
}

App& Analytics::DefaultInstance() {
  std::lock_guard lock(mutex_);
  if (!app_) app_ = std::make_unique<App>();
  // The app is never replaced, so the reference stays valid as long as the service.
  return *app_;
}

void Analytics::SetAnalyticsCollectionEnabled(bool on) {
  std::lock_guard lock(mutex_);
  collection_ = on;
}

bool Analytics::collection_enabled() const {
  std::lock_guard lock(mutex_);
  return collection_;
}

void Analytics::set_dependency_status(DependencyStatus s) {
  std::lock_guard lock(mutex_);
  status_ = s;
}

void Analytics::hold_answers(bool held) {
  std::lock_guard lock(mutex_);
  held_ = held;
  post_answers();
}

void Analytics::fail_next_start() {
  std::lock_guard lock(mutex_);
  fail_next_start_ = true;
}

bool Analytics::valid_event_name(std::string_view name) {
  // The empty test must precede name[0]. The length counts bytes: 40 pass, 41 do not.
  if (name.empty() || name.size() > kMaxEventNameLength || !is_letter(name[0])) return false;
  for (char c : name)
    if (!is_letter(c) && !is_digit(c) && c != '_') return false;
  return true;
}

std::int64_t Analytics::now_ms() const {
  // clock_ is guarded, so callers hold mutex_.
  if (clock_) return clock_->utc_now_ms();
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

bool Analytics::LogEvent(std::string_view name) {
  std::function<void(std::string_view)> log;
  std::string refusal;
  {
    std::lock_guard lock(mutex_);
    if (valid_event_name(name)) {
      // A valid name is dropped silently here, while an invalid one is reported even with
      // collection off.
      if (!collection_) return false;
      Event e{now_ms(), std::string(name)};
      // Must precede the push, which moves the name out of e.
      write_line(e);
      events_.push_back(std::move(e));
      ++recorded_;
      while (events_.size() > settings_.kept_events) events_.pop_front();
      return true;
    }
    log = log_;
    // Quoted as JSON so that a name with control characters cannot forge log lines.
    refusal =
        "Analytics: event name refused (letters, digits and _ only, starting with a letter, "
        "at most 40 characters): " +
        nlohmann::json(std::string(name))
            .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
  if (log)
    log(refusal);
  else
    std::cerr << refusal << '\n';
  return false;
}

// Called with the mutex held.
void Analytics::write_line(const Event& e) {
  // One failed open ends file writing for good, so the error is printed once.
  if (settings_.data_dir.empty() || file_failed_) return;
  if (!file_) {
    // What the player did is theirs alone: the file is made readable by the user only.
    file_ = std::make_unique<engine::CappedFile>(settings_.data_dir / kEventFileName,
                                                 settings_.file_bytes);
    if (!file_->ok()) {
      file_failed_ = true;
      std::cerr << "Analytics: cannot write " << file_->path().string()
                << "; events are kept in memory only\n";
      return;
    }
  }
  nlohmann::json line = {{"time", utc_text(e.utc_ms)}, {"event", e.name}};
  file_->append(line.dump() + '\n');
}

std::vector<Event> Analytics::events() const {
  std::lock_guard lock(mutex_);
  return {events_.begin(), events_.end()};
}

std::vector<std::string> Analytics::event_names() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> names;
  for (const Event& e : events_) names.push_back(e.name);
  return names;
}

std::vector<std::string> Analytics::take_new_event_names() {
  std::lock_guard lock(mutex_);
  // With 1200 events recorded since the last call and 1000 kept, this gives 1000. The cap also
  // covers clear_events(), which leaves both counts alone: 5 new, cleared, then 2 more gives 2.
  std::size_t fresh =
      static_cast<std::size_t>(std::min<std::uint64_t>(recorded_ - taken_, events_.size()));
  taken_ = recorded_;
  std::vector<std::string> names;
  for (auto it = events_.end() - static_cast<std::ptrdiff_t>(fresh); it != events_.end(); ++it)
    names.push_back(it->name);
  return names;
}

void Analytics::clear_events() {
  std::lock_guard lock(mutex_);
  events_.clear();
}

}  // namespace sdk::analytics
