/*
 * Keeps a banner's state under the core's shared mutex and raises its notifications from jobs on
 * the core's worker, after the lock is released. Those jobs hold a shared pointer to the banner,
 * so it must be owned by a shared_ptr before it is loaded, shown or clicked.
 */
#include "sdk/ads/banner_view.h"

#include "sdk/ads/sdk_core.h"

namespace sdk::ads {

namespace {
constexpr AdValue kImpressionValue{400, "USD"};
}

BannerView::BannerView(std::shared_ptr<SdkCore> core, std::string unit_id, AdSize size,
                       AdPosition pos)
    : core_(std::move(core)), unit_(std::move(unit_id)), size_(size), position_(pos) {}

bool BannerView::is_test() const {
  return core_->network.is_test_id(unit_);
}

void BannerView::deliver(std::function<void()> fn) {
  auto self = shared_from_this();
  core_->worker.schedule(0, [self, fn = std::move(fn)] {
    // Checked when the job runs, since the banner may be destroyed while it waits. Checking in
    // deliver() itself would take the mutex again under impression_if_due(), whose callers hold
    // it.
    if (!self->destroyed()) fn();
  });
}

void BannerView::impression_if_due() {
  // An ad that loads while hidden is paid at the next Show(). Hiding and showing it again pays
  // nothing more, because paid_ stays true until another load finishes.
  if (!shown_ || !loaded_ || paid_ || destroyed_) return;
  paid_ = true;
  deliver([this] { OnPaidEvent.raise(kImpressionValue); });
}

void BannerView::LoadAd(const AdRequest& request) {
  {
    std::lock_guard lock(core_->mutex);
    if (destroyed_) return;
  }
  const Decision d = core_->network.decide("banner", unit_, core_->reachable(), request);
  auto self = shared_from_this();
  core_->worker.schedule(d.latency, [self, d] {
    const auto error = d.error();
    {
      std::lock_guard lock(self->core_->mutex);
      // Destroy() does not cancel a pending load, so the result is dropped here without a
      // notification.
      if (self->destroyed_) return;
      self->loaded_ = !error;
      // Must be cleared before the call below, or a refreshed ad on a visible banner would not be
      // paid.
      self->paid_ = false;
      self->impression_if_due();
    }
    if (error)
      self->OnAdFailedToLoad.raise(*error);
    else
      self->OnAdLoaded.raise();
  });
}

void BannerView::Show() {
  std::lock_guard lock(core_->mutex);
  shown_ = true;
  impression_if_due();
}

void BannerView::Hide() {
  std::lock_guard lock(core_->mutex);
  shown_ = false;
}

void BannerView::SetPosition(AdPosition pos) {
  std::lock_guard lock(core_->mutex);
  position_ = pos;
}

void BannerView::Destroy() {
  std::lock_guard lock(core_->mutex);
  destroyed_ = true;
  shown_ = false;
}

AdPosition BannerView::position() const {
  std::lock_guard lock(core_->mutex);
  return position_;
}

bool BannerView::is_shown() const {
  std::lock_guard lock(core_->mutex);
  return shown_;
}

bool BannerView::IsLoaded() const {
  std::lock_guard lock(core_->mutex);
  return loaded_;
}

bool BannerView::destroyed() const {
  std::lock_guard lock(core_->mutex);
  return destroyed_;
}

void BannerView::click() {
  {
    std::lock_guard lock(core_->mutex);
    if (!shown_ || !loaded_ || destroyed_) return;
  }
  // One job raises both, so no other delivered job of this banner comes between opening and
  // closing.
  deliver([this] {
    OnAdOpening.raise();
    OnAdClosed.raise();
  });
}

}  // namespace sdk::ads
