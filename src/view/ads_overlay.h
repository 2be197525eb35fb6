#pragma once
// Ads of the stand-in network drawn over the game: banners in a strip of their own above or
// below the board (in the letterbox when the window has room there, else in the band at the
// field's edge that every screen leaves free for them; the board keeps its size), full-screen
// ads over everything with a "Test ad" label, a countdown and a close control. A rewarded ad
// pays only when its countdown has run out; closing it earlier forfeits the reward.
#include <optional>

#include "view/ads_screen.h"
#include "view/settings.h"
#include "view/viewport.h"

namespace view {

class View;

class AdsOverlay {
 public:
  explicit AdsOverlay(const Settings& settings) : settings_(settings) {}
  void attach(AdsScreen* ads) { ads_ = ads; }
  AdsScreen* ads() const { return ads_; }

  // Where a banner goes on the screen `v`, in pixels.
  PixelRect strip(const BannerOnScreen& b, const Viewport& v) const;
  // Advances the countdown at unscaled time `now`; a rewarded ad whose time is up is reported
  // watched. True while a full-screen ad is up.
  bool update(double now);
  // Seconds from `now` until what the overlay shows changes (its countdown and bar move in
  // tenths of a second); negative without a full-screen ad.
  double next_change(double now) const;
  void draw(View& view, double now);
  bool covering() const { return current_.has_value(); }  // the game gets no input meanwhile
  // True once the full-screen ad up has played to its end: closing it then pays a rewarded one.
  bool played_out() const { return current_ && finished(now_); }
  // A click at pixel (px, py): true when the overlay took it (a full-screen ad is up, or the
  // click is on a banner).
  bool click(float px, float py, const Viewport& v);
  // Esc: closes the ad when its close control is available.
  bool back();
  // A digest of what the overlay shows, for the redraw check.
  std::uint64_t digest(double now) const;
  // Where the close control of the full-screen ad is drawn on the screen `v`.
  PixelRect close_box(const Viewport& v) const;

 private:
  PixelRect banner_card(const BannerOnScreen& b, const Viewport& v) const;
  bool on_banner(float px, float py, const Viewport& v) const;
  bool timed_by_network() const { return current_ && current_->duration > 0; }
  double length() const;                  // seconds the current ad plays
  double played(double now) const;        // seconds of it played so far
  double shown_played(double now) const;  // the same, in the tenths the countdown and bar show
  bool finished(double now) const;
  bool closable(double now) const;
  void close();

  const Settings& settings_;
  AdsScreen* ads_ = nullptr;
  std::optional<FullScreenOnScreen> current_;
  double shown_at_ = 0;
  double now_ = 0;
};

}  // namespace view
