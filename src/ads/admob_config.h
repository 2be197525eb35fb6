#pragma once
// The ad manager's configuration from data/ads.json: the live and the test ad-unit id records,
// the test switch, and the settings of the stand-in ad network.
#include <array>
#include <filesystem>
#include <string>

#include "engine/data.h"
#include "sdk/ads/simulated_network.h"

namespace ads {

// The 20 ad-unit ids of one id set, in record order.
struct AdmobId {
  std::string ADMOB_APP_ID;  // not read by the manager
  std::string ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM;
  std::string ADMOB_INTERTITIAL_AD_ID_MEDIUM_ECPM;
  std::string ADMOB_INTERTITIAL_AD_ID_LOW_ECPM;
  std::string ADMOB_VIDEO_AD_ID_HIGH_ECPM;
  std::string ADMOB_VIDEO_AD_ID_MEDIUM_ECPM;
  std::string ADMOB_VIDEO_AD_ID_LOW_ECPM;
  std::string ADMOB_BANNER_AD_ID_HIGH__ECPM;
  std::string ADMOB_BANNER_AD_ID_MEDIUM__ECPM;
  std::string ADMOB_BANNER_AD_ID_LOW__ECPM;
  std::string ADMOB_MEDIUMBANNER_AD_ID_HIGH__ECPM;
  std::string ADMOB_MEDIUMBANNER_AD_ID_MEDIUM__ECPM;
  std::string ADMOB_MEDIUMBANNER_AD_ID_LOW__ECPM;
  std::string ADMOB_REWARDED_AD_ID_High_ECPM;
  std::string ADMOB_REWARDED_AD_ID_Medium_ECPM;
  std::string ADMOB_REWARDED_AD_ID_Low_ECPM;
  std::string ADMOB_REWARDED_INTERSTITIAL_AD_ID;
  std::string ADMOB_APP_OPEN_AD_ID_High_ECPM;
  std::string ADMOB_APP_OPEN_AD_ID_Medium_ECPM;
  std::string ADMOB_APP_OPEN_AD_ID_Low_ECPM;
};

struct AdmobIdField {
  const char* name;
  std::string AdmobId::*member;
};
extern const std::array<AdmobIdField, 20> kAdmobIdFields;

struct AdsConfig {
  bool enableTestAds = false;
  AdmobId AndroidAdmob_ID;
  AdmobId TestAdmob_ID;
  sdk::ads::SdkSettings network;
};

// Reads and checks data/ads.json; a bad file comes back as the error naming the field.
engine::Loaded<AdsConfig> LoadAdsConfig(const std::filesystem::path& data_dir);

}  // namespace ads
