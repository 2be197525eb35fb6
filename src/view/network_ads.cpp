/*
 * Turns what the ads SDK reports as on screen into the overlay's own structures, and passes the
 * player's answers to a full-screen ad back to the SDK. No ad state is kept here, so each query
 * reads the SDK afresh. The showing number given out with a full-screen ad comes back with the
 * answer and ties it to that ad.
 */
#include "view/network_ads.h"

#include "sdk/ads/mobile_ads.h"

namespace view {

namespace {

using sdk::ads::AdPosition;
using Kind = sdk::ads::FullScreenAd::Kind;

// The SDK's screen is 360 density-independent pixels wide, the field 9 world units.
constexpr float kUnitsPerDp = 9.0f / sdk::ads::kScreenWidthDp;

FullScreenKind kind_of(Kind k) {
  switch (k) {
    case Kind::Interstitial:
      return FullScreenKind::Interstitial;
    case Kind::Rewarded:
      return FullScreenKind::Rewarded;
    case Kind::AppOpen:
      return FullScreenKind::AppOpen;
    case Kind::RewardedInterstitial:
      return FullScreenKind::RewardedInterstitial;
  }
  return FullScreenKind::Interstitial;
}

class NetworkAds : public AdsScreen {
 public:
  explicit NetworkAds(sdk::ads::MobileAds& sdk) : sdk_(sdk) {}

  std::vector<BannerOnScreen> banners() const override {
    std::vector<BannerOnScreen> out;
    for (const auto& b : sdk_.shown_banners()) {
      BannerOnScreen s;
      s.format = b.unit_id;
      // Positions other than the three top ones count as bottom.
      bool top = b.position == AdPosition::Top || b.position == AdPosition::TopLeft ||
                 b.position == AdPosition::TopRight;
      s.edge = top ? BannerEdge::Top : BannerEdge::Bottom;
      s.left = b.position == AdPosition::TopLeft || b.position == AdPosition::BottomLeft;
      s.medium_rectangle = b.size.kind == sdk::ads::AdSize::Kind::MediumRectangle;
      // SDK sizes are in dp: with a screen 360 dp wide a world unit is 40 dp, so a height of 50
      // becomes 1.25 units.
      s.height = static_cast<float>(b.size.height) * kUnitsPerDp;
      s.loaded = b.loaded;
      out.push_back(std::move(s));
    }
    return out;
  }

  std::optional<FullScreenOnScreen> full_screen() const override {
    auto ad = sdk_.screen_ad();
    if (!ad) return std::nullopt;
    FullScreenOnScreen s;
    s.kind = kind_of(ad->kind);
    s.showing = ad->showing;
    s.unit = ad->unit_id;
    s.duration = ad->duration;
    s.elapsed = ad->seconds_watched;
    s.finished = ad->watched_to_end;
    return s;
  }

  // Only the ad still on screen is answered: a late click on one already gone does nothing.
  void watched(std::uint64_t showing) override {
    auto ad = sdk_.screen_ad();
    if (!ad || ad->showing != showing) return;
    // An ad not yet watched to its end is sent there; only when the SDK already reports the end
    // does the same answer close it.
    if (ad->watched_to_end)
      sdk_.close();
    else
      sdk_.watch_to_end();
  }
  void closed_early(std::uint64_t showing) override {
    auto ad = sdk_.screen_ad();
    if (ad && ad->showing == showing) sdk_.close();
  }
  double next_due() const override { return sdk_.next_due(); }

 private:
  sdk::ads::MobileAds& sdk_;
};

}  // namespace

// The result refers to the engine's SDK service without owning it, so it must not outlive that
// service.
std::unique_ptr<AdsScreen> network_ads(engine::Engine& engine) {
  auto* sdk = engine.service<sdk::ads::MobileAds>();
  if (!sdk) return nullptr;
  return std::make_unique<NetworkAds>(*sdk);
}

}  // namespace view
