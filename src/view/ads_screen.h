#pragma once
// What the front end needs to know of the ads network to draw its ads: which banners are shown
// and where, and which full-screen ad is up. The stand-in network answers it; the overlay tells
// it when the player has watched an ad to its end or closed it early.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace view {

enum class BannerEdge { Top, Bottom };

struct BannerOnScreen {
  std::string format;  // "banner", "medium rectangle", ...
  BannerEdge edge = BannerEdge::Top;
  bool left = false;              // anchored at the left end of the strip, else centred
  bool medium_rectangle = false;  // a 300 x 250 ad; otherwise a 320 x 50 strip
  float height = 0;    // world units the strip needs; 0 takes the settings' height for its kind
  bool loaded = true;  // false: an empty frame waiting for its ad
};

enum class FullScreenKind { Interstitial, Rewarded, RewardedInterstitial, AppOpen };

struct FullScreenOnScreen {
  FullScreenKind kind = FullScreenKind::Interstitial;
  std::uint64_t showing = 0;  // changes with every showing, so a new ad restarts its countdown
  std::string unit;           // ad-unit id, shown small for the curious
  // When the network times the ad itself: its length and how much has played. Otherwise
  // (duration 0) the overlay times it with the settings' countdown.
  double duration = 0;
  double elapsed = 0;
  bool finished = false;  // played to its end: a rewarded ad has earned its reward
};

class AdsScreen {
 public:
  virtual ~AdsScreen() = default;
  virtual std::vector<BannerOnScreen> banners() const = 0;
  virtual std::optional<FullScreenOnScreen> full_screen() const = 0;
  // The ad played to its end (a rewarded one has earned its reward) and is closed. An ad the
  // network times is reported only once it has said it is finished.
  virtual void watched(std::uint64_t showing) = 0;
  // The player closed the ad before its end: no reward.
  virtual void closed_early(std::uint64_t showing) = 0;
  // Seconds until the network next has news for the game (a load finishing), negative when it
  // has none waiting: a still window wakes for it.
  virtual double next_due() const { return -1; }
};

}  // namespace view
