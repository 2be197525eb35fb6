#pragma once
// A banner of the stand-in SDK: created for an ad-unit id with a size at a position, loaded with
// a request, then shown, hidden and moved. The front end draws the banners that are shown,
// empty until their ad has arrived. Notifications are raised on the SDK's thread.
#include <memory>
#include <string>

#include "sdk/ads/ad_types.h"
#include "sdk/ads/notification.h"

namespace sdk::ads {

struct SdkCore;

class BannerView : public std::enable_shared_from_this<BannerView> {
 public:
  BannerView(std::shared_ptr<SdkCore> core, std::string unit_id, AdSize size, AdPosition pos);
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  void LoadAd(const AdRequest& request);
  void Show();
  void Hide();
  void SetPosition(AdPosition pos);
  void Destroy();

  // What the front end and the tests read.
  const std::string& unit_id() const { return unit_; }
  bool is_test() const;
  AdSize size() const { return size_; }
  AdPosition position() const;
  bool is_shown() const;
  bool IsLoaded() const;
  bool destroyed() const;
  // The player taps the banner: it opens its page, and the player comes back at once.
  void click();

  Notification<> OnAdLoaded;
  Notification<LoadAdError> OnAdFailedToLoad;
  Notification<> OnAdOpening;
  Notification<> OnAdClosed;
  Notification<AdValue> OnPaidEvent;

 private:
  void deliver(std::function<void()> fn);
  void impression_if_due();  // called with the lock held; schedules the paid notification

  std::shared_ptr<SdkCore> core_;
  std::string unit_;
  AdSize size_;
  // Guarded by core_->mutex.
  AdPosition position_;
  bool shown_ = true;  // a new banner is visible until hidden, as real banners are
  bool loaded_ = false;
  bool paid_ = false;  // one impression per loaded ad
  bool destroyed_ = false;
};

}  // namespace sdk::ads
