/*
 * Builds the opening scene from startup.json and the ads configuration, with two versions of a
 * consent panel under a full-field splash. Files are read and checked before any scene exists, and
 * what they yield is moved into the returned builder, which needs no disk access of its own when
 * it runs. One controller receives every button press, so it is created before the panels and
 * given pointers to them afterwards. The consent module is filled separately, by a second reading
 * of the same data file.
 */
#include "ads/admob_ads_manager.h"
#include "engine/data.h"
#include "engine/fakes.h"
#include "placements/ads_consent_first_controller.h"
#include "placements/gdprs.h"
#include "scenes/common.h"
#include "scenes/kit.h"
#include "scenes/scene_list.h"
#include "sdk/ads/consent/consent_module.h"

namespace scenes {

namespace {

struct StartUpData {
  std::string privacy_link;
  std::string more_apps_link;
  std::string test_device;
};

std::string web_address(const engine::DataFile& f, const std::string& field) {
  std::string url = f.text(field);
  // A bad address does not end the reading: the text is still returned, and load() learns of the
  // failure through f.result().
  if (!engine::is_web_address(url)) f.fail(field, "must be an http or https address");
  return url;
}

engine::Loaded<StartUpData> load(const std::filesystem::path& dir) {
  auto f = engine::DataFile::load(dir, "startup.json");
  StartUpData d{web_address(f, "PrivacyLink"), web_address(f, "MoreAppsLink"),
                f.text("TestDeviceHashedId")};
  // Both tests are needed: 31 valid digits pass the character test but fail on size, while 32
  // characters with one "g" pass on size and fail the search. An empty string fails on size too.
  bool hex32 = d.test_device.size() == 32 &&
               d.test_device.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
  if (!hex32) f.fail("TestDeviceHashedId", "must be 32 hexadecimal characters");
  // The parsed status is dropped once checked; configure_consent() reads the field again to use
  // it.
  sdk::ads::ConsentStatus status;
  if (!sdk::ads::parse_consent_status(f.text("consent.status"), status))
    f.fail("consent.status", "must be Unknown, Required, NotRequired or Obtained");
  f.boolean("consent.form_available");
  return f.result(std::move(d));
}

// Called once per tick state. The two panels differ only in the operation bound to the box and in
// its picture, so a press has to lead to the other panel rather than alter this one.
void build_consent_panel(engine::Scene& s, engine::Object& panel, bool ticked,
                         placements::AdsConsentFirstController& ctl) {
  kit::Text(s, "Title", &panel, {{0, 3.6f, 0}}, "Your privacy", 48, kit::Above(&panel), kit::kText);
  kit::Text(s, "Body", &panel, {{0, 1.8f, 0}},
            "We show ads to keep Cap Sort free.\nWith your consent they can be\npersonalised to "
            "what you like.",
            26, kit::Above(&panel), kit::kText);
  // The caption is empty because the words are a separate label, shifted right to x 0.45. The box
  // is 7.0 wide and spans x -3.5 to 3.5; the 0.75 picture centred on -2.85 spans -3.225 to -2.475,
  // just inside its left edge.
  auto& box = kit::CaptionedButton(s, "TickBox", &panel, {{0, -0.2f, 0}, 7.0f, 1.2f}, "",
                                   engine::Colour{230, 230, 240, 255});
  // Operations are bound by text, so renaming one on the controller means changing the string here
  // as well.
  box.bind(ctl, ticked ? "On_Untickbutton" : "On_tickbutton");
  // A real check box at the left, the words beside it.
  kit::Picture(s, "CheckBox", &box.object(), {{-2.85f, -0.2f, 0}, 0.75f, 0.75f},
               ticked ? "checkbox_ticked" : "checkbox", kit::kWhite, kit::Above(&box.object()));
  kit::Text(s, "Words", &box.object(), {{0.45f, -0.2f, 0}}, "I agree to personalised ads", 28,
            kit::Above(&box.object()), kit::kDarkText);
  // OK goes on whatever the box says; the second button says plainly that one may go on without.
  kit::CaptionedButton(s, "OkButton", &panel, {{0, -1.8f, 0}, 4.0f, 1.2f}, "OK")
      .bind(ctl, "Okbutton");
  kit::CaptionedButton(s, "DeclineButton", &panel, {{0, -3.2f, 0}, 7.4f, 1.0f},
                       "Continue without personalised ads", engine::Colour{210, 210, 220, 255})
      .bind(ctl, "ContinueWithoutPersonalisedAds");
  kit::CaptionedButton(s, "PrivacyButton", &panel, {{0, -4.4f, 0}, 4.5f, 0.8f}, "Privacy policy",
                       engine::Colour{120, 170, 255, 255})
      .bind(ctl, "PrivacyOpen");
}

}  // namespace

engine::Loaded<engine::SceneBuilder> make_startup_scene(const std::filesystem::path& data_dir) {
  auto loaded = load(data_dir);
  if (!loaded) return loaded.error();
  auto loaded_config = ads::LoadAdsConfig(data_dir);
  if (!loaded_config) return loaded_config.error();
  // The lambda is not mutable, so a run copies the captured strings and leaves them whole for
  // another run.
  return engine::SceneBuilder([data = std::move(*loaded),
                               ads_config = std::move(*loaded_config)](engine::Scene& s) {
    add_common(s);
    // The ad manager is made here once and then survives every scene change.
    ads::CreateAdManagerObject(s, ads_config);
    auto& canvas = s.create("ConsentCanvas");
    auto& ctl = s.create("ConsentController").add<placements::AdsConsentFirstController>();
    ctl.PrivacyLink = data.privacy_link;
    ctl.MoreAppsLink = data.more_apps_link;

    auto& untick =
        kit::Panel(s, "consentad_untickpanel", &canvas, {{0, 0, 0}, 8.2f, 10.5f}, kit::kPanel, 10);
    build_consent_panel(s, untick, false, ctl);
    auto& tick =
        kit::Panel(s, "consenttad_tickpanel", &canvas, {{0, 0, 0}, 8.2f, 10.5f}, kit::kPanel, 10);
    build_consent_panel(s, tick, true, ctl);
    // Both panels have the same place, size and layer, so one must be inactive. Starting with this
    // one hidden means that consent begins unticked.
    tick.set_active(false);

    auto& splash = kit::Panel(s, "UserSplash", &canvas, {{0, 0, 0}, 9, 16}, {255, 183, 3, 255}, 20);
    kit::Text(s, "Title", &splash, {{0, 2.5f, 0}}, "Cap Sort", 72, kit::Above(&splash),
              kit::kDarkText);
    kit::Text(s, "Loading", &splash, {{0, 0.5f, 0}}, "Loading...", 32, kit::Above(&splash),
              kit::kDarkText);
    kit::CaptionedButton(s, "MoreAppsButton", &splash, {{0, -4.5f, 0}, 4.5f, 1.0f}, "More games",
                         engine::Colour{255, 255, 255, 255})
        .bind(ctl, "MoreApps");
    kit::CaptionedButton(s, "WithdrawButton", &splash, {{0, -6.0f, 0}, 5.5f, 0.9f},
                         "Withdraw ad consent", engine::Colour{240, 240, 240, 255})
        .bind(ctl, "On_withdraw");

    // The panels needed the controller for their bindings, so its pointers to them can be set only
    // now.
    ctl.consentad_untickpanel = &untick;
    ctl.consenttad_tickpanel = &tick;
    ctl.UserSplash = &splash;

    s.create("GDPRS").add<placements::GDPRS>().TestDeviceHashedId = data.test_device;
  });
}

// The consent module's answers as the shipped data sets them.
engine::DataCheck configure_consent(sdk::ads::ConsentModule& module,
                                    const std::filesystem::path& data_dir) {
  auto f = engine::DataFile::load(data_dir, "startup.json");
  // This sets the answer for after an update; the module's current status starts as Unknown and is
  // not touched here.
  sdk::ads::parse_consent_status(f.text("consent.status"), module.status_after_update);
  // True is not enough for IsConsentFormAvailable(), which also requires that the module has been
  // updated.
  module.form_available = f.boolean("consent.form_available");
  return f.error();
}

}  // namespace scenes
