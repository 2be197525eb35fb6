/*
 * Ties the ad objects, the simulated network and the worker's clock together behind one object
 * that the game and the front end both call. Ad objects are created around a shared core, which
 * holds the ad on screen, the time it has been watched and weak references to the banners. Frame
 * time enters through advance(), which first counts viewing time and then moves the worker's clock
 * so that due notifications run. The screen state is read and changed under the core's mutex,
 * while dismissals and the worker's pass happen after it is released.
 */
#include "sdk/ads/mobile_ads.h"

#include "engine/services.h"
#include "sdk/ads/sdk_core.h"

namespace sdk::ads {

// With no device network set, the core counts as reachable.
bool SdkCore::reachable() const {
  return !device_network || device_network->reachability() != engine::Reachability::None;
}

// core_ is built from settings_, not from the moved-out parameter, so settings_ must stay declared
// before core_ in the class. The core keeps only a pointer to `network`, which therefore has to
// outlive the requests made through it.
MobileAds::MobileAds(engine::MainQueue& main, const engine::Network& network, SdkSettings settings,
                     std::unique_ptr<engine::Executor> executor)
    : settings_(std::move(settings)),
      core_(std::make_shared<SdkCore>(settings_, std::move(executor))),
      main_queue_(&main) {
  core_->device_network = &network;
}

MobileAds::~MobileAds() {
  // Stopping comes first: waiting jobs are dropped and later schedule() calls are ignored. The
  // core itself may live on in ad objects the game still holds.
  core_->worker.stop();
  // The ad on screen holds the core and the core holds it: break the circle, or both would
  // outlive the SDK. Released outside the lock, as its last owner may be this.
  std::shared_ptr<FullScreenAd> on_screen;
  {
    std::lock_guard lock(core_->mutex);
    on_screen = std::move(core_->showing);
  }
}

std::optional<std::string> MobileAds::Initialize(
    std::function<void(const InitializationStatus&)> done) {
  // The exchange empties the field, so one failure message spoils one call and the next call
  // starts normally.
  if (fail_initialize) return std::exchange(fail_initialize, std::nullopt);
  // The adapter map is copied now, so a set_adapters() call made during the latency does not
  // change what `done` receives.
  core_->worker.schedule(settings_.init_latency,
                         [status = settings_.adapters, done = std::move(done)] { done(status); });
  return std::nullopt;
}

std::shared_ptr<InterstitialAd> MobileAds::NewInterstitialAd(std::string unit_id) {
  return std::make_shared<InterstitialAd>(core_, std::move(unit_id));
}

std::shared_ptr<RewardedAd> MobileAds::NewRewardedAd(std::string unit_id) {
  return std::make_shared<RewardedAd>(core_, std::move(unit_id));
}

std::shared_ptr<BannerView> MobileAds::NewBannerView(std::string unit_id, AdSize size,
                                                     AdPosition pos) {
  auto b = std::make_shared<BannerView>(core_, std::move(unit_id), size, pos);
  track(b);
  return b;
}

// Expired entries are swept out only when a banner is added, so the list may hold dead ones in
// between; shown_banners() skips those because their lock() yields null.
void MobileAds::track(const std::shared_ptr<BannerView>& b) {
  std::lock_guard lock(core_->mutex);
  std::erase_if(core_->banners, [](const std::weak_ptr<BannerView>& w) { return w.expired(); });
  core_->banners.push_back(b);
}

// The completion captures the ad, which keeps it alive while the request is pending. On failure
// the caller gets null and the error, and the ad goes away with the closure; on success it gets
// the ad and no error.
template <class Ad>
void MobileAds::load_static(
    std::string unit_id, const AdRequest& request,
    std::function<void(std::shared_ptr<Ad>, std::optional<LoadAdError>)> done) {
  auto ad = std::make_shared<Ad>(core_, std::move(unit_id));
  ad->request(to_string(ad->kind()), request,
              [ad, done = std::move(done)](std::optional<LoadAdError> e) {
                if (e)
                  done(nullptr, std::move(e));
                else
                  done(ad, std::nullopt);
              });
}

void MobileAds::LoadAppOpenAd(
    std::string unit_id, ScreenOrientation, const AdRequest& request,
    std::function<void(std::shared_ptr<AppOpenAd>, std::optional<LoadAdError>)> done) {
  load_static(std::move(unit_id), request, std::move(done));
}

void MobileAds::LoadRewardedInterstitialAd(
    std::string unit_id, const AdRequest& request,
    std::function<void(std::shared_ptr<RewardedInterstitialAd>, std::optional<LoadAdError>)> done) {
  load_static(std::move(unit_id), request, std::move(done));
}

void MobileAds::ExecuteInUpdate(std::function<void()> action) {
  main_queue_->post(std::move(action));
}

bool MobileAds::on_sdk_thread() const {
  return core_->worker.on_worker_thread();
}

std::optional<ScreenAdInfo> MobileAds::screen_ad() const {
  std::lock_guard lock(core_->mutex);
  const auto& ad = core_->showing;
  if (!ad) return std::nullopt;
  ScreenAdInfo info{core_->showings, ad->kind(), ad->unit_id(),
                    core_->network.is_test_id(ad->unit_id()), ad->rewarded()};
  const Durations& d = core_->durations;
  switch (ad->kind()) {
    case FullScreenAd::Kind::Interstitial:
      info.duration = d.interstitial;
      break;
    case FullScreenAd::Kind::Rewarded:
      info.duration = d.rewarded;
      break;
    case FullScreenAd::Kind::AppOpen:
      info.duration = d.app_open;
      break;
    case FullScreenAd::Kind::RewardedInterstitial:
      info.duration = d.rewarded_interstitial;
      break;
  }
  // Viewing time keeps running past the end, so it is capped for display: 17 seconds of a
  // 15-second ad reports 15 and watched to the end.
  info.seconds_watched = std::min(core_->watched, info.duration);
  info.watched_to_end = core_->watched >= info.duration;
  return info;
}

std::vector<BannerInfo> MobileAds::shown_banners() const {
  // Strong references are taken under the lock and the banners questioned after it. A banner whose
  // last other owner lets go meanwhile is then destroyed outside the lock, when `live` goes.
  std::vector<std::shared_ptr<BannerView>> live;
  {
    std::lock_guard lock(core_->mutex);
    for (const auto& w : core_->banners)
      if (auto b = w.lock()) live.push_back(std::move(b));
  }
  std::vector<BannerInfo> out;
  for (const auto& b : live)
    if (b->is_shown() && !b->destroyed())
      out.push_back({b->unit_id(), b->is_test(), b->IsLoaded(), b->position(), b->size()});
  return out;
}

bool MobileAds::watch_to_end() {
  std::shared_ptr<FullScreenAd> ad;
  {
    std::lock_guard lock(core_->mutex);
    ad = core_->showing;
    if (!ad) return false;
    // The flag is shared with advance(), so an ad whose reward was already earned by viewing time
    // does not earn it twice. Earning comes before close(), which takes the ad off the screen.
    if (ad->rewarded() && !core_->earned) {
      core_->earned = true;
      ad->earn();
    }
  }
  return close();
}

bool MobileAds::close() {
  std::shared_ptr<FullScreenAd> ad;
  {
    std::lock_guard lock(core_->mutex);
    // Taking the ad out under the lock means that of two competing calls only one dismisses it;
    // the other finds null and returns false.
    ad = std::exchange(core_->showing, nullptr);
  }
  if (!ad) return false;
  ad->dismiss();
  return true;
}

SimulatedNetwork& MobileAds::network() {
  return core_->network;
}

void MobileAds::advance(double seconds) {
  {
    std::lock_guard lock(core_->mutex);
    if (auto& ad = core_->showing) {
      core_->watched += seconds;
      // Kinds without a reward also get the rewarded-interstitial duration here, which does no
      // harm because the next condition tests rewarded() first. With 15 seconds, a frame that
      // takes the count from 14.9 to 15.1 earns the reward.
      const double duration = ad->kind() == FullScreenAd::Kind::Rewarded
                                  ? core_->durations.rewarded
                                  : core_->durations.rewarded_interstitial;
      if (ad->rewarded() && !core_->earned && core_->watched >= duration) {
        core_->earned = true;
        ad->earn();
      }
    }
  }
  // Must stay outside the lock: in lockstep this waits for the SDK thread, whose jobs may need the
  // same mutex.
  core_->worker.advance(seconds);
}

double MobileAds::next_due() const {
  return core_->worker.next_due();
}

void MobileAds::set_lockstep(bool on) {
  core_->worker.set_lockstep(on);
}

}  // namespace sdk::ads
