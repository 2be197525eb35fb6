// The sorting scene "3_CapsGamePlaySorting": the board of 11 slots, the play-screen HUD, the
// power-up buttons and figures, the gifts, the tutorial pointers, the feedback objects and the
// panels, each object named after the controller field it fills. Laid out in the 9 x 16
// portrait field; the top strip is left free for the banner.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/amount.h"
#include "core/field_names.h"
#include "core/reward_amounts.h"
#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/data.h"
#include "engine/physics.h"
#include "engine/widgets.h"
#include "menus/character_marks.h"
#include "menus/loading_script.h"
#include "menus/menu_data.h"
#include "placements/ad_breaks.h"
#include "placements/banner_placements.h"
#include "play/cap_stack.h"
#include "play/colour_table.h"
#include "scenes/common.h"
#include "scenes/kit.h"
#include "scenes/reward_panels.h"
#include "scenes/scene_list.h"
#include "sorting/bomb_damage.h"
#include "sorting/gift_reveal.h"
#include "sorting/goal_display.h"
#include "sorting/grid_holder.h"
#include "sorting/grid_unlock.h"
#include "sorting/hint.h"
#include "sorting/level_table.h"
#include "sorting/power_up_table.h"
#include "sorting/sorting_manager.h"
#include "sorting/unlock_table.h"

