// Scene "2_CapsGamePlayOpen": the matching mode. Every object a controller field refers to
// carries that field's name ("Slot[3]", "SlotLayout[4]", "AnimalText[0]", ...).
//
// Layout in the 9 x 16 portrait field (y up):
//   y  6.8 .. 8     banner strip, left empty
//   y  ~6.35        back button, coins, diamonds, matches
//   y  ~5.75        progress bar towards the next cap, next cap picture
//   y  5.3 .. -5.9  the board: rows of 4, 4 and 3 slots
//   y  ~-6.15       feedback messages and the unlock prompt
//   y  ~-7.1        deal, power-ups, collection display
#include <memory>
#include <string>

#include "core/amount.h"
#include "core/field_names.h"
#include "core/reward_amounts.h"
#include "core/reward_pref.h"
#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/physics.h"
#include "engine/widgets.h"
#include "matching/grid_unlock.h"
#include "matching/manager.h"
#include "matching/matching_data.h"
#include "matching/slot_holder.h"
#include "menus/loading_script.h"
#include "menus/wheel.h"
#include "placements/ad_breaks.h"
#include "placements/banner_placements.h"
#include "placements/online_offer.h"
#include "play/colour_table.h"
#include "scenes/common.h"
#include "scenes/kit.h"
#include "scenes/reward_panels.h"
#include "scenes/scene_list.h"

namespace scenes {

namespace {

using engine::Colour;
using engine::Object;
using engine::Vec3;
using engine::VisualKind;
using matching::kFirstLocked;
using matching::kPowerUps;
using matching::kSlots;

// --- Look --------------------------------------------------------------------------------------
constexpr float kSlotWidth = 1.5f;
constexpr float kCapRoom = 1.1f;     // slot height beyond the cap spacing
constexpr float kUpPosRise = 1.25f;  // effects above the top cap
constexpr float kHudY = 6.35f, kBarY = 5.75f, kFeedbackY = -6.15f, kButtonsY = -7.1f;
constexpr float kWheelRadius = 1.6f;
constexpr Vec3 kWheelCentre{0, 0.6f, 0};
// Equal segments of 45 degrees each: "2x" takes four of the eight, "3x" three and "5x" one. The
// array needs one entry per segment.
constexpr int kWheelSegments = 8;
constexpr const char* kWheelTags[kWheelSegments] = {"2x", "3x", "2x", "5x", "2x", "3x", "2x", "3x"};
// Centres 1.4 apart under buttons 1.2 wide leave gaps of 0.2. The first button starts at -2.7,
// just right of the deal button, which ends at -2.9.
constexpr float kPowerUpX[kPowerUps] = {-2.1f, -0.7f, 0.7f, 2.1f};
// These names are more than captions: they also form the operation names ("BombApply") and the
// picture names ("figure_Bomb"), so a new name here needs both of those to follow.
constexpr const char* kPowerUpNames[kPowerUps] = {"Bomb", "Dino", "Panda", "Penguin"};
// Offer codes of the rewarded videos: unlocking each power-up, one more charge of each, deals
// and the premium cap.
constexpr int kUnlockOffer[kPowerUps] = {10, 11, 12, 13};
// In the order of kPowerUpNames, like the unlock codes: Dino is unlocked with 11 and recharged
// with 14. The code is all that a button hands to RewardPrefSet, so two offers with the same code
// could not be told apart there.
constexpr int kChargeOffer[kPowerUps] = {1, 14, 15, 16};
constexpr int kDealOffer = 3;
constexpr int kPremiumCapOffer = 2;

constexpr Colour kPanelColour{24, 28, 48, 235};
constexpr Colour kSlotColour{70, 80, 110, 255};
constexpr Colour kLockColour{40, 40, 52, 255};
constexpr Colour kButtonColour{30, 100, 190, 255};
constexpr Colour kWatchColour{150, 72, 0, 255};
constexpr Colour kEffectColour{255, 220, 90, 200};
constexpr Colour kText{255, 255, 255, 255};
constexpr Colour kWheelInk{60, 30, 10, 255};
constexpr Colour kBucketColour{24, 28, 60, 225};
constexpr float kLabelFont = 32;  // button captions

// A plain enum, so that offsets such as kSlotLayer + 2 work as int. The gaps leave room for them:
// the count on a HUD button's badge reaches 8, still below the panels at 10.
enum Layer { kBoard = 0, kSlotLayer = 1, kEffects = 4, kHud = 5, kPanels = 10, kPanelContent = 11 };

// The scene being built and its data, with the pieces only this scene makes.
struct Build {
  // Both members are references, and the struct lives on the stack of the scene builder, so
  // nothing that outlasts the build may keep a Build or a reference to one.
  engine::Scene& scene;
  const matching::MatchingData& data;

