/*
 * Turns ad events into text tags and writes them, with free-form lines, to the engine's log.
 * GA_Log looks up an event's tag and passes it through LogGAEvent to Log, so tags and plain
 * messages leave by the same way. The tags come from two tables, expanded into one array at first
 * use. Log's target is one shared, mutex-guarded record that Attach fills in; with no engine
 * attached, lines go to stderr.
 */
#include "ads/admob_ga_events.h"

#include <array>
#include <iostream>
#include <mutex>

#include "engine/engine.h"
#include "engine/mutex.h"
#include "engine/thread_id.h"

namespace ads {

namespace {

// Where Logging writes. Guarded so that a detach never races a line from an SDK thread.
struct Sink {
  engine::Mutex mutex;
  engine::Engine* engine = nullptr;
  engine::ThreadId main_thread = 0;
};
Sink& sink() {
  static Sink s;
  return s;
}

using Tags = std::array<std::string, kAdmobGAEventCount>;

// Runs of members whose tags follow "Admob_" + format + "_" + step + "_" + tier + suffix, the
// tiers H, M, L in member order. A run covers `tiers` members for each of its formats.
struct TagRun {
  int first;
  std::array<const char*, 4> formats;
  const char* step;
  int tiers = 3;
  const char* suffix = "_Ecpm";
};

// In the first run, vAd at tier M is member 2 + 3 + 1 = 6 and gets "Admob_vAd_Request_M_Ecpm". The
// numbers are enum values, so inserting or reordering members of AdmobGAEvents means changing
// `first` here.
constexpr TagRun kRuns[] = {
    {2, {"iAd", "vAd", "rAd"}, "Request"},
    {12, {"iAd"}, "Loaded"},
    {15, {"vAd"}, "Loaded", 3, "_ECPM"},
    {18, {"rAd"}, "Loaded", 1},
    {21, {"iAd", "vAd", "rAd"}, "ShowCall"},
    {31, {"iAd", "vAd", "rAd"}, "WillDisplay"},
    {41, {"iAd", "vAd", "rAd"}, "Displayed"},
    {51, {"iAd", "vAd", "rAd"}, "NoInventory"},
    {60, {"rAd"}, "Started"},
    {63, {"rAd"}, "Reward", 2},
    {70, {"iAd", "vAd", "rAd"}, "Closed"},
    {83, {"SB", "AB", "SMB", "MB"}, "Request"},
    {95, {"SB", "AB", "SMB", "MB"}, "ShowCall"},
    {107, {"SB", "AB", "SMB", "MB"}, "Loaded"},
    {119, {"SB", "AB", "SMB", "MB"}, "NoInventory"},
    {131, {"SB", "AB", "SMB", "MB"}, "Displayed"},
};

struct FixedTag {
  AdmobGAEvents member;
  const char* tag;
};
constexpr FixedTag kFixed[] = {
    {AdmobGAEvents::Initializing, "Admob_Initializing"},
    {AdmobGAEvents::Initialized, "Admob_Initialized"},
    {AdmobGAEvents::InterstitialAdClicked, "Admob_iAd_Clicked"},
    {AdmobGAEvents::VideoAdClicked, "Admob_vAd_Clicked"},
    {AdmobGAEvents::RewardedAdClicked, "Admob_rAd_Clicked"},
    {AdmobGAEvents::AdaptersInitialized, "Admob_Adapters_Initialized"},
    {AdmobGAEvents::AdaptersNotInitialized, "Admob_Adapters_NotInitialized"},
    {AdmobGAEvents::RewardedAdFailedToShow, "Admob_rAd_RewardFailedToShow"},
    {AdmobGAEvents::InterstialOffline, "QZ >> Admob_iad_ShowCall_Offline"},
};

Tags build_tags() {
  Tags tags;
  constexpr char kTier[] = {'H', 'M', 'L'};
  for (const TagRun& run : kRuns) {
    int value = run.first;
    for (const char* format : run.formats) {
      // Formats left out of a run are null pointers, so the first null ends the list.
      if (!format) break;
      for (int t = 0; t < run.tiers; ++t)
        tags[value++] =
            std::string("Admob_") + format + "_" + run.step + "_" + kTier[t] + run.suffix;
    }
  }
  // Written after the runs, so a fixed tag wins if both tables name a member. A member in neither
  // table keeps an empty tag, which GA_Log drops.
  for (const FixedTag& f : kFixed) tags[static_cast<int>(f.member)] = f.tag;
  return tags;
}

const Tags& tags() {
  static const Tags t = build_tags();  // built once, safely, whichever thread asks first
  return t;
}

}  // namespace

// The calling thread is recorded as the main thread, so call it from there. A null engine detaches
// and sends later lines to stderr.
void Logging::Attach(engine::Engine* engine) {
  Sink& s = sink();
  std::lock_guard lock(s.mutex);
  s.engine = engine;
  s.main_thread = engine::this_thread_id();
}

// The lock is held through the write, so Attach waits until a line in progress is finished. Only
// the recorded main thread goes through Engine::log; other threads write to the log service
// directly.
void Logging::Log(std::string_view message) {
  Sink& s = sink();
  std::lock_guard lock(s.mutex);
  if (!s.engine)
    std::cerr << message << '\n';
  else if (engine::this_thread_id() == s.main_thread)
    s.engine->log(message);
  else
    s.engine->services().log->write(message);
}

// The view points into the static table and stays valid after the call. Values outside the enum's
// range give an empty view.
std::string_view AdmobGA_Helper::Tag(AdmobGAEvents log) {
  const int v = static_cast<int>(log);
  if (v < 0 || v >= kAdmobGAEventCount) return {};
  return tags()[v];
}

void AdmobGA_Helper::GA_Log(AdmobGAEvents log) {
  std::string_view tag = Tag(log);
  if (!tag.empty()) LogGAEvent(tag);
}

void AdmobGA_Helper::LogGAEvent(std::string_view tag) {
  Logging::Log(tag);
}

}  // namespace ads