namespace scenes {

namespace {

using engine::Colour;
using engine::Object;
using engine::Scene;
using engine::Vec3;
using engine::VisualKind;
using sorting::kSlotCount;

// --- Layout of the play field, world units (x -4.5..4.5, y -8..8; the banner takes y > 6.8) ---
constexpr float kHudY = 6.15f;
// The tutorial's hint: one line on a band just above the top of a lifted run, under the HUD.
constexpr float kHintBandHeight = 0.4f;
constexpr float kFeedbackY = -0.1f;  // the gap between the two rows of slots
constexpr float kBucketY = -5.35f;
constexpr float kPowerUpY = -6.35f;
constexpr float kOfferY = -7.6f;

// Draw order: higher layers on top.
constexpr int kBackgroundLayer = 0;
constexpr int kSlotLayer = 1;
constexpr int kCoverLayer = 4;
constexpr int kLockLayer = 5;
// A power-up's target marker: over its slot's tray (the slot is drawn first) and under the caps
// (layer 2), so the player still sees their true colours while choosing the slot to clear; the
// caps take no clicks, so a click on them still reaches the marker.
constexpr int kMarkerLayer = kSlotLayer;
constexpr int kFigureLayer = 7;
constexpr int kHudLayer = 8;
constexpr int kFeedbackLayer = 9;
constexpr int kPointerLayer = 10;  // tutorial pointers, over the hint's band
// The free hint's word, over a tutorial pointer that names the same slot: the pointer's tip
// still shows below it, and the word is never cut ("B y").
constexpr int kHintWordLayer = 11;
// The full-screen panels are ten layers apart so that each has room for its own contents: the
// complete panel puts its bars at 21 and its figures at 22, still under the warning at 30.
constexpr int kCompleteLayer = 20;
constexpr int kWarningLayer = 30;
constexpr int kLoadingLayer = 40;
constexpr int kAdBreakLayer = 50;

constexpr Colour kTray{236, 226, 208, 255};
constexpr Colour kCover{70, 62, 92, 245};
constexpr Colour kLock{255, 196, 60, 255};
constexpr Colour kMarker{255, 80, 80, 80};
constexpr Colour kArrow{255, 235, 59, 255};
constexpr Colour kEffect{255, 230, 120, 200};
constexpr Colour kBar{120, 200, 90, 255};
constexpr Colour kFigure{170, 140, 110, 255};
constexpr Colour kHudBand{16, 14, 44, 190};
constexpr Colour kHintBand{16, 14, 44, 215};
constexpr Colour kGoldText{255, 205, 70, 255};
constexpr Colour kBucketColour{30, 34, 70, 215};
constexpr Colour kHintButton{120, 210, 255, 255};
constexpr Colour kHintGlow{255, 236, 90, 255};
constexpr Colour kHintPill{255, 214, 10, 255};
constexpr float kHintSeconds = 4.0f;  // the highlight goes by itself

// The order must follow sorting::kPowerUps, since both are read with the same index. The words
// serve as button captions and also as the ends of picture names, such as "figure_Bomb" and
// "drop_Bomb", so changing a caption here changes the pictures asked for.
constexpr std::array<const char*, sorting::kPowerUpCount> kPowerUpNames = {"Bomb", "Dino", "Panda",
                                                                           "Penguin"};
// Indexed by band. Like the power-up names, these are both shown text ("Dino band") and part of a
// picture name ("character_Dino").
constexpr std::array<const char*, sorting::kBandCount> kBandNames = {"Dino",  "Panda",    "Penguin",
                                                                     "Tiger", "Elephant", "Lion"};
// Offer codes of the sorting screen's rewarded buttons.
constexpr int kOfferProCap = 4;
// The code for power-up h is this plus h, so h = 3 gives 8. A fifth power-up would get 9, which is
// already the code for skipping a level.
constexpr int kOfferFigureFirst = 5;  // 5 bomb ... 8 penguin
constexpr int kOfferSkipLevel = 9;

// What each tutorial step says, and where its pointer stands (slot s, or a button).
struct TutorialRow {
  // A line break in the text makes build_tutorials choose the taller band; it looks for the break
  // but does not count how many there are.
  const char* hint;
  Vec3 arrow;
};

// Everything the scene reads from disk, filled and checked once by load_data. The builder then
// shares it as const between builds, so nothing that happens in play can alter the figures the
// next build starts from.
struct SortingData {
  bool testing;  // start `LevelIndex` directly, as a developer's switch
  int LevelIndex;
  int NoofCaps;
  // Only y is used for laying out the board: it is the spacing from one cap down to the next, and
  // load_data insists that it is above zero.
  Vec3 CapDistance;
  // The place of the highest cap in each slot, not the slot's centre. build_board works the centre
  // out from it.
  std::array<Vec3, kSlotCount> StartPos_G;
  float LiftHeight;
  float slot_w, slot_h;
  std::vector<int> UnlockPrice;
  // This one runs from 0 to 100, while targetFillAmount below runs from 0 to 1. Both hold one
  // entry per level.
  std::vector<float> startfiller;
  std::vector<int> fillerpercentage;
  std::vector<float> targetFillAmount;
  // One backdrop per band. Entry 0 is the one on screen when the scene is built.
  std::vector<std::string> bgsprite;
  std::vector<std::string> CapAudioClip;
  float feedback_time, effect_time, banner_time;
  std::string loading_scene;
  board::ColourTable colours;
  menus::ScrollTable character_scroll;
};

engine::Loaded<SortingData> load_data(const std::filesystem::path& dir) {
  auto colours = board::ColourTable::load(dir);
  if (!colours) return colours.error();
  auto menu = menus::MenuData::load(dir);
  if (!menu) return menu.error();
  auto f = engine::DataFile::load(dir, "sorting.json");
  const std::size_t levels = sorting::kLevelCount;
  SortingData d{.testing = f.boolean("testing"),
                .LevelIndex = f.integer("LevelIndex", 0, sorting::kLevelCount - 1),
                .NoofCaps = f.integer("NoofCaps", 1, sorting::kCapsPerSlot),
                .CapDistance = f.vec3("CapDistance"),
                .StartPos_G = {},
                .LiftHeight = f.number("LiftHeight", 0.0f, 4.0f),
                .slot_w = 0,
                .slot_h = 0,
                .UnlockPrice = f.integers("UnlockPrice", 0, 0),
                .startfiller = f.numbers("startfiller", levels),
                .fillerpercentage = f.integers("fillerpercentage", levels, 0, 100),
                .targetFillAmount = f.numbers("targetFillAmount", levels),
                .bgsprite = f.texts("bgsprite", sorting::kBandCount),
                .CapAudioClip = f.texts("CapAudioClip", 4),
                .feedback_time = f.number("OffObj.feedback", 0.0f, 60.0f),
                .effect_time = f.number("OffObj.effect", 0.0f, 60.0f),
                .banner_time = f.number("OffObj.LevelUpPanel", 0.0f, 60.0f),
                .loading_scene = f.text("LoadingScene"),
                .colours = std::move(*colours),
                .character_scroll = menu->character_scroll};
  const auto& starts = f.node("StartPos_G");
  if (!starts.is_array() || starts.size() != kSlotCount)
    f.fail("StartPos_G", "needs " + std::to_string(kSlotCount) + " positions");
  for (std::size_t s = 0; s < kSlotCount; ++s)
    d.StartPos_G[s] = f.vec3("StartPos_G." + std::to_string(s));
  auto size = f.numbers("SlotSize", 2);
  d.slot_w = size[0];
  d.slot_h = size[1];
  if (d.slot_w <= 0 || d.slot_h <= 0) f.fail("SlotSize", "must be positive");
  if (d.CapDistance.y <= 0) f.fail("CapDistance", "needs a positive y spacing");
  // The leave panel loads this scene: a name that is none would leave the panel up for good.
  if (std::find(std::begin(core::scenes::kAll), std::end(core::scenes::kAll), d.loading_scene) ==
      std::end(core::scenes::kAll))
    f.fail("LoadingScene", "names no scene: \"" + d.loading_scene + "\"");
  // Slots 0 to 10 ask prices 0 to 6. A purchase takes an entry no higher than the one it
  // tests, so prices that rise with the index never take more coins than the player holds.
  if (d.UnlockPrice.size() < 7) f.fail("UnlockPrice", "needs at least 7 prices");
  for (std::size_t i = 1; i < d.UnlockPrice.size(); ++i)
    if (d.UnlockPrice[i] < d.UnlockPrice[i - 1])
      f.fail("UnlockPrice." + std::to_string(i), "must not be below the price before it");
  for (std::size_t i = 0; i < levels; ++i) {
    if (d.targetFillAmount[i] < 0 || d.targetFillAmount[i] > 1)
      f.fail("targetFillAmount." + std::to_string(i), "must be within 0..1");
    if (d.startfiller[i] < 0 || d.startfiller[i] > 100)
      f.fail("startfiller." + std::to_string(i), "must be within 0..100");
  }
  return f.result(std::move(d));
}

// --- Pieces of this scene, made with the kit ---

Object& feedback_label(Scene& s, const std::string& name, Vec3 at, const std::string& text,
                       float seconds, Colour c = kit::kText) {
  return kit::Message(s, name, nullptr, {at}, text, 38, kFeedbackLayer, seconds, c).object();
}

// A particle drawn from the picture of its own name; 0 seconds: the game hides it.
Object& effect(Scene& s, const std::string& name, Vec3 at, float size, float seconds) {
  return kit::Effect(s, name, nullptr, {at, size, size}, kEffect, kFeedbackLayer, seconds,
                     VisualKind::Effect, name);
}

// Makes a captioned button and ties it to an operation of a component by name, with an optional
// number passed along. For example, the HUD's back button is tied to "WarningPanelOn" on the
// manager. The operation is plain text here, so renaming a method means finding its name in these
// calls as well.
Object& button_on(Scene& s, const std::string& name, Object* parent, Vec3 at, float w, float h,
                  const std::string& caption, engine::Component& target, const std::string& op,
                  std::optional<int> arg = std::nullopt, Colour c = kit::kButton) {
  engine::Button& b = kit::CaptionedButton(s, name, parent, {at, w, h}, caption, c);
  b.bind(target, op, arg);
  return b.object();
}

// --- The board ---

void build_board(Scene& s, sorting::SortingManager& m, const SortingData& d) {
  Object& grid = s.create("GridObject");
  m.GridObject = &grid;
  for (int i = 0; i < kSlotCount; ++i) {
    Vec3 top = d.StartPos_G[i];
    float stack = static_cast<float>(d.NoofCaps - 1) * d.CapDistance.y;
    Vec3 centre{top.x, top.y - stack / 2, top.z};
    float bottom = centre.y - d.slot_h / 2;

    Object& slot = kit::Shape(s, core::indexed("Slot", i), &grid, {centre, d.slot_w, d.slot_h},
                              VisualKind::Slot, kTray, kSlotLayer);
    slot.add<engine::TapTarget>().enabled = false;  // a closed slot takes no taps
    auto& holder = slot.add<sorting::SortingGridHolder>();
    holder.GridIndex = i;
    holder.sortingmanager = &m;
    m.Slot[i] = &slot;
    m.holders[i] = &holder;

    // Up-positions: a lifted cap keeps its place in the stack, raised by the lift height.
    Object& ups = kit::Node(s, core::indexed("uppos", i), &grid, top);
    for (int k = 0; k < 4; ++k)
      holder.uppos[k] = &kit::Node(s, std::to_string(k), &ups,
                                   {top.x, top.y + d.LiftHeight - k * d.CapDistance.y, top.z});

    // The lifted caps stand above the slot: a tap on them is a tap on their slot.
    const float lift_bottom = centre.y + d.slot_h / 2;
    const float lift_top = top.y + d.LiftHeight + d.CapDistance.y / 2;
    if (lift_top > lift_bottom) {
      Object& lifted = kit::Node(s, core::indexed("LiftedTap", i), &grid,
                                 {top.x, (lift_bottom + lift_top) / 2, top.z});
      auto& tap = lifted.add<engine::TapTarget>();
      tap.width = d.slot_w;
      tap.height = lift_top - lift_bottom;
      auto& lifted_holder = lifted.add<sorting::SortingGridHolder>();
      lifted_holder.GridIndex = i;
      lifted_holder.sortingmanager = &m;
      lifted_holder.lifted_only = true;
    }

    Object& layout = kit::Node(s, core::indexed("SlotLayout", i), &grid, centre);
    kit::Shape(s, "Base", &layout, {{centre.x, bottom - 0.12f, 0}, d.slot_w + 0.2f, 0.24f},
               VisualKind::Picture, Colour{150, 120, 90, 255}, kSlotLayer);
    kit::Shape(s, "Cover", &layout, {centre, d.slot_w + 0.05f, d.slot_h + 0.05f}, VisualKind::Panel,
               kCover, kCoverLayer);
    Object& lock = kit::Shape(s, "Lock", &layout, {centre, 1.0f, 1.0f}, VisualKind::Picture, kLock,
                              kLockLayer, "lock");
    auto& lock_tap = lock.add<engine::TapTarget>();
    lock_tap.width = d.slot_w;
    lock_tap.height = d.slot_h;
    // A tutorial's padlock waits for its level to enable it.
    lock_tap.enabled = sorting::sold_on_every_level(i);
    lock.add<sorting::SortingGridUnlock>().locknumber = i;
    if (!sorting::unlock_row(i)) lock.visual.kind = VisualKind::None;  // never sold: no padlock
    Object& marker = kit::Shape(s, "Marker", &layout, {centre, d.slot_w + 0.15f, d.slot_h + 0.15f},
                                VisualKind::Picture, kMarker, kMarkerLayer, "target");
    marker.add<engine::TapTarget>();
    marker.add<sorting::SortingBombDamage>().locknumber = i;
    marker.set_active(false);
    m.SlotLayout[i] = &layout;

    m.SlotUpPos[i] = &kit::Node(s, core::indexed("SlotUpPos", i), &grid, {top.x, top.y + 1.0f, 0});
    m.SlotBombPos[i] =
        &kit::Node(s, core::indexed("SlotBombPos", i), &grid, {top.x, top.y + 0.4f, 0});
    m.AnimalPos[i] = &kit::Node(s, core::indexed("AnimalPos", i), &grid,
                                {top.x + d.slot_w / 2, bottom + 0.4f, 0});
    m.StartPos_G[i] = top;
  }
  // A price label on every padlock sold, filled in by the controller as the level starts. The
  // first padlock asking price entry n carries "GridUnlockText[n]"; another asking the same entry
  // is named after its slot.
  for (const sorting::UnlockRow& row : sorting::unlock_rows()) {
    Object* lock = m.SlotLayout[row.lock]->child(2);
    const auto entry = static_cast<std::size_t>(row.needs);
    if (entry >= m.GridUnlockText.size()) m.GridUnlockText.resize(entry + 1, nullptr);
    const bool first = !m.GridUnlockText[entry];
    std::string name =
        first ? core::indexed("GridUnlockText", row.needs) : core::indexed("SlotPrice", row.lock);
    auto& l = kit::Text(s, std::move(name), lock, {lock->position() + Vec3{0, -0.85f, 0}}, "", 24,
                        kit::Above(lock), kit::kText);
    if (first) m.GridUnlockText[entry] = &l.object();
  }
}

// Builds the collecting tray with one row of four caps for each slot. All the rows lie in the same
// place and start hidden, as do the caps in them, so a row and its caps must both be switched on
// to be seen.
void build_bucket(Scene& s, sorting::SortingManager& m) {
  Object& bucket = kit::Shape(s, "CapBucket", nullptr, {{0, kBucketY, 0}, 3.8f, 1.0f},
                              VisualKind::Panel, kBucketColour, kHudLayer);
  bucket.add<engine::Animator>();
  m.CapBucket = &bucket;
  // The tray says what it is for: the last run collected shows in it.
  Object& tab = kit::Shape(s, "Caption", &bucket, {{0, kBucketY + 0.68f, 0}, 2.2f, 0.42f},
                           VisualKind::Panel, kBucketColour, kHudLayer);
  // The text is 2.1 wide in a tab of 2.2, which leaves a margin of 0.05 on either side.
  kit::Text(s, "Text", &tab, {tab.position()}, "Collected", 22, kit::Above(&tab), kit::kText)
      .object()
      .visual.width = 2.1f;
  for (int i = 0; i < kSlotCount; ++i) {
    Object& row = kit::Node(s, core::indexed("CapBucketSeries", i), &bucket, {0, kBucketY, 0});
    // The caps stand at x -1.35, -0.45, 0.45 and 1.35. With a width of 0.75 the outermost reach
    // 1.725, inside the tray's half width of 1.9.
    for (int p = 0; p < 4; ++p)
      kit::Shape(s, std::to_string(p), &row, {{-1.35f + 0.9f * p, kBucketY, 0}, 0.75f, 0.75f},
                 VisualKind::Cap, Colour{}, kHudLayer + 1)
          .set_active(false);
    row.set_active(false);
    m.CapBucketSeries[i] = &row;
  }
}

void build_hud(Scene& s, sorting::SortingManager& m, const SortingData& d) {
  // A dark band behind the HUD keeps its numbers readable on every level's backdrop.
  Object& hud = kit::Shape(s, "Hud", nullptr, {{0, kHudY, 0}, 9.0f, 0.9f}, VisualKind::Panel,
                           kHudBand, kHudLayer);
  button_on(s, "BackBtn", &hud, {-3.85f, kHudY, 0}, 1.0f, 0.75f, "<", m, "WarningPanelOn");
  kit::Shape(s, "CoinIcon", &hud, {{-2.95f, kHudY, 0}, 0.5f, 0.5f}, VisualKind::Picture, kLock,
             kHudLayer, "coin");
  kit::Shape(s, "DiamondIcon", &hud, {{-0.75f, kHudY, 0}, 0.5f, 0.5f}, VisualKind::Picture,
             Colour{90, 200, 255, 255}, kHudLayer, "diamond");
  auto text = [&](const char* name, float x, Colour c = kit::kText) {
    return &kit::Text(s, name, &hud, {{x, kHudY, 0}}, "", 30, kit::Above(&hud), c);
  };
  m.CoinText = &text("CoinText", -1.95f)->object();
  m.DimondText = &text("DimondText", -0.1f)->object();
  m.LevelText = &text("LevelText", 0.95f)->object();
  // The level's goal and the matches made towards it.
  auto& goal = hud.add<sorting::GoalDisplay>();
  goal.GoalText = text("GoalText", 2.2f, kGoldText);
  for (auto* o : {m.CoinText, m.LevelText, m.DimondText, &goal.GoalText->object()})
    o->visual.layer = kHudLayer;

  // The free hint: it lights up the next move of a best plan and leaves it to the player.
  auto& hint = s.create("SortingHint").add<sorting::SortingHint>();
  button_on(s, "HintBtn", &hud, {3.75f, kHudY, 0}, 1.2f, 0.7f, "Hint", hint, "ShowHint",
            std::nullopt, kHintButton);
  auto marker = [&](const char* name, const char* word) {
    Object& mark = kit::Node(s, name, nullptr, {0, 0, 0});
    // A halo behind the slot, and a tag above it saying what to do there.
    kit::Shape(s, "Glow", &mark, {{0, 0, 0}, d.slot_w + 0.5f, d.slot_h + 0.5f}, VisualKind::Picture,
               kHintGlow, kBackgroundLayer, "hint_target");
    Object& pill = kit::Shape(s, "Pill", &mark, {{0, d.slot_h / 2 + 0.4f, 0}, 1.3f, 0.5f},
                              VisualKind::Picture, kHintPill, kHintWordLayer, "hint_pill");
    kit::Text(s, "Word", &pill, {pill.position()}, word, 24, kHintWordLayer, kit::kDarkText);
    kit::SelfHiding(mark, kHintSeconds);
    return &mark;
  };
  hint.HintFrom = marker("HintFrom", "Lift");
  hint.HintTo = marker("HintTo", "Drop");
  hint.NoMove = &feedback_label(s, "NoMove", {0, kFeedbackY, 0}, "No moves left", d.feedback_time,
                                Colour{255, 120, 120, 255});
}

void build_power_ups(Scene& s, sorting::SortingManager& m) {
  Object& use_hub = s.create("AnimalBtnHub");
  Object& watch_hub = s.create("AnimalWatchBtnHub");
  Object& env_hub = s.create("EnvAnimalModeHub");
  Object& figures = s.create("Figures");
  m.AnimalBtnHub = &use_hub;
  m.AnimalWatchBtnHub = &watch_hub;
  m.EnvAnimalModeHub = &env_hub;
  constexpr std::array<float, 4> kButtonX = {-3.0f, -1.0f, 1.0f, 3.0f};
  constexpr std::array<float, 4> kFigureX = {-3.95f, -2.9f, 2.9f, 3.95f};
  for (int h = 0; h < sorting::kPowerUpCount; ++h) {
    const auto& row = sorting::kPowerUps[h];
    Vec3 at{kButtonX[h], kPowerUpY, 0};
    Object& use = button_on(s, core::indexed("AnimalBtn", h), &use_hub, at, 1.7f, 0.75f,
                            kPowerUpNames[h], m, std::string(row.use_op));
    use.get<engine::Button>()->interactable = false;  // the level start makes it usable
    m.AnimalBtn[h] = &use;
    // On the corner, clear of the caption: a long one ("Penguin") reaches under it.
    m.AnimalNoText[h] = &kit::CountBadge(s, core::indexed("AnimalNoText", h), use,
                                         {at + Vec3{0.72f, 0.36f, 0}, 0.6f, 0.46f})
                             .object();

    // Once a video has unlocked the figure its watch button uses the power-up the video paid
    // (and plays the figure when none is left); until then its badge (child 1) offers the video.
    Object& watch = button_on(s, core::indexed("AnimalWatchBtn", h), &watch_hub, at, 1.7f, 0.75f,
                              kPowerUpNames[h], m, "WatchedPowerUp", h);
    watch.get<engine::Button>()->interactable = false;
    offer_button(s, "Watch", &watch, at + Vec3{0, -0.62f, 0}, 1.4f, 0.35f, "Watch",
                 kOfferFigureFirst + h, &m.FullScreenPanels);
    m.AnimalWatchBtn[h] = &watch;

    Object& model = kit::Shape(s, core::indexed("AnimalWatchModel", h), &env_hub,
                               {{kFigureX[h], kBucketY, 0}, 0.9f, 0.9f}, VisualKind::Picture,
                               kFigure, kFigureLayer, std::string("figure_") + kPowerUpNames[h]);
    model.add<engine::Animator>();
    model.set_active(false);
    m.AnimalWatchModel[h] = &model;

    Object& drop = kit::Shape(s, core::indexed("BombModel", h), &figures, {{0, 0, 0}, 1.1f, 1.1f},
                              VisualKind::Picture, kFigure, kFigureLayer,
                              std::string("drop_") + kPowerUpNames[h]);
    drop.add<engine::Body>();
    drop.set_active(false);
    m.BombModel[h] = &drop;
  }
}

void build_gifts(Scene& s, sorting::SortingManager& m, const SortingData& d) {
  // Gift i is opened by gift button number kGiftButton[i] (2 is the rewarded cap).
  constexpr std::array<int, sorting::kGiftCount> kGiftButton = {0, 1, 3, 4};
  for (int i = 0; i < sorting::kGiftCount; ++i) {
    Vec3 at{0, 2.6f, 0};
    Object& gift = kit::Shape(s, core::indexed("CapGiftList", i), nullptr, {at, 2.4f, 2.4f},
                              VisualKind::Button, Colour{230, 90, 120, 255}, kFigureLayer, "gift");
    // The number passed on is the button number, not i: gifts 0 and 1 pass 0 and 1, but gifts 2
    // and 3 pass 3 and 4, since 2 is taken.
    gift.add<engine::Button>().bind(m, "LevelGiftBox", kGiftButton[i]);
    gift.add<engine::Animator>();
    kit::Shape(s, "Box", &gift, {at, 2.2f, 2.2f}, VisualKind::Picture, Colour{230, 90, 120, 255},
               kFigureLayer + 1, "gift_box");
    kit::Text(s, "Hint", &gift, {at + Vec3{0, -1.6f, 0}}, "Tap the gift!", 30, kit::Above(&gift),
              kit::kText);
    Object& reveal = kit::Shape(s, "Open", &gift, {at, 1.4f, 1.4f}, VisualKind::Cap,
                                Colour{255, 255, 255, 255}, kFigureLayer + 1, "new_cap");
    // The number of colours comes from the loaded table, so adding a colour to the data needs no
    // change here.
    reveal.add<sorting::GiftReveal>().colours = static_cast<int>(d.colours.size());
    reveal.set_active(false);
    gift.set_active(false);
    m.CapGiftList[i] = &gift;
  }
}

// Where the tutorial's hint band stands: its bottom just above the highest lifted cap, so a run
// lifted while a step is shown is never under it.
float hint_band_y(const SortingData& d) {
  float lifted_top = 0;
  for (const Vec3& top : d.StartPos_G)
    lifted_top = std::max(lifted_top, top.y + d.LiftHeight + board::kCapSize / 2);
  return lifted_top + 0.03f + kHintBandHeight / 2;
}

void build_tutorials(Scene& s, sorting::SortingManager& m, const SortingData& d) {
  auto over_slot = [&](int slot) {
    return d.StartPos_G[slot] + Vec3{0, sorting::SortingManager::kPointerOverSlot, 0};
  };
  auto over_button = [](int h) { return Vec3{-3.0f + 2.0f * h, kPowerUpY + 0.95f, 0}; };
  const std::array<TutorialRow, sorting::kTutorialSteps> steps = {{
      {"Lift a stack's top caps, then drop them on the same colour", over_slot(2)},
      {"Use your coins to open a new slot", over_slot(4)},
      {"Open another slot", over_slot(3)},
      {"More room: open this slot", over_slot(0)},
      {"Open the sixth slot", over_slot(5)},
      {"Open this slot", over_slot(9)},
      {"Open this slot", over_slot(10)},
      {"", {0, 0, 0}},
      {"Tap the bomb", over_button(0)},
      // Placed over the slot to clear when the power-up is armed.
      {"Now tap a slot to clear it", over_slot(2)},
      {"Tap the dino", over_button(1)},
      {"Tap the panda", over_button(2)},
      {"Tap the penguin", over_button(3)},
  }};
  Object& group = s.create("Tutorials");
  const float hint_y = hint_band_y(d);
  for (int n = 0; n < sorting::kTutorialSteps; ++n) {
    Object& arrow =
        kit::Shape(s, core::indexed("TutorialArrow", n), &group, {steps[n].arrow, 0.7f, 0.7f},
                   VisualKind::Picture, kArrow, kPointerLayer, "arrow_down");
    if (n == 0) {
      // The first pointer shows where to lift from (child 0) and where to drop (child 1).
      kit::Shape(s, "LiftHere", &arrow, {over_slot(2), 0.7f, 0.7f}, VisualKind::Picture, kArrow,
                 kPointerLayer, "arrow_down");
      kit::Shape(s, "DropHere", &arrow, {over_slot(1), 0.7f, 0.7f}, VisualKind::Picture, kArrow,
                 kPointerLayer, "arrow_down")
          .set_active(false);
      arrow.visual.kind = VisualKind::None;
    }
    arrow.set_active(false);
    m.TutorialArrow[n] = &arrow;
    // The hint reads on a band of its own, inside the window, on every backdrop.
    engine::Label& hint = kit::Text(s, core::indexed("TutorialImage", n), &group, {{0, hint_y, 0}},
                                    steps[n].hint, 26, kit::Above(&group), kit::kText);
    Object& band = hint.object();
    band.visual.kind = VisualKind::Panel;
    band.visual.width = 8.4f;
    band.visual.height = kHintBandHeight;
    band.visual.colour = kHintBand;
    band.visual.layer = kFeedbackLayer;
    hint.object().set_active(false);
    m.TutorialImage[n] = &hint.object();
  }
}

void build_feedback(Scene& s, sorting::SortingManager& m, const SortingData& d) {
  constexpr std::array<const char*, 4> kEmoji = {"emoji_sad", "emoji_wow", "emoji_cool",
                                                 "emoji_happy"};
  for (int i = 0; i < 4; ++i) {
    m.Emoji[i] = &kit::Effect(s, core::indexed("Emoji", i), nullptr,
                              {{3.6f, kFeedbackY, 0}, 0.8f, 0.8f}, Colour{255, 214, 0, 255},
                              kFeedbackLayer, d.feedback_time, VisualKind::Picture, kEmoji[i]);
  }
  m.WrongCap = &feedback_label(s, "WrongCap", {0, kFeedbackY, 0}, "Wrong move!", d.feedback_time,
                               Colour{255, 120, 120, 255});
  m.Nice = &feedback_label(s, "Nice", {0, kFeedbackY, 0}, "Nice!", d.feedback_time);
  m.CoinReward = &feedback_label(s, "CoinReward", {-3.2f, kFeedbackY, 0},
                                 core::GainText(core::kSortingMatchCoins), d.feedback_time, kLock);
  Object& combo =
      kit::Shape(s, "Combo", nullptr, {{2.3f, kFeedbackY, 0}, 0.9f, 0.6f}, VisualKind::Picture,
                 Colour{255, 150, 40, 255}, kFeedbackLayer, "combo");
  m.ComboText = &kit::Text(s, "ComboText", &combo, {{2.3f, kFeedbackY, 0}}, "", 30,
                           kit::Above(&combo), kit::kText)
                     .object();
  kit::SelfHiding(combo, d.feedback_time);
  m.Combo = &combo;
  m.notcash = &feedback_label(s, "notcash", {0, kFeedbackY, 0}, "Not enough coins", d.feedback_time,
                              Colour{255, 120, 120, 255});

  m.MatchCoinParticle = &effect(s, "MatchCoinParticle", {0, 0, 0}, 1.2f, d.effect_time);
  m.LevelCompleteParticle = &effect(s, "LevelCompleteParticle", {0, 2, 0}, 6.0f, d.effect_time);
  m.DinoParticle = &effect(s, "DinoParticle", {0, 0, 0}, 1.6f, d.effect_time);
  m.BombParticle = &effect(s, "BombParticle", {0, 0, 0}, 1.6f, d.effect_time);
  m.ItemBronkenParticle = &effect(s, "ItemBronkenParticle", {0, 0, 0}, 1.4f, d.effect_time);
  // These two stay until the gift flow hides them.
  m.Level7GiftParticle = &effect(s, "Level7GiftParticle", {0, 2.6f, 0}, 3.0f, 0);
  m.GiftCircleParticle = &effect(s, "GiftCircleParticle", {0, 2.6f, 0}, 3.2f, 0);

  // The level's name as it starts: a dark ribbon with gold lettering between the rows.
  Object& banner = kit::Panel(s, "LevelUpPanel", nullptr, {{0, kFeedbackY, 0}, 4.6f, 1.0f},
                              kHintBand, kFeedbackLayer + 1);
  m.LevelUpText = &kit::Text(s, "LevelUpText", &banner, {{0, kFeedbackY, 0}}, "", 40,
                             kit::Above(&banner), kGoldText)
                       .object();
  kit::SelfHiding(banner, d.banner_time);
  m.LevelUpPanel = &banner;

  Object& click = s.create("Click");
  click.add<engine::AudioSource>().clip = d.CapAudioClip[0];
  m.Click = &click;
  m.source = &s.create("source");
  m.source->add<engine::AudioSource>();
}

void build_complete_panel(Scene& s, sorting::SortingManager& m, const SortingData& d) {
  // The whole field: the top row's back button would leave a level already paid, and the
  // power-ups and offers of the bottom rows would act on a board that is gone.
  Object& panel = kit::Panel(s, "CompletePanel", nullptr, {{0, 0, 0}, 9.0f, 16.0f}, kit::kPanel,
                             kCompleteLayer);
  m.CompletePanel = &panel;
  kit::Text(s, "Title", &panel, {{0, 4.7f, 0}}, "Level Complete!", 48, kit::Above(&panel),
            kit::kText);
  kit::Text(s, "DiamondCaption", &panel, {{-1.2f, 3.7f, 0}}, "Diamonds", 28, kit::Above(&panel),
            kit::kText);
  m.DiamondTextComp = &kit::Text(s, "DiamondTextComp", &panel, {{1.4f, 3.7f, 0}}, "", 32,
                                 kit::Above(&panel), kit::kText)
                           .object();
  kit::Text(s, "CoinCaption", &panel, {{-1.2f, 3.0f, 0}}, "Coins", 28, kit::Above(&panel),
            kit::kText);
  m.CoinTextComp = &kit::Text(s, "CoinTextComp", &panel, {{1.4f, 3.0f, 0}}, "", 32,
                              kit::Above(&panel), kit::kText)
                        .object();

  // One bar per band, all in the same place and all hidden; the one for the current band is to be
  // switched on. The percentage text below them belongs to the panel, so one text serves every
  // band.
  for (int b = 0; b < sorting::kBandCount; ++b) {
    Object& ui_band = s.create(core::indexed("AnimalsUI", b), &panel);
    ui_band.set_position({0, 1.6f, 0});
    Object& bar = kit::Shape(s, "Bar", &ui_band, {{0, 1.6f, 0}, 6.0f, 0.5f}, VisualKind::Bar, kBar,
                             kCompleteLayer + 1);
    bar.add<engine::ProgressBar>();
    kit::Text(s, "Band", &ui_band, {{0, 2.2f, 0}}, std::string(kBandNames[b]) + " band", 28,
              kit::Above(&ui_band), kit::kText);
    ui_band.set_active(false);
    m.AnimalsUI[b] = &ui_band;
  }
  m.AnimalFillText = &kit::Text(s, "AnimalFillText", &panel, {{0, 0.9f, 0}}, "", 32,
                                kit::Above(&panel), kit::kText)
                          .object();
  Object& counting = s.create("CountingSound", &panel);
  auto& sound = counting.add<engine::AudioSource>();
  sound.clip = "counting";
  sound.loop = true;
  sound.play_on_awake = true;
  // Sound set to loop and to play on waking is controlled through the object: it is left off here
  // so that nothing is heard until the counting begins.
  counting.set_active(false);
  m.CountingSound = &counting;

  Object& character = kit::Panel(s, "CharacterPanel", &panel, {{0, -1.5f, 0}, 7.4f, 2.6f},
                                 Colour{70, 90, 140, 240}, kCompleteLayer + 1);
  kit::Text(s, "Title", &character, {{0, -0.5f, 0}}, "New friend collected!", 30,
            kit::Above(&character), kit::kText);
  for (int b = 0; b < sorting::kBandCount; ++b) {
    Object& slot = kit::Node(s, core::indexed("AnimalCollect", b), &character, {0, -1.7f, 0});
    // The slot node stays on and only its figure, child 0, is hidden. Code that wants to show a
    // friend has to switch on that child, not the node.
    kit::Shape(s, "Figure", &slot, {{0, -1.7f, 0}, 1.1f, 1.1f}, VisualKind::Picture, kFigure,
               kCompleteLayer + 2, std::string("character_") + kBandNames[b])
        .set_active(false);
    m.AnimalCollect[b] = &slot;
  }
  character.set_active(false);
  m.CharacterPanel = &character;

  // The sorting screen's character list; its marks (child 0) are ticked from the stored keys.
  m.AnimalCollectGame =
      menus::AddCharacterMarks(s, &panel, d.character_scroll, {0, -3.7f, 0}).AnimalCollectGame;

  m.ContinueBtn = &button_on(s, "ContinueBtn", &panel, {0, -5.3f, 0}, 3.4f, 1.0f, "Continue", m,
                             "TabToContinue");
  // Hidden separately from the panel, so opening the panel does not yet offer the way on; the
  // button has to be switched on in its own right.
  m.ContinueBtn->set_active(false);
  panel.set_active(false);
}

void build_leave_and_break_panels(Scene& s, sorting::SortingManager& m, const SortingData& d) {
  m.WarningPanel = &kit::LeaveQuestion(s, m,
                                       {.title = "Question",
                                        .stay = "NoBackHome",
                                        .leave = "BackHome",
                                        .question = "Leave this level?",
                                        .layer = kWarningLayer});
  // A board with no move left says so and offers the level again, on a band in the gap between
  // the two rows: the board it speaks of stays in sight, and it dims nothing, so a slot can
  // still be bought or a video watched instead.
  Object& dead = kit::Panel(s, "DeadBoardPanel", nullptr, {{0, kFeedbackY, 0}, 8.6f, 1.45f},
                            kit::kPanel, kWarningLayer);
  kit::Text(s, "Text", &dead, {{-2.05f, kFeedbackY, 0}}, "No moves left", 32, kit::Above(&dead),
            kit::kText);
  button_on(s, "RestartBtn", &dead, {2.35f, kFeedbackY, 0}, 3.4f, 0.95f, "Restart free", m,
            "RestartLevel");
  dead.set_active(false);
  m.DeadBoardPanel = &dead;

  Object& loading = kit::Panel(s, "LoadingPanel", nullptr, {{0, 0, 0}, 9.0f, 16.0f},
                               Colour{10, 12, 30, 255}, kLoadingLayer);
  kit::Text(s, "Title", &loading, {{0, 0, 0}}, "Loading...", 40, kit::Above(&loading), kit::kText);
  loading.add<menus::LoadingScript>().scenename = d.loading_scene;
  loading.add<placements::Show_Admob_InterstitialAd>();  // leaving the mode: a full-screen ad
  loading.set_active(false);
  m.LoadingPanel = &loading;

  // The gameplay ad break: its countdown runs while the panel is shown and closes it.
  m.InsterstitialadsBreak =
      &kit::AdBreak<placements::InterstitialSorting>(s, {.panel = "InsterstitialadsBreak",
                                                         .title = "Title",
                                                         .layer = kAdBreakLayer,
                                                         .colour = Colour{10, 12, 30, 240},
                                                         .bar = kBar})
           .object();
}

void build_offers(Scene& s, sorting::SortingManager& m) {
  m.GoalOffers[0] = &offer_button(s, "SkipLevelBtn", nullptr, {-2.4f, kOfferY, 0}, 3.4f, 0.6f,
                                  "Skip level", kOfferSkipLevel, &m.FullScreenPanels)
                         .object();
  m.GoalOffers[1] = &offer_button(s, "ProCapBtn", nullptr, {2.4f, kOfferY, 0}, 3.4f, 0.6f,
                                  "New cap", kOfferProCap, &m.FullScreenPanels)
                         .object();
}

}  // namespace

engine::Loaded<engine::SceneBuilder> make_sorting_scene(const std::filesystem::path& data_dir) {
  auto loaded = load_data(data_dir);
  if (!loaded) return loaded.error();
  auto data = std::make_shared<const SortingData>(std::move(*loaded));
  return engine::SceneBuilder([data](engine::Scene& s) {
    const SortingData& d = *data;
    add_common(s);
    add_reward_system(s, kFeedbackY);

    Object& bg = kit::Shape(s, "GamePlaybg", nullptr, {{0, 0, 0}, 9.0f, 16.0f}, VisualKind::Picture,
                            Colour{40, 56, 92, 255}, kBackgroundLayer, d.bgsprite[0]);
    bg.add<engine::Image>().picture = d.bgsprite[0];

    auto& m = s.create("SortingManager").add<sorting::SortingManager>();
    m.testing = d.testing;
    m.LevelIndex = d.LevelIndex;
    m.TotalMaterial = d.colours;
    m.NoofCaps = d.NoofCaps;
    m.CapDistance = d.CapDistance;
    m.UnlockPrice = d.UnlockPrice;
    m.startfiller = d.startfiller;
    m.fillerpercentage = d.fillerpercentage;
    m.targetFillAmount = d.targetFillAmount;
    m.bgsprite = d.bgsprite;
    m.CapAudioClip = d.CapAudioClip;
    m.GamePlaybg = &bg;

    build_board(s, m, d);
    build_bucket(s, m);
    build_hud(s, m, d);
    build_power_ups(s, m);
    build_offers(s, m);
    build_gifts(s, m, d);
    build_tutorials(s, m, d);
    build_feedback(s, m, d);
    build_complete_panel(s, m, d);
    build_leave_and_break_panels(s, m, d);
    // In drawing order: by layer.
    m.FullScreenPanels = {m.CompletePanel, m.WarningPanel, m.LoadingPanel, m.InsterstitialadsBreak,
                          s.find("RewardedLoadingPanel")};
  });
}

}  // namespace scenes
