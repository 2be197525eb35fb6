/*
 * Reads ads.json into an AdsConfig: the test switch, the live and test id records, and the network
 * settings. One table of names and member pointers drives both passes, first filling each id
 * record and then giving every ad unit its network answers. The second pass looks units up by the
 * id text read in the first, so the records must be read before it.
 */
#include "ads/admob_config.h"

#include "engine/data.h"

namespace ads {

// Each name serves twice, as the key inside an id record and as the key under network.units. The
// size must grow with a new row.
const std::array<AdmobIdField, 20> kAdmobIdFields{{
    {"ADMOB_APP_ID", &AdmobId::ADMOB_APP_ID},
    {"ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM", &AdmobId::ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM},
    {"ADMOB_INTERTITIAL_AD_ID_MEDIUM_ECPM", &AdmobId::ADMOB_INTERTITIAL_AD_ID_MEDIUM_ECPM},
    {"ADMOB_INTERTITIAL_AD_ID_LOW_ECPM", &AdmobId::ADMOB_INTERTITIAL_AD_ID_LOW_ECPM},
    {"ADMOB_VIDEO_AD_ID_HIGH_ECPM", &AdmobId::ADMOB_VIDEO_AD_ID_HIGH_ECPM},
    {"ADMOB_VIDEO_AD_ID_MEDIUM_ECPM", &AdmobId::ADMOB_VIDEO_AD_ID_MEDIUM_ECPM},
    {"ADMOB_VIDEO_AD_ID_LOW_ECPM", &AdmobId::ADMOB_VIDEO_AD_ID_LOW_ECPM},
    {"ADMOB_BANNER_AD_ID_HIGH__ECPM", &AdmobId::ADMOB_BANNER_AD_ID_HIGH__ECPM},
    {"ADMOB_BANNER_AD_ID_MEDIUM__ECPM", &AdmobId::ADMOB_BANNER_AD_ID_MEDIUM__ECPM},
    {"ADMOB_BANNER_AD_ID_LOW__ECPM", &AdmobId::ADMOB_BANNER_AD_ID_LOW__ECPM},
    {"ADMOB_MEDIUMBANNER_AD_ID_HIGH__ECPM", &AdmobId::ADMOB_MEDIUMBANNER_AD_ID_HIGH__ECPM},
    {"ADMOB_MEDIUMBANNER_AD_ID_MEDIUM__ECPM", &AdmobId::ADMOB_MEDIUMBANNER_AD_ID_MEDIUM__ECPM},
    {"ADMOB_MEDIUMBANNER_AD_ID_LOW__ECPM", &AdmobId::ADMOB_MEDIUMBANNER_AD_ID_LOW__ECPM},
    {"ADMOB_REWARDED_AD_ID_High_ECPM", &AdmobId::ADMOB_REWARDED_AD_ID_High_ECPM},
    {"ADMOB_REWARDED_AD_ID_Medium_ECPM", &AdmobId::ADMOB_REWARDED_AD_ID_Medium_ECPM},
    {"ADMOB_REWARDED_AD_ID_Low_ECPM", &AdmobId::ADMOB_REWARDED_AD_ID_Low_ECPM},
    {"ADMOB_REWARDED_INTERSTITIAL_AD_ID", &AdmobId::ADMOB_REWARDED_INTERSTITIAL_AD_ID},
    {"ADMOB_APP_OPEN_AD_ID_High_ECPM", &AdmobId::ADMOB_APP_OPEN_AD_ID_High_ECPM},
    {"ADMOB_APP_OPEN_AD_ID_Medium_ECPM", &AdmobId::ADMOB_APP_OPEN_AD_ID_Medium_ECPM},
    {"ADMOB_APP_OPEN_AD_ID_Low_ECPM", &AdmobId::ADMOB_APP_OPEN_AD_ID_Low_ECPM},
}};

namespace {

// The key is a dotted path, such as AndroidAdmob_ID.ADMOB_APP_ID, and an empty value is reported
// under that full path.
AdmobId read_ids(const engine::DataFile& f, const std::string& record) {
  AdmobId ids;
  for (const auto& field : kAdmobIdFields) {
    std::string v = f.text(record + "." + field.name);
    if (v.empty()) f.fail(record + "." + field.name, "must not be empty");
    ids.*field.member = std::move(v);
  }
  return ids;
}

}  // namespace

engine::Loaded<AdsConfig> LoadAdsConfig(const std::filesystem::path& data_dir) {
  const auto f = engine::DataFile::load(data_dir, "ads.json");
  AdsConfig c;
  c.enableTestAds = f.boolean("enableTestAds");
  c.AndroidAdmob_ID = read_ids(f, "AndroidAdmob_ID");
  c.TestAdmob_ID = read_ids(f, "TestAdmob_ID");
  // Must come before the loop, which adds to c.network.units; assigning the settings afterwards
  // would discard those entries.
  c.network = sdk::ads::SdkSettings::from_data(f, "network");
  // The network's answers are set per ad unit of the record; test ids share their live
  // counterpart's latency and always fill.
  for (const auto& field : kAdmobIdFields) {
    // The app id names the application and not an ad unit, so no unit settings are read for it.
    if (field.member == &AdmobId::ADMOB_APP_ID) continue;
    const auto unit =
        sdk::ads::UnitSettings::from_data(f, std::string("network.units.") + field.name);
    // Keyed by the id's text, so if two fields carry the same id the later table row decides.
    c.network.units[c.AndroidAdmob_ID.*field.member] = unit;
    c.network.units[c.TestAdmob_ID.*field.member] = unit;
  }
  return f.result(std::move(c));
}

}  // namespace ads