  // Pictures carry their picture twice: as what the front end draws and on an Image.
  Object& picture(const std::string& name, Object* parent, Vec3 pos, float size,
                  const std::string& pic, int layer) {
    Object& o = kit::Picture(scene, name, parent, {pos, size, size}, pic, kText, layer);
    // NextCap, FreeCap and PremiumCap fetch this component with get<engine::Image>(), so it must
    // be added even when `pic` is empty.
    o.add<engine::Image>().picture = pic;
    return o;
  }
  // Labels get a box `w` wide and as tall as their font.
  engine::Label& label(const std::string& name, Object* parent, Vec3 pos, const std::string& text,
                       float font, int layer, float w = 2.0f) {
    // A font of 30 gives a box 0.75 high.
    return kit::Text(scene, name, parent, {pos, w, font / 40.0f}, text, font, layer);
  }
  Object& effect(const std::string& name, Object* parent, Vec3 pos, float size, float seconds,
                 VisualKind kind = VisualKind::Effect) {
    // Starts on kEffects whatever its parent's layer is; a caller that wants it above a panel
    // raises visual.layer afterwards, as for GiftCircleParticle.
    return kit::Effect(scene, name, parent, {pos, size, size}, kEffectColour, kEffects, seconds,
                       kind);
  }
  Object& message(const std::string& name, Object* parent, Vec3 pos, const std::string& text,
                  float seconds, float w = 2.2f) {
    // Hands back the object and not its Label, because the Manager's fields for messages point to
    // objects. The box is 0.7 high for the fixed font of 28.
    return kit::Message(scene, name, parent, {pos, w, 28 / 40.0f}, text, 28, kEffects, seconds)
        .object();
  }
  Object& panel(const std::string& name, const std::string& title) {
    // The whole field: nothing under a panel (the top row's back button, the bottom row's deal
    // and power-ups) may be clicked while it is up.
    Object& p = kit::Shape(scene, name, nullptr, {{0, 0, 0}, 9.0f, 16.0f}, VisualKind::Panel,
                           kPanelColour, kPanels);
    label(name + "Title", &p, {0, 5.2f, 0}, title, 40, kPanelContent, 7.0f);
    // Hidden before the caller adds its content; the children are built under an inactive panel
    // and need no hiding of their own.
    p.set_active(false);
    return p;
  }
};

// The offer buttons store the offer's code and open the rewarded loading panel, whose runner
// comes with the placements; a scene without one only records the choice. A button under a
// full-screen panel offers nothing: its video would pay a screen that is not being played.
// Offline a button looks off and offers nothing, as no video can come.
void bind_offer(engine::Button& b, core::RewardPref& pref, Object& loading_panel, int code) {
  auto& online = b.object().add<placements::OnlineOffer>();
  // The handler keeps references to the preference, the loading panel and the button's own parts,
  // so all of them must live as long as the button. It is set straight on on_click, without bind,
  // since it runs local code and not a component's named operation.
  b.on_click = [&pref, &loading_panel, &online, code, self = &b.object()] {
    // With no Manager present the cover check is skipped and the offer goes on to the online
    // check.
    if (auto* m = matching::Manager::ins; m && m->Covered(self)) return;
    if (!online.live()) return;
    // Stored before the panel opens, so the choice is already recorded when the runner starts, and
    // also when there is no runner and the loop below finds nothing.
    pref.RewardPrefSet(code);
    // The runner is recognised by its type name, which spares this file its class. If that name
    // changes, the press ends in the log line below and no panel opens.
    for (const auto& c : loading_panel.components())
      if (c->type_name() == "RewardedLoadingAds") {
        loading_panel.set_active(true);
        return;
      }
    pref.engine().log("No rewarded loading panel for offer " + std::to_string(code));
  };
}

// Makes for each slot a visible layout with its lock covers, a separate holder that takes the
// taps, and the marker points for effects. It fills the Manager's arrays at the same index i, so
// entry i of each one means the same slot.
void build_board(Build& b, matching::Manager& m, Object& grid) {
  const auto& d = b.data;
  const float spacing = d.CapDistance.y;
  // Distance from the top cap to the bottom one. With 4 caps 0.5 apart it is 1.5, which makes the
  // slot 2.6 high and puts its centre 0.75 below StartPos. The max keeps a count of 0 from giving
  // a negative length.
  const float stack = static_cast<float>(std::max(d.NoofCaps, 1) - 1) * spacing;
  for (int i = 0; i < kSlots; ++i) {
    const Vec3 p = d.StartPos[i];
    const Vec3 centre{p.x, p.y - stack / 2, p.z};
    const float height = stack + kCapRoom;

    Object& layout =
        kit::Shape(b.scene, core::indexed("SlotLayout", i), &grid, {centre, kSlotWidth, height},
                   VisualKind::Slot, kSlotColour, kSlotLayer);
    // The first two covers are made for every slot, also for those below kFirstLocked; the bar,
    // the price text and the tap target for unlocking come just with the slots from kFirstLocked
    // on.
    Object& cover1 = kit::Shape(b.scene, "LockCover1", &layout, {centre, kSlotWidth, height},
                                VisualKind::Panel, kLockColour, kSlotLayer + 2);
    b.picture("LockCover2", &layout, {centre.x, centre.y + 0.3f, 0}, 0.8f, "padlock",
              kSlotLayer + 3);
    if (i >= kFirstLocked) {
      kit::Shape(b.scene, "LockCover3", &layout,
                 {{centre.x, centre.y - 0.35f, 0}, kSlotWidth + 0.1f, 0.22f}, VisualKind::Panel,
                 Colour{150, 120, 60, 255}, kSlotLayer + 3);
      // Counts the locked slots from 0, so slot kFirstLocked gets GridUnlockText[0]. The texts are
      // appended, so this loop has to run in slot order for the positions to agree.
      const int k = i - kFirstLocked;
      // A child of the first cover, so that the text disappears together with it. It starts empty.
      m.GridUnlockText.push_back(&b.label(core::indexed("GridUnlockText", k), &cover1,
                                          {centre.x, centre.y - 0.8f, 0}, "", 24, kSlotLayer + 4,
                                          kSlotWidth));
      auto& target = layout.add<engine::TapTarget>();
      target.width = kSlotWidth;
      target.height = height;
      // This is the slot's index on the whole board, not the k used for the texts.
      layout.add<matching::GridUnlock>().locknumber = i;
    }
    m.SlotLayout[i] = &layout;

    // A sibling of the layout, not its child, so hiding or changing the layout leaves the slot
    // alone. It has its own tap target next to the one for unlocking.
    Object& slot = kit::Node(b.scene, core::indexed("Slot", i), &grid, centre);
    auto& tap = slot.add<engine::TapTarget>();
    tap.enabled = false;  // a filler enables it when the slot opens
    tap.width = kSlotWidth;
    // Taller than the drawn slot by LiftHeight, to make room for lifted caps.
    tap.height = height + d.LiftHeight;
    auto& holder = slot.add<matching::MatchingSlotHolder>();
    holder.GridIndex = i;
    holder.manager = &m;
    // Resting places of lifted caps, from the top one down. With StartPos at y 4, a lift of 0.6
    // and a spacing of 0.5 they are 4.6, 4.1, 3.6 and 3.1. The count is fixed at 4 and does not
    // follow NoofCaps.
    for (int u = 0; u < 4; ++u)
      holder.uppos[u] = {p.x, p.y + d.LiftHeight - static_cast<float>(u) * spacing, p.z};
    m.Slot[i] = &holder;
    m.StartPos_G[i] = p;

    // Two invisible markers per slot: one 1.25 above the top cap's place and one in the middle of
    // the stack.
    m.SlotUpPos[i] =
        &kit::Node(b.scene, core::indexed("SlotUpPos", i), &grid, {p.x, p.y + kUpPosRise, p.z});
    m.SlotBombPos[i] = &kit::Node(b.scene, core::indexed("SlotBombPos", i), &grid, centre);
    m.CapShuffle[i] =
        &b.effect(core::indexed("CapShuffle", i), &grid, centre, kSlotWidth, d.ShuffleSeconds);
  }
  // The Manager gets the same spacing and cap count that sized the slots above, so caps placed in
  // play fit the drawn slots.
  m.CapDistance = d.CapDistance;
  m.NoofCaps = d.NoofCaps;
  m.EmptyTargetRise = d.EmptyTargetRise;
}

// Builds the top row, the progress bar and the bottom row as children of `screen`, so that they
// show and hide together. `pref` and `loading` are needed for the offer buttons alone.
void build_hud(Build& b, matching::Manager& m, Object& screen, core::RewardPref& pref,
               Object& loading) {
  // Opens the question about leaving; the button itself does not leave the mode.
  kit::MakeButton(b.scene, "BackBtn", &screen, {{-3.9f, kHudY, 0}, 0.9f, 0.7f}, "<", kButtonColour,
                  kHud, kLabelFont)
      .bind(m, "WarningPanelOn");
  b.picture("CoinIcon", &screen, {-2.8f, kHudY, 0}, 0.5f, "coin", kHud);
  m.CoinText = &b.label("CoinText", &screen, {-1.7f, kHudY, 0}, "", 30, kHud);
  b.picture("DiamondIcon", &screen, {-0.2f, kHudY, 0}, 0.5f, "diamond", kHud);
  // Narrower than the default 2.0 of the coin text: it spans x 0.0 to 1.4 and so ends before the
  // match icon, which starts at 1.95.
  m.DimondText = &b.label("DimondText", &screen, {0.7f, kHudY, 0}, "", 30, kHud, 1.4f);
  b.picture("MatchIcon", &screen, {2.2f, kHudY, 0}, 0.5f, "combo", kHud);
  m.MatchText = &b.label("MatchText", &screen, {3.2f, kHudY, 0}, "", 30, kHud, 1.4f);

  // Spans x -3.3 to 2.7, between the small gift, which ends at -3.6, and the next cap's picture,
  // which starts at 3.25.
  Object& bar = kit::Shape(b.scene, "NewCoinBar", &screen, {{-0.3f, kBarY, 0}, 6.0f, 0.3f},
                           VisualKind::Bar, Colour{90, 210, 120, 255}, kHud);
  m.NewCoinBar = &bar.add<engine::ProgressBar>();
  m.NewCoinBar->set_fill(b.data.StartFill);
  // Built without a picture; the Manager keeps the Image so that one can be set later.
  m.NextCap = b.picture("NextCap", &screen, {3.6f, kBarY, 0}, 0.7f, "", kHud).get<engine::Image>();
  m.minigift = &b.picture("minigift", &screen, {-3.9f, kBarY, 0}, 0.6f, "gift_small", kHud);
  m.minigift->set_active(false);

  auto& deal = kit::MakeButton(b.scene, "DealBtn", &screen, {{-3.6f, kButtonsY, 0}, 1.4f, 1.0f},
                               "Deal", kButtonColour, kHud, kLabelFont);
  deal.bind(m, "Deal");
  m.DealBtn = &deal;
  // Sits over the button's upper right corner: it sticks out 0.1 to the right and 0.18 above. The
  // position is a field position, so it repeats the button's x and has to move with it.
  m.DealStockText = &kit::CountBadge(b.scene, "DealStockText", deal.object(),
                                     {{-3.6f + 0.52f, kButtonsY + 0.45f, 0}, 0.56f, 0.46f});

  for (int h = 0; h < kPowerUps; ++h) {
    const Vec3 pos{kPowerUpX[h], kButtonsY, 0};
    auto& use =
        kit::MakeButton(b.scene, core::indexed("AnimalDestoryBtnList", h), &screen,
                        {pos, 1.2f, 1.0f}, kPowerUpNames[h], kButtonColour, kHud, kLabelFont);
    // The operation is found by its name, here "BombApply", "DinoApply" and so on, so the Manager
    // must offer an operation under exactly these names.
    use.bind(m, std::string(kPowerUpNames[h]) + "Apply");
    use.object().set_active(false);  // shown once the power-up is unlocked
    m.AnimalDestoryBtnList[h] = &use;
    m.AnimalText[h] = &kit::CountBadge(b.scene, core::indexed("AnimalText", h), use.object(),
                                       {{pos.x + 0.42f, pos.y + 0.45f, 0}, 0.56f, 0.46f});
    // Has the place and size of the use button above, so just one of the two may be active at a
    // time. At the start it is this one, as the use button has been hidden.
    auto& watch =
        kit::MakeButton(b.scene, core::indexed("AnimalWatchBtnList", h), &screen, {pos, 1.2f, 1.0f},
                        std::string("Watch\n") + kPowerUpNames[h], kWatchColour, kHud, kLabelFont);
    bind_offer(watch, pref, loading, kUnlockOffer[h]);
    m.AnimalWatchBtnList[h] = &watch.object();
  }
}

// Builds the short feedback under the board and the tray of collected caps. Apart from the tray,
// everything here starts hidden and goes away after a time from the data.
void build_feedback(Build& b, matching::Manager& m) {
  const auto& d = b.data;
  // The four emojis share one place, so two shown at once would cover each other. The same goes
  // for WrongCap and Nice.
  for (int e = 0; e < 4; ++e)
    m.Emoji[e] = &b.effect(core::indexed("Emoji", e), nullptr, {-1.4f, kFeedbackY, 0}, 0.6f,
                           d.FeedbackSeconds, VisualKind::Picture);
  m.Emoji[0]->visual.picture = "emoji_sad";
  m.Emoji[3]->visual.picture = "emoji_happy";
  m.WrongCap =
      &b.message("WrongCap", nullptr, {0.4f, kFeedbackY, 0}, "Wrong cap!", d.FeedbackSeconds);
  m.Nice = &b.message("Nice", nullptr, {0.4f, kFeedbackY, 0}, "Nice!", d.FeedbackSeconds);
  // The text is made from the reward constant, so it follows when the constant changes.
  m.CoinReward = &b.message("CoinReward", nullptr, {-3.2f, kFeedbackY, 0},
                            core::GainText(core::kMatchingMatchCoins), d.FeedbackSeconds, 1.6f);
  m.Combo = &b.effect("Combo", nullptr, {2.8f, kFeedbackY, 0}, 0.6f, d.FeedbackSeconds);
  // A child of the Combo effect, so it shows and hides with it and needs no timer of its own.
  m.ComboText = &b.label("ComboText", m.Combo, {2.8f, kFeedbackY, 0}, "", 28, kEffects + 1, 1.2f);
  m.notcash = &b.message("notcash", nullptr, {0, kFeedbackY, 0}, "Not enough coins",
                         d.NotCashSeconds, 4.0f);
  // Raised above the rest of the feedback row because this line is 4 wide and runs across the
  // places of the emoji and of "Nice!". The same holds for notnext, which is 5 wide.
  m.notcash->visual.layer = kEffects + 2;
  m.notnext = &b.message("notnext", nullptr, {0, kFeedbackY, 0}, "Open the slot before it first",
                         d.NotCashSeconds, 5.0f);
  m.notnext->visual.layer = kEffects + 2;
  m.MatchCoinParticle = &b.effect("MatchCoinParticle", nullptr, {}, 0.9f, d.EffectSeconds);
  m.BombParticle = &b.effect("BombParticle", nullptr, {}, 1.6f, d.EffectSeconds);
  m.ItemBronkenParticle = &b.effect("ItemBronkenParticle", nullptr, {}, 1.4f, d.EffectSeconds);

  Object& bucket = kit::Shape(b.scene, "CapBucket", nullptr, {{3.6f, kButtonsY, 0}, 1.5f, 1.0f},
                              VisualKind::Panel, kBucketColour, kHud);
  bucket.add<engine::Animator>();
  m.CapBucket = &bucket;
  // The tray says what it is for: the last run collected shows in it.
  Object& tab = kit::Shape(b.scene, "Caption", &bucket, {{3.6f, kButtonsY + 0.66f, 0}, 1.5f, 0.34f},
                           VisualKind::Panel, kBucketColour, kHud);
  // The tab's own position is reused as the text's centre, so the two stay together when the tab
  // is moved.
  b.label("Text", &tab, tab.position(), "Collected", 18, kHud + 1, 1.45f);
  // One row for each slot, all at the same place in the tray. Having several lets a new run show
  // in a row of its own while an earlier one is still counting down.
  for (int t = 0; t < kSlots; ++t) {
    Object& row =
        kit::Node(b.scene, core::indexed("CapBucketSeries", t), &bucket, bucket.position());
    // The caps are named "0", "1" and so on within their row and stand 0.36 apart from x 3.06.
    // Four of them end at 4.14 and are centred on the tray at 3.6; another count would need a new
    // start.
    for (int p = 0; p < matching::kCapsPerRow; ++p)
      kit::Shape(b.scene, std::to_string(p), &row,
                 {{3.6f - 0.54f + 0.36f * static_cast<float>(p), kButtonsY, 0}, 0.32f, 0.32f},
                 VisualKind::Cap, kText, kHud + 1);
    // Hides the row as a whole; its caps stay active underneath and come back with it.
    kit::SelfHiding(row, d.BucketRowSeconds);
    m.CapBucketSeries[t] = &row;
  }
}

// Gives each power-up two copies of its picture: a small figure beside the board, under a common
// parent, and a larger one on a layer above the effects, without a parent. Both start hidden, and
// both arrays follow the order of kPowerUpNames.
void build_power_up_figures(Build& b, matching::Manager& m) {
  static constexpr Vec3 kFigure[kPowerUps] = {
      {-3.9f, -2.9f, 0}, {-3.9f, -4.6f, 0}, {3.9f, -2.9f, 0}, {3.9f, -4.6f, 0}};
  Object& parent = kit::Node(b.scene, "EnvAnimalParent", nullptr, {});
  m.EnvAnimalParent = &parent;
  for (int h = 0; h < kPowerUps; ++h) {
    std::string pic = "figure_" + std::string(kPowerUpNames[h]);
    Object& fig =
        b.picture(core::indexed("EnvAnimalList", h), &parent, kFigure[h], 0.9f, pic, kHud);
    fig.set_active(false);
    m.EnvAnimalList[h] = &fig;
    // Built at the field's centre, with no parent, so hiding EnvAnimalParent does not hide it.
    Object& over =
        b.picture(core::indexed("DestroyAnimal", h), nullptr, {}, 1.2f, pic, kEffects + 1);
    over.set_active(false);
    m.DestroyAnimal[h] = &over;
  }
}

// Makes one hint line for all the locked slots and an arrow and a target picture for each of them.
// The hint has no timer, so the game must hide it.
void build_tutorial(Build& b, matching::Manager& m) {
  Object& hint = kit::Shape(b.scene, "TutorialPanel", nullptr, {{0, kFeedbackY, 0}, 5.0f, 0.5f},
                            VisualKind::Panel, kPanelColour, kEffects);
  b.label("TutorialText", &hint, {0, kFeedbackY, 0}, "Open a new slot!", 26, kEffects + 1, 4.8f);
  hint.set_active(false);
  m.TutorialPanel = &hint;
  for (int k = 0; k < matching::kLockedSlots; ++k) {
    // Entry k belongs to slot k + kFirstLocked, so kFirstLocked + kLockedSlots may not go beyond
    // the start positions in the data.
    const Vec3 p = b.data.StartPos[k + kFirstLocked];
    m.TutorialArrow[k] = &b.picture(core::indexed("TutorialArrow", k), nullptr,
                                    {p.x, p.y + 1.0f, 0}, 0.6f, "arrow_down", kEffects + 1);
    m.TutorialImage[k] = &b.picture(core::indexed("TutorialImage", k), nullptr,
                                    {p.x + 0.5f, p.y - 1.2f, 0}, 0.7f, "target", kEffects + 1);
    m.TutorialArrow[k]->set_active(false);
    m.TutorialImage[k]->set_active(false);
  }
}

// Builds the gift, the wheel and the three answers. The order matters: the buttons bind to the
// wheel, so it comes first, and the wheel's list of buttons to lock can be filled just after all
// three exist.
void build_gift_panel(Build& b, matching::Manager& m) {
  Object& gift = b.panel("GiftPanel", "A gift!");
  m.GiftPanel = &gift;
  m.CoinGiftText = &b.label("CoinGiftText", &gift, {-2.2f, 4.4f, 0}, "", 28, kPanelContent);
  m.DimondGiftText = &b.label("DimondGiftText", &gift, {2.2f, 4.4f, 0}, "", 28, kPanelContent);
  m.GiftClosed = &b.picture("GiftClosed", &gift, {0, 3.4f, 0}, 1.3f, "gift_closed", kPanelContent);
  m.GiftClosed->add<engine::Animator>();
  // In the same place as the closed gift and hidden, so that opening means swapping which of the
  // two is active.
  m.GiftOpen = &b.picture("GiftOpen", &gift, {0, 3.4f, 0}, 1.3f, "gift_open", kPanelContent);
  m.GiftOpen->set_active(false);
  // A time of 0 means no timer: this effect and the next stay until the game hides them.
  m.GiftMoneySplashParticle = &b.effect("GiftMoneySplashParticle", &gift, {0, 3.4f, 0}, 2.0f, 0);
  m.GiftMoneyFallParticle = &b.effect("GiftMoneyFallParticle", &gift, {0, 2.0f, 0}, 3.0f, 0);

  // Holds the disc, the pointer and the score. The buttons hang on the gift panel, so hiding this
  // object leaves them visible.
  Object& wheel_panel = kit::Node(b.scene, "WheelPanel", &gift, kWheelCentre);
  m.WheelPanel = &wheel_panel;
  // The disc comes before the pointer so that it turns before the pointer looks at it.
  Object& disc = kit::Shape(b.scene, "WheelDisc", &wheel_panel,
                            {kWheelCentre, 2 * kWheelRadius + 0.9f, 2 * kWheelRadius + 0.9f},
                            VisualKind::Picture, kSlotColour, kPanelContent);
  disc.visual.picture = "wheel";
  disc.add<engine::Tween>();
  // Stands at y 2.2, on the wheel's radius straight above its centre, two layers over the
  // segments. It carries the Wheel component itself, next to the collider.
  Object& pointer = kit::Shape(b.scene, "WheelPointer", &wheel_panel,
                               {{kWheelCentre.x, kWheelCentre.y + kWheelRadius, 0}, 0.4f, 0.4f},
                               VisualKind::Picture, Colour{240, 60, 60, 255}, kPanelContent + 3);
  pointer.visual.picture = "pointer";
  pointer.add<engine::Collider2D>().radius = 0.2f;
  auto& wheel = pointer.add<menus::Wheel>();
  wheel.disc = &disc;
  wheel.radius = kWheelRadius;
  wheel.turn_seconds = b.data.WheelTurnSeconds;
  wheel.turns = b.data.WheelTurns;
  for (int s = 0; s < kWheelSegments; ++s) {
    // Degrees around the wheel: segment 3, the "5x" one, gets 135.
    float angle = 360.0f * static_cast<float>(s) / kWheelSegments;
    // Built at the wheel's centre; its place is given to the wheel as the angle stored with it
    // below. As a child of the disc it belongs to the part that turns.
    Object& seg =
        kit::Shape(b.scene, core::indexed("WheelSegment", s), &disc, {kWheelCentre, 0.8f, 0.8f},
                   VisualKind::Picture, Colour{250, 200, 60, 255}, kPanelContent + 1);
    // The tag and the visible text come from the same entry, so what the player reads and what the
    // code finds on the object agree.
    seg.tag = kWheelTags[s];
    seg.add<engine::Collider2D>().radius = 0.35f;
    auto& tag = seg.add<engine::Label>();
    tag.text = kWheelTags[s];
    tag.colour = kWheelInk;  // dark on the light segments
    wheel.segments.push_back({&seg, angle});
  }
  // Below the disc's edge, over the panel, where the disc cannot cover it.
  wheel.scoretext = &b.label("WheelScore", &wheel_panel, {0, -1.9f, 0}, "", 36, kPanelContent);

  auto& spin = kit::MakeButton(b.scene, "GetRewardBtn", &gift, {{-1.8f, -2.6f, 0}, 2.8f, 0.9f},
                               "Spin", kButtonColour, kPanelContent, kLabelFont);
  // Spinning and taking the sure double are operations of the wheel; refusing is one of the
  // Manager.
  spin.bind(wheel, "Spin");
  auto& sure = kit::MakeButton(b.scene, "Get2xRewardBtn", &gift, {{1.8f, -2.6f, 0}, 2.8f, 0.9f},
                               "Take 2x", kWatchColour, kPanelContent, kLabelFont);
  sure.bind(wheel, "Take2x");
  auto& no = kit::MakeButton(b.scene, "NoThanksBtn", &gift, {{0, -3.9f, 0}, 2.8f, 0.8f},
                             "No thanks", kLockColour, kPanelContent, kLabelFont);
  no.bind(m, "NoThanksReward");
  wheel.lock_while_turning = {&spin, &sure, &no};
  m.GetRewardBtn = &spin.object();
  m.Get2xRewardBtn = &sure.object();
  m.NoThanksBtn = &no.object();

  // Not a child of the gift panel, so closing the panel does not hide it, and with a time of 0
  // nothing else does but the game. Its layer is set above the pointer's.
  m.GiftCircleParticle = &b.effect("GiftCircleParticle", nullptr, {0, 3.4f, 0}, 3.0f, 0);
  m.GiftCircleParticle->visual.layer = kPanelContent + 4;
}

// Sets the free cap beside the premium one: the free one is collected through the Manager, the
// premium one is an offer that goes through bind_offer.
void build_new_cap_panel(Build& b, matching::Manager& m, core::RewardPref& pref, Object& loading) {
  Object& panel = b.panel("UnlockCapPanel", "A new cap!");
  m.UnlockCapPanel = &panel;
  // Both pictures start empty; the Manager keeps their Images so that the caps can be filled in
  // for each unlock.
  m.FreeCap =
      b.picture("FreeCap", &panel, {-1.8f, 1.2f, 0}, 1.8f, "", kPanelContent).get<engine::Image>();
  m.PremiumCap = b.picture("PremiumCap", &panel, {1.8f, 1.2f, 0}, 1.8f, "", kPanelContent)
                     .get<engine::Image>();
  kit::MakeButton(b.scene, "FreeCapBtn", &panel, {{-1.8f, -0.8f, 0}, 2.6f, 0.9f}, "Collect",
                  kButtonColour, kPanelContent, kLabelFont)
      .bind(m, "CollectNewCap");
  bind_offer(kit::MakeButton(b.scene, "PremiumCapBtn", &panel, {{1.8f, -0.8f, 0}, 2.6f, 0.9f},
                             "Watch: +" + core::FormatAmount(core::kPremiumCapCoins), kWatchColour,
                             kPanelContent, kLabelFont),
             pref, loading, kPremiumCapOffer);
  // Has no parent and hides itself after 2 seconds, even if the panel has been closed by then. It
  // is raised above the panel's content, as is the next one.
  m.CapUnlockParticle = &b.effect("CapUnlockParticle", nullptr, {0, 1.2f, 0}, 3.0f, 2.0f);
  m.CapUnlockParticle->visual.layer = kPanelContent + 4;
  m.NewCapParticle = &b.effect("NewCapParticle", nullptr, {0, 1.2f, 0}, 2.0f, 2.0f);
  m.NewCapParticle->visual.layer = kPanelContent + 4;
}

void build_offer_panels(Build& b, matching::Manager& m, core::RewardPref& pref, Object& loading) {
  Object& deals = b.panel("DealStockPanel", "No deals left");
  m.DealStockPanel = &deals;
  // The 5 is written out here, unlike the coin amounts made from constants, so a change to the
  // payout needs this text changed as well.
  b.label("DealStockOffer", &deals, {0, 1.0f, 0}, "Watch a video for 5 more deals", 30,
          kPanelContent, 7.0f);
  bind_offer(kit::MakeButton(b.scene, "DealRewardBtn", &deals, {{0, -1.0f, 0}, 3.6f, 1.0f},
                             "Watch video", kWatchColour, kPanelContent, kLabelFont),
             pref, loading, kDealOffer);
  kit::MakeButton(b.scene, "DealCloseBtn", &deals, {{0, -2.6f, 0}, 2.6f, 0.8f}, "Close",
                  kLockColour, kPanelContent, kLabelFont)
      .bind(m, "CloseDealStockPanel");

  Object& power = b.panel("WatchVideoBombPanel", "More power-ups");
  m.WatchVideoBombPanel = &power;
  // The picture, the sentence and the button of all four power-ups lie on the same places. None is
  // hidden here, so whoever opens the panel must leave just one h active.
  for (int h = 0; h < kPowerUps; ++h) {
    std::string name = kPowerUpNames[h];
    m.AnimalPic[h] = &b.picture(core::indexed("AnimalPic", h), &power, {0, 2.6f, 0}, 1.8f,
                                "figure_" + name, kPanelContent);
    m.DealAnimalStatement[h] =
        &b.label(core::indexed("DealAnimalStatement", h), &power, {0, 0.8f, 0},
                 "Watch a video for one more " + name, 30, kPanelContent, 7.0f)
             .object();
    auto& offer = kit::MakeButton(b.scene, core::indexed("RewardAnimalBtn", h), &power,
                                  {{0, -1.0f, 0}, 3.6f, 1.0f}, "Watch video", kWatchColour,
                                  kPanelContent, kLabelFont);
    // Uses the codes for one more charge; the watch buttons in the bottom row use the unlock codes
    // for the same h.
    bind_offer(offer, pref, loading, kChargeOffer[h]);
    m.RewardAnimalBtn[h] = &offer.object();
  }
  kit::MakeButton(b.scene, "PowerUpCloseBtn", &power, {{0, -2.6f, 0}, 2.6f, 0.8f}, "Close",
                  kLockColour, kPanelContent, kLabelFont)
      .bind(m, "CloseWatchVideoBombPanel");
}

void build_leaving(Build& b, matching::Manager& m) {
  // The Manager is the target, so it has to provide "NoBackHome" and "BackHome". The panel's name
  // is left at its default, "WarningPanel".
  m.WarningPanel = &kit::LeaveQuestion(b.scene, m,
                                       {.title = "WarningPanelTitle",
                                        .stay = "NoBtn",
                                        .leave = "YesBtn",
                                        .question = "Leave the open world?",
                                        .layer = kPanels,
                                        .card = kPanelColour,
                                        .stay_colour = kButtonColour,
                                        .leave_colour = kLockColour,
                                        .ink = kText});

  Object& loading = b.panel("LoadingPanel", "Loading...");
  loading.visual.layer = kPanels + 10;
  loading.add<menus::LoadingScript>().scenename = core::scenes::kMainMenu;
  loading.add<placements::Show_Admob_InterstitialAd>();  // leaving the mode: a full-screen ad
  m.LoadingPanel = &loading;
}

// The gameplay ad break: its countdown runs while the panel is shown.
void build_ad_break(Build& b, matching::Manager& m) {
  // AdBreak returns the countdown, but the Manager keeps the panel object that holds it, since
  // showing that object is what starts the break.
  m.AdsBreakMatching =
      &kit::AdBreak<placements::InterstitialMatching>(b.scene, {.panel = "AdsBreakMatching",
                                                                .title = "AdsBreakMatchingTitle",
                                                                .layer = kPanels,
                                                                .colour = kPanelColour,
                                                                .bar = kButtonColour})
           .object();
}

}  // namespace

// Reads all the data first, so a bad file is reported as an error before any scene exists. The
// returned builder does no loading and can be run again for a fresh scene.
engine::Loaded<engine::SceneBuilder> make_matching_scene(const std::filesystem::path& data_dir) {
  auto loaded_data = matching::MatchingData::load(data_dir);
  if (!loaded_data) return loaded_data.error();
  auto loaded_colours = board::ColourTable::load(data_dir);
  if (!loaded_colours) return loaded_colours.error();
  // Shared and const: the builder holds a share, so the data lives as long as the builder does and
  // each scene it makes reads the same values.
  auto data = std::make_shared<const matching::MatchingData>(std::move(*loaded_data));
  auto colours = std::make_shared<const board::ColourTable>(std::move(*loaded_colours));
  return engine::SceneBuilder([data, colours](engine::Scene& scene) {
    add_common(scene);
    Build b{scene, *data};

    Object& root = scene.create("Manager");
    auto& m = root.add<matching::Manager>();
    // The Manager takes a share of the colour table of its own, so the table outlives the builder
    // if the scene does.
    m.TotalMaterial = colours;
    m.UnlockPrice = data->UnlockPrice;
    m.MatchPoints = data->MatchPoints;
    m.GiftPoints = data->GiftPoints;
    m.StartFill = data->StartFill;
    m.CapSprite = data->CapSprite;
    m.CapPremiumSprite = data->CapPremiumSprite;
    // Sits on the same object as the Manager. The offer buttons keep a reference to it, so it is
    // made before the HUD and the panels.
    auto& pref = root.add<core::RewardPref>();

    Object& click = scene.create("Click", &root);
    m.Click = &click.add<engine::AudioSource>();
    m.Click->clip = "click";
    Object& music = scene.create("Musicsource", &root);
    m.Musicsource = &music.add<engine::AudioSource>();
    m.Musicsource->clip = "matching_music";
    m.Musicsource->loop = true;
    m.Musicsource->play_on_awake = true;

    Object& grid = scene.create("GridObject");
    m.GridObject = &grid;
    build_board(b, m, grid);
    build_power_up_figures(b, m);

    // The offers' payouts and the rewarded loading panel that the offer buttons open.
    add_reward_system(scene, kFeedbackY);
    // The result is used without a null check, so add_reward_system must have run first and must
    // create a panel of exactly this name.
    Object& rewarded = *scene.find("RewardedLoadingPanel");

    Object& screen = scene.create("GamePlaySCreen");
    m.GamePlaySCreen = &screen;
    build_hud(b, m, screen, pref, rewarded);
    build_feedback(b, m);
    build_tutorial(b, m);
    build_gift_panel(b, m);
    build_new_cap_panel(b, m, pref, rewarded);
    build_offer_panels(b, m, pref, rewarded);
    build_ad_break(b, m);
    build_leaving(b, m);
    // In drawing order: by layer, then as built.
    m.FullScreenPanels = {m.GiftPanel,           m.UnlockCapPanel,   m.DealStockPanel,
                          m.WatchVideoBombPanel, m.AdsBreakMatching, m.WarningPanel,
                          m.LoadingPanel,        &rewarded};
  });
}

}  // namespace scenes
