/*
 * Builds the rewarded-offer objects of a play scene and the buttons that start an offer. A click
 * passes its offer on in two steps: the code goes into the scene's RewardPref, then the loading
 * panel is shown. The buttons look both objects up by name while being built, so add_reward_system
 * has to run before offer_button.
 */
#include "scenes/reward_panels.h"

#include "core/reward_pref.h"
#include "placements/rewarded_loading_ads.h"
#include "placements/rewarded_offers.h"
#include "scenes/kit.h"

namespace scenes {

namespace {
constexpr int kPanelLayer = 60;  // above the board and the other panels of a play scene
constexpr engine::Colour kWatchColour{120, 220, 140, 255};
constexpr float kNoVideoSeconds = 2.5f;
}  // namespace

void add_reward_system(engine::Scene& s, float message_y) {
  auto& rewards = s.create("Rewards");
  rewards.add<placements::RewardedVideoAdz>();
  rewards.add<placements::RewardsGive>();
  rewards.add<core::RewardPref>();

  auto& panel = kit::Panel(s, "RewardedLoadingPanel", nullptr, {{0, 0, 0}, 9, 16},
                           engine::Colour{10, 12, 30, 230}, kPanelLayer);
  auto& loading = panel.add<placements::RewardedLoadingAds>();
  kit::Text(s, "Title", &panel, {{0, 2.0f, 0}}, "Getting your reward ready...", 34,
            kit::Above(&panel), kit::kText);
  auto& bar = kit::Shape(s, "SliderBar", &panel, {{0, 0, 0}, 6.5f, 0.5f}, engine::VisualKind::Bar,
                         engine::Colour{255, 183, 3, 255}, kPanelLayer + 1);
  loading.SliderBar = &bar.add<engine::ProgressBar>();
  loading.loadingTxt =
      &kit::Text(s, "loadingTxt", &panel, {{0, -1.0f, 0}}, "0", 25, kit::Above(&panel), kit::kText);
  panel.set_active(false);

  // Has no parent, so it can show while the loading panel is hidden.
  auto& none = kit::Panel(s, "NoVideoMessage", nullptr, {{0, message_y, 0}, 8.0f, 1.1f},
                          engine::Colour{10, 12, 30, 235}, kPanelLayer);
  kit::Text(s, "Text", &none, {{0, message_y, 0}}, "No video available right now", 32,
            kit::Above(&none), kit::kText);
  kit::SelfHiding(none, kNoVideoSeconds);
  loading.NoVideoMessage = &none;
}

engine::Button& offer_button(engine::Scene& s, const std::string& name, engine::Object* parent,
                             engine::Vec3 at, float w, float h, const std::string& caption,
                             int code, const engine::FullScreenPanels* cover) {
  // Looked up once, here: if either object is missing, its pointer stays null and a click skips
  // that step without an error.
  engine::Object* rewards = s.find("Rewards");
  engine::Object* panel = s.find("RewardedLoadingPanel");
  auto* pref = rewards ? rewards->get<core::RewardPref>() : nullptr;
  // The pref, the panel and the button live and die with the same scene.
  engine::Button& button = kit::CaptionedButton(s, name, parent, {at, w, h}, caption, kWatchColour);
  // `cover` is kept as a pointer and read at each click, so its list may be filled after the
  // button is built, but it must outlive the button.
  button.on_click = [pref, panel, code, cover, self = &button.object()] {
    if (cover && cover->covers(self)) return;
    // Stored before the panel opens, so whatever showing the panel starts already finds this
    // offer's code.
    if (pref) pref->RewardPrefSet(code);
    if (panel) panel->set_active(true);
  };
  return button;
}

}  // namespace scenes
