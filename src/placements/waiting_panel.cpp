/*
 * Moves the bar and answers whether waiting is worthwhile; a panel calls start_count() on opening,
 * count() once a frame, and reset_count() when finished.
 */
#include "placements/waiting_panel.h"

#include "core/amount.h"
#include "placements/online.h"

namespace placements {

bool WaitingPanel::count(float dt, int text_size) {
  if (!SliderBar) return false;
  // At the start speed the fill gains 0.12 a second; at kLoadedSpeed 0.5, a full bar in two
  // seconds.
  SliderBar->set_fill(SliderBar->fill() + dt * kCountRate * Loading_Time);
  if (loadingTxt)
    loadingTxt->text = "<size=" + std::to_string(text_size) + ">" +
                       core::WholePercent(SliderBar->fill()) + "</size>";
  // The exact test relies on set_fill stopping the fill at 1.
  return SliderBar->fill() == 1.0f;
}

void WaitingPanel::start_count() {
  once = false;
  reset_count();
}

void WaitingPanel::reset_count() {
  if (SliderBar) SliderBar->set_fill(0);
  if (loadingTxt) loadingTxt->text = "0";
  Loading_Time = kStartSpeed;
}

bool WaitingPanel::online() const {
  return Online(engine());
}

bool WaitingPanel::ad_can_come() const {
  return online() && !(mediation && mediation->AdTypes == ads::AdType::NoAd);
}

bool WaitingPanel::ad_may_come(ads::MediationHandler::WaitedFormat format) const {
  return online() && (!mediation || mediation->AdMayCome(format));
}

}  // namespace placements
