#pragma once
// Components that keep an ad on screen for as long as the panel carrying them is visible. The
// game logic never calls them; a screen designer puts one on a panel.
#include "ads/mediation_ref.h"
#include "engine/component.h"

namespace placements {

// The small banner at the top while the object is visible.
class BannerAdz : public engine::Component {
 public:
  std::string_view type_name() const override { return "BannerAdz"; }
  void awake() override;
  void on_enable() override;
  void on_disable() override;
  ads::MediationRef mediation;
};

// The medium rectangle at the bottom while the object is visible, if this placement allows it.
class ShowMediumRectangle : public engine::Component {
 public:
  std::string_view type_name() const override { return "ShowMediumRectangle"; }
  void awake() override;
  void on_enable() override;
  void on_disable() override;
  ads::MediationRef mediation;
  bool IsShowMedium = false;
};

// One interstitial when the object becomes visible, or a load and a later show on request.
class Show_Admob_InterstitialAd : public engine::Component {
 public:
  Show_Admob_InterstitialAd();
  std::string_view type_name() const override { return "Show_Admob_InterstitialAd"; }
  void awake() override;
  void on_enable() override;
  void ShowInterStitial();
  ads::MediationRef mediation;
  bool Go = false;
};

}  // namespace placements
