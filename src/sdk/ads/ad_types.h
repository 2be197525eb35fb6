#pragma once
// The plain values the ads SDK hands to and from the game: requests, sizes, positions, errors,
// rewards and the adapter status map of initialisation.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace sdk::ads {

// A request carries the network's extras. "npa" = "1" asks for non-personalised ads, which is
// how a player who has not agreed to personalised ads is served.
inline constexpr const char* kNonPersonalisedExtra = "npa";
struct AdRequest {
  std::map<std::string, std::string> extras;
  bool non_personalised() const {
    auto it = extras.find(kNonPersonalisedExtra);
    return it != extras.end() && it->second == "1";
  }

  class Builder {
   public:
    Builder& AddExtra(std::string key, std::string value) {
      extras_[std::move(key)] = std::move(value);
      return *this;
    }
    AdRequest Build() const { return {extras_}; }

   private:
    std::map<std::string, std::string> extras_;
  };
};

// Screen anchors a banner accepts.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
const char* to_string(AdPosition p);

enum class ScreenOrientation { Portrait, LandscapeLeft, LandscapeRight };

// Banner sizes in density-independent pixels. The stand-in screen is kScreenWidthDp wide.
inline constexpr int kScreenWidthDp = 360;
struct AdSize {
  enum class Kind { Banner, MediumRectangle, AnchoredAdaptive, SmartBanner };
  Kind kind = Kind::Banner;
  int width = 320;
  int height = 50;

  static AdSize Banner() { return {Kind::Banner, 320, 50}; }
  static AdSize MediumRectangle() { return {Kind::MediumRectangle, 300, 250}; }
  static AdSize SmartBanner() { return {Kind::SmartBanner, kScreenWidthDp, 50}; }
  // Full-width banner whose height follows the width, as adaptive banners do.
  static AdSize AnchoredAdaptive(ScreenOrientation orientation, int width_dp);
  bool operator==(const AdSize&) const = default;
};
const char* to_string(AdSize::Kind k);

// Why a load failed. ToString() is the text form the game writes to its log.
struct LoadAdError {
  enum Code { InternalError = 0, InvalidRequest = 1, NetworkError = 2, NoFill = 3 };
  int code = NoFill;
  std::string domain = "ads.standin";
  std::string message;
  std::string ToString() const;
};

// Why a full-screen ad could not be presented.
struct AdError {
  int code = 0;
  std::string message;
  std::string GetMessage() const { return message; }
};

struct AdValue {
  std::int64_t value_micros = 0;
  std::string currency_code = "USD";
};

struct Reward {
  std::string type = "Reward";
  double amount = 1;
};

// Initialisation: every mediation adapter by class name, in the order the SDK reports them.
enum class AdapterState { NotReady, Ready };
struct AdapterStatus {
  AdapterState state = AdapterState::Ready;
  std::string description;
};
struct InitializationStatus {
  std::vector<std::pair<std::string, AdapterStatus>> adapters;
};

}  // namespace sdk::ads
