/*
 * Ties ads to the visibility of the object carrying the component: awake finds the mediation,
 * on_enable shows the ad if the device is online, and the two banner types hide theirs in
 * on_disable.
 */
#include "placements/banner_placements.h"

#include "placements/online.h"

namespace placements {

using ads::BannerPosition;

void BannerAdz::awake() {
  mediation.find(engine());
}

void BannerAdz::on_enable() {
  if (mediation && Online(engine())) mediation->ShowSmallBanner(BannerPosition::Top);
}

// Hiding never asks about the network: a banner shown while online must go even when offline.
void BannerAdz::on_disable() {
  if (mediation) mediation->hideSmallBanner();
}

void ShowMediumRectangle::awake() {
  mediation.find(engine());
}

void ShowMediumRectangle::on_enable() {
  if (mediation && Online(engine()) && IsShowMedium)
    mediation->ShowMediumBanner(BannerPosition::Bottom);
}

void ShowMediumRectangle::on_disable() {
  // IsShowMedium is not consulted here, so a rectangle already on screen goes even if the flag was
  // cleared meanwhile.
  if (mediation) mediation->HideMediumBannerEvent();
}

Show_Admob_InterstitialAd::Show_Admob_InterstitialAd() {
  expose("ShowInterStitial", [this] { ShowInterStitial(); });
}

void Show_Admob_InterstitialAd::awake() {
  mediation.find(engine());
}

void Show_Admob_InterstitialAd::on_enable() {
  if (!mediation || !Online(engine())) return;
  if (mediation->IsInterstitialAdReady()) {
    mediation->ShowInterstitial();
  } else {
    mediation->LoadInterstitial();
    // Set when a load is requested, not when it completes; until then ShowInterStitial does
    // nothing.
    Go = true;
  }
}

void Show_Admob_InterstitialAd::ShowInterStitial() {
  if (mediation && Online(engine()) && Go) mediation->ShowInterstitial();
}

}  // namespace placements
