// Every text the player can read stands out from what is right around it by a contrast of at
// least 4.5 to 1, measured on the pixels of the screen drawn off-screen: the glyphs against their
// rim, or against what is behind them. The texts that show only for a moment are measured at
// that moment, over the board they are drawn on.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/desktop/png_file.h"
#include "desktop/scene_tour.h"
#include "desktop/text_contrast.h"
#include "matching/manager.h"
#include "sdk/ads/consent/consent_module.h"
#include "sorting/sorting_manager.h"
#include "view/ads_screen.h"

namespace {

using Act = std::function<void(DesktopRig&)>;

void keys(TestGame& g, std::initializer_list<std::pair<const char*, int>> kv) {
  for (auto [k, v] : kv) g.store.set(k, v);
}

// A move the board takes, or with `wrong` a drop on a cap of another colour: the first pair of
// open slots found.
bool tap_move(TestGame& g, const play::BoardPlay& play, bool wrong) {
  const board::Board& b = play.board();
  for (std::size_t s = 0; s < b.slots.size(); ++s) {
    if (!b.slots[s].open || b.slots[s].caps.empty()) continue;
    for (std::size_t t = 0; t < b.slots.size(); ++t) {
      if (t == s || !b.slots[t].open || b.slots[t].caps.empty()) continue;
      if ((b.slots[t].caps.front() == b.slots[s].caps.front()) == wrong) continue;
      g.tap("Slot[" + std::to_string(s) + "]");
      g.tap("Slot[" + std::to_string(t) + "]");
      return true;
    }
  }
  return false;
}

Act sorting_move(bool wrong) {
  return [wrong](DesktopRig& r) {
    ASSERT_TRUE(sorting::SortingManager::ins);
    ASSERT_TRUE(tap_move(r.game, sorting::SortingManager::ins->Play(), wrong));
  };
}

Act endless_move(bool wrong) {
  return [wrong](DesktopRig& r) {
    ASSERT_TRUE(matching::Manager::ins);
    ASSERT_TRUE(tap_move(r.game, matching::Manager::ins->Play(), wrong));
  };
}

Act show(const char* name) {
  return [name](DesktopRig& r) { r.game.obj(name).set_active(true); };
}

Act presses(std::vector<const char*> buttons) {
  return [buttons](DesktopRig& r) {
    for (const char* b : buttons) {
      r.game.press(b);
      r.game.eng.run_for(0.5);
    }
  };
}

void nothing(DesktopRig&) {}
void fresh(TestGame&) {}

// The consent form of the ads SDK, over the game.
void consent_form(DesktopRig& r) {
  auto& consent = r.game.consent;
  consent.Update({}, [](sdk::ads::MaybeError) {});
  r.game.eng.step();
  consent.LoadForm([&consent](std::shared_ptr<sdk::ads::ConsentForm> form, sdk::ads::MaybeError) {
    consent.Show(form, [](sdk::ads::MaybeError) {});
  });
  for (int i = 0; i < 3 && !consent.form_on_screen(); ++i) r.game.eng.step();
}

// An ad of the stand-in network as the overlay draws it, with a banner at the top.
struct StillAds : view::AdsScreen {
  std::optional<view::FullScreenOnScreen> up;
  std::vector<view::BannerOnScreen> banners() const override {
    return {{"banner", view::BannerEdge::Top, false, false}};
  }
  std::optional<view::FullScreenOnScreen> full_screen() const override { return up; }
  void watched(std::uint64_t) override {}
  void closed_early(std::uint64_t) override {}
};

Act ad(view::FullScreenKind kind) {
  return [kind](DesktopRig& r) {
    static StillAds ads;  // outlives the rig's screen: one picture is drawn from it
    ads.up = view::FullScreenOnScreen{kind, 1, "test-unit"};
    r.screen->ads().attach(&ads);
  };
}

void sorting_level_4(TestGame& g) {
  keys(g, {{"SortingLevelIndex", 3}, {"SortingLevelLock", 3}});
}

// The level's banner has gone by the time the player plays.
constexpr float kLevelBanner = 2.0f;

struct Moment {
  const char* screen;
  const char* scene;
  void (*before)(TestGame&);       // keys set before the scene loads
  float settle;                    // seconds run after loading
  Act act;                         // what brings the moment
  float seconds;                   // run after it, before the picture
  std::vector<const char*> texts;  // must be on the picture (by text or by object name)
};

const Moment kMoments[] = {
    {"consent question",
     "StartUp",
     fresh,
     0.5f,
     nothing,
     0.5f,
     {"Your privacy", "OK", "Privacy policy"}},
    {"consent form",
     "0_MainMenu",
     fresh,
     0.5f,
     consent_form,
     0.1f,
     {"Consent form", "Consent", "Do not consent"}},
    {"menu", "0_MainMenu", fresh, 0.5f, nothing, 0.5f, {"Play", "Settings"}},
    {"level list, levels 1-10 open",
     "0_MainMenu",
     [](TestGame& g) {
       keys(g, {{"SortingLevelLock", 9}});
     },
     0.5f,
     presses({"PlayBtn", "Mission"}),
     0.5f,
     {"Levels[9]/Number", "Levels[10]/Number", "Levels[19]/Number"}},
    {"sorting level 1, a match",
     "3_CapsGamePlaySorting",
     fresh,
     kLevelBanner,
     [](DesktopRig& r) {
       r.game.tap("Slot[2]");
       r.game.eng.run_for(0.4);
       r.game.tap("Slot[1]");
     },
     0.45f,
     {"Nice!", "CoinReward", "ComboText"}},
    {"sorting level 1, the hint under the tutorial's pointer",
     "3_CapsGamePlaySorting",
     fresh,
     kLevelBanner,
     presses({"HintBtn"}),
     0.1f,
     {"Lift", "Drop"}},
    {"sorting level 2, the hint on the padlock under the tutorial's pointer",
     "3_CapsGamePlaySorting",
     [](TestGame& g) {
       keys(g, {{"SortingLevelIndex", 1}, {"SortingMaterialPref", 1}});
     },
     kLevelBanner,
     presses({"HintBtn"}),
     0.1f,
     {"Buy"}},
    {"sorting level 4, a wrong move",
     "3_CapsGamePlaySorting",
     sorting_level_4,
     kLevelBanner,
     sorting_move(true),
     0.3f,
     {"Wrong move!"}},
    {"sorting level 4, power-up offers",
     "3_CapsGamePlaySorting",
     sorting_level_4,
     kLevelBanner,
     nothing,
     0.1f,
     {"AnimalWatchBtn[0]/Watch/Caption", "AnimalWatchBtn[0]/Caption"}},
    {"sorting level 6, dino",
     "3_CapsGamePlaySorting",
     [](TestGame& g) {
       keys(g, {{"SortingLevelIndex", 5}, {"Coin", 5000}});
     },
     kLevelBanner,
     nothing,
     0.1f,
     {"AnimalNoText[1]"}},
    {"sorting level 4, no move left",
     "3_CapsGamePlaySorting",
     sorting_level_4,
     kLevelBanner,
     show("DeadBoardPanel"),
     0.5f,
     {"No moves left", "Restart free"}},
    {"sorting level 4, not enough coins",
     "3_CapsGamePlaySorting",
     sorting_level_4,
     kLevelBanner,
     show("notcash"),
     0.3f,
     {"Not enough coins"}},
    {"sorting level 4, its banner",
     "3_CapsGamePlaySorting",
     sorting_level_4,
     0.5f,
     nothing,
     0.0f,
     {"Level: 4"}},
    {"sorting level 4, complete",
     "3_CapsGamePlaySorting",
     sorting_level_4,
     kLevelBanner,
     show("CompletePanel"),
     0.5f,
     {"Level Complete!"}},
    {"endless, a match",
     "2_CapsGamePlayOpen",
     fresh,
     0.5f,
     endless_move(false),
     0.75f,
     {"Nice!", "CoinReward", "ComboText"}},
    {"endless, a wrong move",
     "2_CapsGamePlayOpen",
     fresh,
     0.5f,
     endless_move(true),
     0.3f,
     {"Wrong cap!"}},
    {"endless, power-up offers",
     "2_CapsGamePlayOpen",
     fresh,
     0.5f,
     nothing,
     0.1f,
     {"AnimalWatchBtnList[0]", "DealStockText"}},
    {"endless, gift", "2_CapsGamePlayOpen", fresh, 0.5f, show("GiftPanel"), 0.5f, {"Spin"}},
    {"endless, new cap",
     "2_CapsGamePlayOpen",
     fresh,
     0.5f,
     show("UnlockCapPanel"),
     0.5f,
     {"Collect"}},
    {"endless, deals",
     "2_CapsGamePlayOpen",
     fresh,
     0.5f,
     show("DealStockPanel"),
     0.5f,
     {"Watch video"}},
    {"endless, not enough coins",
     "2_CapsGamePlayOpen",
     fresh,
     0.5f,
     show("notcash"),
     0.3f,
     {"Not enough coins"}},
    {"sorting level 4, a rewarded video",
     "3_CapsGamePlaySorting",
     sorting_level_4,
     kLevelBanner,
     ad(view::FullScreenKind::Rewarded),
     0.1f,
     {"TEST AD"}},
    {"endless, an interstitial",
     "2_CapsGamePlayOpen",
     fresh,
     0.5f,
     ad(view::FullScreenKind::Interstitial),
     0.1f,
     {"TEST AD"}},
};

// With CAPSORT_CONTRAST_SHOTS=<folder>, the pictures measured are kept there to look at.
void save_picture(DesktopRig& rig, const std::string& where) {
  const char* dir = std::getenv("CAPSORT_CONTRAST_SHOTS");
  if (!dir) return;
  rig.render();
  std::string file;
  for (char c : where) file += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  std::string error;
  EXPECT_TRUE(
      desktop::write_png(rig.canvas.surface(), std::filesystem::path(dir) / (file + ".png"), error))
      << error;
}

bool names(const TextContrast& m, const char* want) {
  const std::string w = want;
  return m.text == w || m.name == w || (m.name.size() > w.size() && m.name.ends_with("/" + w));
}

std::string shown(const std::string& text) {
  std::string s;
  for (char c : text) s += c == '\n' ? std::string("\\n") : std::string(1, c);
  return s;
}

// The table of what was measured, for the record (a failed expectation names its own text).
void print(const std::string& where, const std::vector<TextContrast>& ms) {
  for (const auto& m : ms)
    if (m.visible)
      std::printf("  %-40s %-45s %-28s %6.2f\n", where.c_str(), m.name.c_str(),
                  ("\"" + shown(m.text) + "\"").c_str(), m.ratio);
}

void expect_readable(const std::string& where, const std::vector<TextContrast>& ms) {
  for (const auto& m : ms) {
    if (!m.visible) continue;
    EXPECT_GE(m.ratio, kMinContrast)
        << where << ": " << m.name << " \"" << shown(m.text) << "\" has a contrast of " << m.ratio;
  }
}

class TextContrastAt : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(TextContrastAt, EveryTextOfEveryMomentCanBeRead) {
  const auto [width, height] = GetParam();
  for (const Moment& moment : kMoments) {
    const std::string where =
        std::string(moment.screen) + " at " + std::to_string(width) + "x" + std::to_string(height);
    auto rig = std::make_unique<DesktopRig>([](engine::Scene&) {}, width, height);
    moment.before(rig->game);
    rig->game.load(moment.scene);
    rig->game.eng.run_for(moment.settle);
    moment.act(*rig);
    rig->game.eng.run_for(moment.seconds);
    const auto ms = measure_texts(*rig);
    print(where, ms);
    save_picture(*rig, where);
    expect_readable(where, ms);
    EXPECT_FALSE(ms.empty()) << where << ": no text measured";
    for (const char* want : moment.texts) {
      bool found = false;
      for (const auto& m : ms) found |= m.visible && names(m, want);
      EXPECT_TRUE(found) << where << ": \"" << want << "\" is not on the picture";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, TextContrastAt,
                         ::testing::Values(std::pair{540, 960}, std::pair{360, 640}));

// Every screen of the tour, and every screen one click away from each.
TEST(TextContrast, EveryTextOnEveryScreenOneClickAwayCanBeRead) {
  tour(
      [](DesktopRig& rig, const std::string& where) { expect_readable(where, measure_texts(rig)); },
      /*buttons_only=*/true, 360, 640);
}

// The measure itself, on a small scene: grey text on a light card is caught, light text on the
// same card is read on its rim, and a text under a card drawn over it is not measured at all.
engine::Object& text_at(engine::Scene& s, const char* name, engine::Vec3 at, engine::Colour c,
                        int layer) {
  auto& o = s.create(name);
  o.set_position(at);
  o.visual.kind = engine::VisualKind::Label;
  o.visual.width = 6;
  o.visual.height = 1;
  o.visual.layer = layer;
  auto& l = o.add<engine::Label>();
  l.text = name;
  l.font_size = 40;
  l.colour = c;
  return o;
}

TEST(TextContrast, TheMeasureReadsTheGlyphsAgainstTheirRimOrWhatIsBehind) {
  EXPECT_NEAR(contrast_ratio({255, 255, 255, 255}, {0, 0, 0, 255}), 21.0, 0.01);
  EXPECT_NEAR(contrast_ratio({118, 118, 118, 255}, {255, 255, 255, 255}), 4.54, 0.02);

  DesktopRig rig([](engine::Scene& s) {
    make_panel(s, "Card", {0, 0, 0}, 8, 10, {200, 200, 200, 255}, 1);
    text_at(s, "Grey on grey", {0, 3, 0}, {110, 110, 110, 255}, 2);
    text_at(s, "White on grey", {0, 1, 0}, {255, 255, 255, 255}, 2);
    text_at(s, "Under a card", {0, -2, 0}, {20, 20, 20, 255}, 2);
    make_panel(s, "Over", {0, -2, 0}, 7, 1.5f, {60, 60, 200, 255}, 3);
  });
  rig.game.eng.run_for(0.5);
  const auto ms = measure_texts(rig);
  auto find = [&](const std::string& text) -> const TextContrast* {
    for (const auto& m : ms)
      if (m.text == text) return &m;
    return nullptr;
  };
  const TextContrast* grey = find("Grey on grey");
  const TextContrast* white = find("White on grey");
  ASSERT_TRUE(grey && white);
  EXPECT_TRUE(grey->visible);
  // 3.1 for the colours alone; the glyphs' soft edges take a little off.
  EXPECT_GT(grey->ratio, 2.2);
  EXPECT_LT(grey->ratio, 3.2);
  EXPECT_TRUE(white->visible);
  EXPECT_GE(white->ratio, kMinContrast) << "white on light grey, read on its dark rim";
  const TextContrast* hidden = find("Under a card");
  EXPECT_TRUE(!hidden || !hidden->visible);
}

}  // namespace
