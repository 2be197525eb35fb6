/*
 * Moves a full-screen ad through loading, loaded, shown and back to idle, with Destroyed as a
 * state that nothing here leaves. State changes are made under the core's mutex, while
 * notifications and load results run later as worker jobs without it. The core also records which
 * ad is showing, so that two cannot be presented at once.
 */
#include "sdk/ads/full_screen_ads.h"

#include "sdk/ads/sdk_core.h"

namespace sdk::ads {

namespace {
// What one impression of the stand-in network pays.
constexpr AdValue kImpressionValue{1500, "USD"};
}  // namespace

const char* to_string(FullScreenAd::Kind k) {
  // Indexed by the enum's value, so the order must follow Kind. LoadAd() also passes these names
  // to the network.
  static const char* const names[] = {"interstitial", "rewarded", "app_open",
                                      "rewarded_interstitial"};
  return names[static_cast<int>(k)];
}

FullScreenAd::FullScreenAd(std::shared_ptr<SdkCore> core, Kind kind, std::string unit_id)
    : core_(std::move(core)), kind_(kind), unit_(std::move(unit_id)) {}

bool FullScreenAd::is_test() const {
  return core_->network.is_test_id(unit_);
}

bool FullScreenAd::IsLoaded() const {
  std::lock_guard lock(core_->mutex);
  return state_ == State::Loaded;
}

void FullScreenAd::Destroy() {
  std::lock_guard lock(core_->mutex);
  state_ = State::Destroyed;
}

void FullScreenAd::request(const char* kind_name, const AdRequest& ad_request,
                           std::function<void(std::optional<LoadAdError>)> done) {
  {
    std::lock_guard lock(core_->mutex);
    // These two states return without calling done. A Loaded ad may be requested again, but it
    // cannot be shown until the new load fills.
    if (state_ == State::Destroyed || state_ == State::Shown) return;
    state_ = State::Loading;
  }
  const Decision d = core_->network.decide(kind_name, unit_, core_->reachable(), ad_request);
  auto self = shared_from_this();
  core_->worker.schedule(d.latency, [self, d, done = std::move(done)] {
    {
      std::lock_guard lock(self->core_->mutex);
      if (self->state_ == State::Destroyed) return;
      self->state_ = d.outcome == Outcome::Fill ? State::Loaded : State::Idle;
    }
    // Called after the lock is released, so a listener may call IsLoaded() or present(), which
    // take it.
    done(d.error());
  });
}

void FullScreenAd::deliver(std::function<void()> fn) {
  auto self = shared_from_this();
  core_->worker.schedule(0, [self, fn = std::move(fn)] {
    {
      std::lock_guard lock(self->core_->mutex);
      if (self->state_ == State::Destroyed) return;
    }
    fn();
  });
}

void FullScreenAd::present(std::function<void(const Reward&)> reward) {
  std::optional<AdError> refused;
  {
    std::lock_guard lock(core_->mutex);
    // Readiness is tested first, so an unloaded ad gives code 1 even while another is showing. An
    // ad refused with code 2 stays Loaded and can be presented later.
    if (state_ != State::Loaded)
      refused = AdError{1, "The ad is not ready to be shown."};
    else if (core_->showing)
      refused = AdError{2, "Another full-screen ad is already showing."};
    else {
      state_ = State::Shown;  // one load, one show
      // The core shares ownership, which keeps the ad alive on screen even if the game lets go of
      // it.
      core_->showing = shared_from_this();
      ++core_->showings;
      core_->watched = 0;
      core_->earned = false;
      // Stored only on success, so a refused call leaves the earlier callback in place.
      reward_callback_ = std::move(reward);
    }
  }
  if (refused) {
    deliver([this, e = *refused] { notify_failed_to_present(e); });
    return;
  }
  deliver([this] {
    notify_presented();
    notify_impression();
    notify_paid(kImpressionValue);
  });
}

void FullScreenAd::earn() {
  deliver([this] {
    const Reward r;
    notify_reward(r);
    if (reward_callback_) reward_callback_(r);
  });
}

void FullScreenAd::dismiss() {
  {
    std::lock_guard lock(core_->mutex);
    // The test keeps a destroyed ad from becoming idle and loadable again; deliver() then drops
    // its dismissal notice.
    if (state_ == State::Shown) state_ = State::Idle;  // may be loaded again
  }
  deliver([this] { notify_dismissed(); });
}

void LoadableAd::LoadAd(const AdRequest& ad_request) {
  // Capturing plain this is enough, because the job scheduled by request() holds a shared pointer
  // until the callback has run.
  request(to_string(kind()), ad_request, [this](std::optional<LoadAdError> e) {
    if (e)
      OnAdFailedToLoad.raise(*e);
    else
      OnAdLoaded.raise();
  });
}

}  // namespace sdk::ads
