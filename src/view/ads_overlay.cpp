#include "view/ads_overlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "view/view.h"

namespace view {

namespace {

using engine::Colour;

constexpr Colour kBackdrop{8, 6, 20, 240};
constexpr Colour kBadge{255, 214, 10, 255};
constexpr Colour kInk{30, 24, 50, 255};
constexpr Colour kWhite{255, 255, 255, 255};
// The countdown shows whole seconds and the bar moves by tenths: redrawn ten times a second, it
// looks as smooth as the player can follow and costs a tenth of drawing it every frame.
constexpr double kShownSteps = 10;

bool rewarded(FullScreenKind k) {
  return k == FullScreenKind::Rewarded || k == FullScreenKind::RewardedInterstitial;
}

const char* title(FullScreenKind k) {
  switch (k) {
    case FullScreenKind::Interstitial:
      return "Interstitial";
    case FullScreenKind::Rewarded:
      return "Rewarded video";
    case FullScreenKind::RewardedInterstitial:
      return "Rewarded interstitial";
    case FullScreenKind::AppOpen:
      return "App open";
  }
  return "";
}

}  // namespace

PixelRect AdsOverlay::strip(const BannerOnScreen& b, const Viewport& v) const {
  float units = b.height > 0 ? b.height
                             : (b.medium_rectangle ? settings_.medium_rectangle_height
                                                   : settings_.banner_height);
  PixelRect f = v.field();
  // The strip never takes more than 40% of the field's height: on a field 500 pixels high, a
  // banner asking for 250 gets 200.
  float h = std::min(units * v.pixels_per_unit(), f.h * 0.4f);
  bool top = b.edge == BannerEdge::Top;
  float room = top ? f.y : v.pixel_height() - (f.y + f.h);  // letterbox beyond that edge
  // Beyond the field the strip hides nothing of the game. With h at 100 and the field starting at
  // 120, a top banner spans 20 to 120; with the field starting at 60 there is no room, so it
  // covers the field's first 100 pixels.
  if (room >= h) return {f.x, top ? f.y - h : f.y + f.h, f.w, h};
  return {f.x, top ? f.y : f.y + f.h - h, f.w, h};
}

double AdsOverlay::length() const {
  if (!current_) return 0;
  if (timed_by_network()) return current_->duration;
  return rewarded(current_->kind) ? settings_.rewarded_seconds : settings_.ad_countdown_seconds;
}

double AdsOverlay::played(double now) const {
  if (!current_) return 0;
  return timed_by_network() ? current_->elapsed : now - shown_at_;
}

// Rounds down to the step on display: 3.27 seconds played are shown as 3.2.
double AdsOverlay::shown_played(double now) const {
  return std::floor(played(now) * kShownSteps) / kShownSteps;
}

double AdsOverlay::next_change(double now) const {
  if (!current_) return -1;
  // The network's own clock is not ours to predict: look again a step later.
  if (timed_by_network()) return 1 / kShownSteps;
  // At 3.27 seconds played the next step is 3.3, so the answer is about 0.03. The floor of 0 keeps
  // a rounding error from giving a negative wait, which would read like the -1 for no ad.
  return std::max(0.0, shown_played(now) + 1 / kShownSteps - played(now));
}

bool AdsOverlay::finished(double now) const {
  if (!current_) return false;
  return timed_by_network() ? current_->finished : played(now) >= length();
}

// A rewarded ad may be left at any time (forfeiting its reward); others once they have played.
bool AdsOverlay::closable(double now) const {
  return current_ && (rewarded(current_->kind) || finished(now));
}

// Returns whether the network reported an ad at this call, so it is still true in the call that
// ends a rewarded one.
bool AdsOverlay::update(double now) {
  now_ = now;
  std::optional<FullScreenOnScreen> shown = ads_ ? ads_->full_screen() : std::nullopt;
  if (!shown) {
    current_.reset();
    return false;
  }
  // Has to compare before current_ is overwritten. A new showing number restarts the clock even
  // when one ad follows another with no gap between them.
  if (!current_ || current_->showing != shown->showing) shown_at_ = now;
  current_ = shown;
  // An ad the overlay times itself ends on its own: a rewarded one then pays and closes.
  if (!timed_by_network() && rewarded(current_->kind) && finished(now)) {
    // Other kinds that the overlay times stay up after their countdown until the player closes
    // them.
    ads_->watched(current_->showing);
    current_.reset();
  }
  return true;
}

// Judges by the time of the last update. Through click and back, an ad that is not rewarded gets
// here only once finished, so closed_early is then reported for rewarded ads alone.
void AdsOverlay::close() {
  if (!current_ || !ads_) return;
  if (finished(now_))
    ads_->watched(current_->showing);
  else
    ads_->closed_early(current_->showing);
  current_.reset();
}

PixelRect AdsOverlay::banner_card(const BannerOnScreen& b, const Viewport& v) const {
  PixelRect s = strip(b, v);
  // A medium rectangle is at most 1.2 times as wide as its strip is high: in a strip of 400 by 200
  // the card is 240 wide, at the left edge or centred with 80 on each side. A plain banner fills
  // the width.
  float w = std::min(s.w, b.medium_rectangle ? s.h * 1.2f : s.w);
  return {b.left ? s.x : s.x + (s.w - w) / 2, s.y + 2, w, s.h - 4};
}

bool AdsOverlay::on_banner(float px, float py, const Viewport& v) const {
  if (!ads_) return false;
  for (const auto& b : ads_->banners())
    if (banner_card(b, v).contains(px, py)) return true;
  return false;
}

// Returns whether the click was used up. While a full-screen ad is up that is true wherever the
// click lands, so none passes through to the game.
bool AdsOverlay::click(float px, float py, const Viewport& v) {
  if (!current_) return on_banner(px, py, v);  // a click on a banner is the ad's, not the game's
  PixelRect b = close_box(v);
  // A box 40 pixels wide takes clicks over 64, 12 more on each side.
  float grow = b.w * 0.3f;  // a forgiving target, as a finger needs
  PixelRect hit{b.x - grow, b.y - grow, b.w + 2 * grow, b.h + 2 * grow};
  if (hit.contains(px, py) && closable(now_)) close();
  return true;
}

// Uses up the press even when the ad cannot be closed yet.
bool AdsOverlay::back() {
  if (!current_) return false;
  if (closable(now_)) close();
  return true;
}

// Folds what the drawing depends on into one number, to compare with that of an earlier frame.
// Multiplying by 131 makes the order of the banners count.
std::uint64_t AdsOverlay::digest(double now) const {
  std::uint64_t banners = 0;
  if (ads_)
    for (const auto& b : ads_->banners())
      banners = banners * 131 + (b.edge == BannerEdge::Top ? 3 : 5) + (b.medium_rectangle ? 7 : 0) +
                (b.loaded ? 11 : 0) + (b.left ? 13 : 0) +
                static_cast<std::uint64_t>(b.height * 100) * 17;
  if (!current_) return banners;
  banners *= 0x9E3779B97F4A7C15ull;
  // Doubling the step leaves the lowest bit for the finished flag: 3.2 seconds are step 32, giving
  // 64, or 65 once finished. Adding 0.5 undoes a product that lands just below the whole step.
  return banners ^ (current_->showing * 1000003u +
                    static_cast<std::uint64_t>(shown_played(now) * kShownSteps + 0.5) * 2 +
                    (finished(now) ? 1 : 0));
}

// Shared by draw and click, so the drawn cross and its target stay together.
PixelRect AdsOverlay::close_box(const Viewport& v) const {
  PixelRect f = v.field();
  float u = v.pixels_per_unit();
  return {f.x + f.w - u * 1.15f, f.y + u * 0.45f, u * 0.8f, u * 0.8f};
}

void AdsOverlay::draw(View& view, double now) {
  const Viewport& v = view.viewport();
  Shapes& s = view.shapes();
  float u = v.pixels_per_unit();
  int small = std::max(8, static_cast<int>(u * 0.3f));
  if (ads_) {
    for (const auto& b : ads_->banners()) {
      PixelRect card = banner_card(b, v);
      s.rounded(card, u * 0.12f, {250, 250, 252, 255});
      s.rounded({card.x + u * 0.1f, card.y + (card.h - u * 0.45f) / 2, u * 1.2f, u * 0.45f},
                u * 0.1f, kBadge);
      view.text("Test ad",
                {card.x + u * 0.1f, card.y + (card.h - u * 0.45f) / 2, u * 1.2f, u * 0.45f}, small,
                kInk, true);
      const char* what = !b.loaded            ? "Waiting for an ad..."
                         : b.medium_rectangle ? "Medium rectangle · stand-in network"
                                              : "Banner · stand-in network";
      view.text(what, {card.x + u * 1.4f, card.y, card.w - u * 1.5f, card.h}, small,
                {90, 90, 110, 255});
    }
  }
  if (!current_) return;
  // Covers the whole window and not just the field, since banners may stand in the letterbox;
  // drawn after them, it dims them too.
  s.fill({0, 0, static_cast<float>(v.pixel_width()), static_cast<float>(v.pixel_height())},
         kBackdrop);
  PixelRect f = v.field();
  PixelRect card{f.x + u * 0.5f, f.y + u * 2.2f, f.w - u, f.h - u * 4.4f};
  s.rounded(card, u * 0.4f, {255, 255, 255, 20});
  s.rounded({card.x + u * 0.3f, card.y + u * 0.3f, card.w - u * 0.6f, card.h * 0.55f}, u * 0.3f,
            {120, 70, 200, 255});
  s.rounded(
      {card.x + u * 0.3f, card.y + u * 0.3f + card.h * 0.3f, card.w - u * 0.6f, card.h * 0.25f},
      u * 0.3f, {245, 120, 60, 200});
  // The "advertised game": a row of caps, as a store page would show it.
  const Colour caps[] = {{230, 57, 70, 255}, {250, 204, 21, 255}, {38, 110, 220, 255}};
  for (int i = 0; i < 3; ++i) {
    float cx = card.x + card.w * (0.3f + 0.2f * i), cy = card.y + card.h * 0.42f;
    // Painted from back to front: shadow, darker rim, face, highlight. The face sits slightly
    // higher than the rim, which leaves more of the rim visible below it.
    s.disc(cx, cy + u * 0.08f, u * 0.55f, {0, 0, 0, 70}, u * 0.1f);
    s.disc(cx, cy, u * 0.55f, shade(caps[i], 0.65f));
    s.disc(cx, cy - u * 0.03f, u * 0.47f, caps[i]);
    s.disc(cx - u * 0.15f, cy - u * 0.2f, u * 0.12f, {255, 255, 255, 90}, u * 0.06f);
  }
  // The badge says plainly that this is not a real ad.
  PixelRect badge{f.x + u * 0.35f, f.y + u * 0.5f, u * 2.6f, u * 0.7f};
  s.rounded(badge, u * 0.2f, kBadge);
  view.text("TEST AD", badge, static_cast<int>(u * 0.38f), kInk, true);
  view.text(title(current_->kind), {card.x, card.y + u * 1.2f, card.w, u},
            static_cast<int>(u * 0.6f), kWhite, true);
  view.text("Stand-in ad network", {card.x, card.y + u * 2.1f, card.w, u * 0.6f}, small,
            {230, 220, 255, 255});
  // Uses the stepped time, so the picture changes only when digest does. Of a 5 second ad with 3.2
  // shown, 1.8 are left, which the text rounds up to 2.
  const double shown = shown_played(now);
  float left = static_cast<float>(std::max(0.0, length() - shown));
  // The network can call its ad finished before the elapsed time reaches the duration; the text
  // must then not go on counting.
  if (finished(now)) left = 0;
  bool reward = rewarded(current_->kind);
  std::string count = std::to_string(static_cast<int>(std::ceil(left)));
  std::string line = reward ? (left > 0 ? "Reward in " + count + " s" : "Reward earned")
                            : (left > 0 ? "Close in " + count + " s" : "You can close the ad");
  view.text(line, {card.x, card.y + card.h * 0.62f, card.w, u}, static_cast<int>(u * 0.48f), kWhite,
            true);
  if (reward && left > 0)
    view.text("Closing now gives no reward",
              {card.x, card.y + card.h * 0.62f + u, card.w, u * 0.6f}, small, {200, 190, 230, 255});
  PixelRect track{card.x + u * 0.6f, card.y + card.h - u * 1.1f, card.w - u * 1.2f, u * 0.35f};
  s.rounded(track, track.h / 2, {255, 255, 255, 40});
  // An ad with no length gets a full bar, which also avoids dividing by zero.
  float done = length() > 0 && !finished(now)
                   ? static_cast<float>(std::clamp(shown / length(), 0.0, 1.0))
                   : 1;
  // The filled part is at least as wide as it is high, so its round ends keep their shape in the
  // first moments.
  if (done > 0)
    s.rounded({track.x, track.y, std::max(track.w * done, track.h), track.h}, track.h / 2, kBadge);
  PixelRect x = close_box(v);
  // Dim until the ad may be closed; for a rewarded ad it is bright from the start.
  bool can = closable(now);
  s.disc(x.x + x.w / 2, x.y + x.h / 2, x.w / 2, can ? kWhite : Colour{255, 255, 255, 60});
  view.text("✕", x, static_cast<int>(x.h * 0.6f), can ? kInk : Colour{255, 255, 255, 120}, true);
}

}  // namespace view
