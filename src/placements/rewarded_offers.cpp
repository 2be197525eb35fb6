#include "placements/rewarded_offers.h"
#include "core/counter.h"

#include "core/keys.h"
#include "engine/engine.h"
#include "placements/online.h"
#include "placements/stored_payouts.h"

namespace placements {

namespace {

void show(engine::Engine& eng, std::string_view name, bool on) {
  if (auto* o = eng.find(name)) o->set_active(on);
}

engine::Component* controller(engine::Engine& eng, OfferMode mode) {
  return eng.find_component(mode == OfferMode::Sorting ? kSortingController : kMatchingController);
}

}  // namespace

RewardedVideoAdz::RewardedVideoAdz() {
  for (const OfferRow& row : kOffers) {
    expose(std::string(row.offer), [this, &row] { Offer(row); });
    expose(std::string(row.payout), [this, &row] { Payout(row); });
  }
}

void RewardedVideoAdz::awake() {
  publish();
  mediation.find(engine());
}

void RewardedVideoAdz::Offer(const OfferRow& row) {
  if (!mediation || !Online(engine()) || !mediation->IsRewardedAdReady()) return;
  // Never offered for a mode whose screen is not the one being played.
  if (!controller(engine(), row.mode)) return;
  // The payout may come frames later, after the video closes. While this screen lives it pays
  // through it; once the screen has gone, through a live screen of the same mode, else into the
  // store, so a watched video is never lost.
  engine::Engine* eng = &engine();
  mediation->ShowRewardedVideo([this, eng, alive = life(), &row] {
    if (!alive.expired()) return Payout(row);
    if (RewardsGive::ins && controller(*eng, row.mode)) return RewardsGive::ins->Give(row);
    if (PayIntoStore(eng->store(), row))
      eng->log("Reward " + std::to_string(row.code) + " paid into the store: its screen is gone");
    else
      eng->log("Reward " + std::to_string(row.code) + " lost: its screen is gone");
  });
}

void RewardedVideoAdz::Payout(const OfferRow& row) {
  if (RewardsGive::ins) RewardsGive::ins->Give(row);
}

RewardsGive::RewardsGive() {
  for (const OfferRow& row : kOffers) expose(std::string(row.give), [this, &row] { Give(row); });
}

void RewardsGive::Give(const OfferRow& row) {
  engine::Engine& eng = engine();
  engine::Component* mode = controller(eng, row.mode);
  if (!mode) {
    eng.log("No " +
            std::string(row.mode == OfferMode::Sorting ? kSortingController : kMatchingController) +
            " for reward " + std::to_string(row.code));
    return;
  }
  if (row.code == 3) {
    // The deal refill is the give operation's own work; the score refresh then shows 5.
    core::ChangeCounter(eng.store(), core::keys::DealStock, 5);
    show(eng, "CapBucket", true);
    show(eng, "DealStockPanel", false);
    show(eng, "GridObject", true);
    mode->call("Scoring");
    mode->call("SettleBoard");  // covered still when another panel waited under this one
    return;
  }
  if (!mode->call(row.game_operation))
    eng.log("Reward " + std::to_string(row.code) + ": no operation " +
            std::string(row.game_operation));
  if (row.code == 2)
    for (auto name : {"UnlockCapPanel", "NewCapParticle", "GiftCircleParticle"})
      show(eng, name, false);
}

}  // namespace placements
