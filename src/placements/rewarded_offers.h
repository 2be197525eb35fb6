#pragma once
// Rewarded offers and their payouts. An offer asks the facade to show a rewarded video with the
// offer's payout; the payout calls the give operation, which calls the mode controller.
#include "ads/mediation_ref.h"
#include "engine/component.h"
#include "placements/offer_table.h"

namespace placements {

class RewardedVideoAdz : public engine::Component, public engine::Published<RewardedVideoAdz> {
 public:
  RewardedVideoAdz();  // exposes the offer and payout operation of every row
  std::string_view type_name() const override { return "RewardedVideoAdz"; }
  void awake() override;

  void Offer(const OfferRow& row);
  void Payout(const OfferRow& row);
  ads::MediationRef mediation;
};

class RewardsGive : public engine::Component, public engine::Published<RewardsGive> {
 public:
  RewardsGive();  // exposes the give operation of every row
  std::string_view type_name() const override { return "RewardsGive"; }
  void on_enable() override { publish(); }

  void Give(const OfferRow& row);
};

}  // namespace placements
