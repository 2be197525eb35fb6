#pragma once
// The controller of the sorting screen (the 30 mission levels). One instance per screen,
// reachable through `ins`. Its operations are split by behaviour:
//
//   board.cpp            colour list, slot fillers, tap-target switches, the board report
//   levels.cpp           activation, set-up, level start actions and the level builders
//   tap_and_move.cpp     lifting, putting back, choosing a target, the caps' flight
//   move_completion.cpp  the move sequence: removal, reward, goal check
//   slot_unlock.cpp      buying closed slots
//   slot_looks.cpp       owned slots without covers, padlocks that name their level
//   power_ups.cpp        bomb, dino, panda and penguin
//   level_progress.cpp   completion panel, band progress, characters, continue, skip, leave
//   level_skip.cpp       what a skipped level grants
//   gifts.cpp            the gifts that add a colour before their level's board
//   dead_board.cpp       a board with no move left said at once, and the free restart
//
// Scene objects are wired by the scene builder into the fields below, each object named after
// its field ("CompletePanel", "SlotLayout[4]").
#include <array>
#include <string>
#include <vector>

#include "ads/mediation_ref.h"
#include "board/board_model.h"
#include "engine/board_report.h"
#include "engine/component.h"
#include "engine/full_screen_panels.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/sequence.h"
#include "play/board_play.h"
#include "play/colour_table.h"

namespace sorting {

struct LevelRow;
class SortingGridHolder;

inline constexpr int kSlotCount = 11;
inline constexpr int kPowerUpCount = 4;  // 0 bomb, 1 dino, 2 panda, 3 penguin
inline constexpr int kBandCount = 6;
inline constexpr int kTutorialSteps = 13;
inline constexpr int kGiftCount = 4;

class SortingManager : public engine::Component,
                       public engine::Published<SortingManager>,
                       public engine::BoardReporter,
                       private play::Host {
 public:
  SortingManager();
  std::string_view type_name() const override { return "SortingManager"; }
  using engine::Component::on_tap;  // the play path's on_tap(result) below does not hide it

  // --- Class-wide flags: they belong to the process and survive scene loads. ---
  static inline bool boolFiller = false;
  static inline bool boolbombclick = false, booldinoclick = false, boolpandaclick = false,
                     boolpenguinclick = false;
  // All of them back to their process-start values (for tests).
  static void ResetStaticFlags();

  // --- The board's state, read out of the model ---
  int selectedgrid() const { return play_.selected(); }  // -1: nothing lifted
  int Capmoveindex() const { return play_.target(); }    // target of the move in flight
  int LiftedCount() const { return play_.lifted(); }     // caps of the lifted run
  bool slotbool(int k) const { return k >= 1 && LiftedCount() == k; }
  bool movecap() const { return play_.flying(); }  // the lifted caps fly to their target
  // The one play path, holding this screen's board.
  play::BoardPlay& Play() { return play_; }
  const play::BoardPlay& Play() const { return play_; }

  // --- Scene data ---
  board::ColourTable TotalMaterial{std::vector<board::CapColourEntry>{}};
  std::vector<int> CapMaterial;  // the colour list: entries are TotalMaterial indices
  int materialpref = 0;
  int NoofCaps = 4;
  std::array<engine::Vec3, kSlotCount> StartPos_G{};  // StartPos_G0 ... StartPos_G10
  engine::Vec3 CapDistance{0, 0.8f, 0};
  std::vector<int> UnlockPrice;
  std::vector<float> startfiller;
  std::vector<int> fillerpercentage;
  std::vector<float> targetFillAmount;
  std::vector<std::string> bgsprite;
  std::vector<std::string> CapAudioClip;
  bool testing = false;

  // --- Board state ---
  int LevelIndex = 0;
  int bombnumber = 0, dinonumber = 0, Penguinnumber = 0;
  bool board_built = false;      // this screen's level board is up
  bool level_completed = false;  // this screen's level has opened its completion panel
  bool completion_paid = false;  // this screen's level is won and paid (the panel may follow)
  float currentFillAmount = 1;
  float fillSpeed = 10;
  ads::MediationRef mediation;  // the ad facade, looked up once; may be absent

  // --- Scene objects ---
  std::array<engine::Object*, kSlotCount> Slot{}, SlotLayout{}, SlotUpPos{}, SlotBombPos{},
      AnimalPos{}, CapBucketSeries{};
  std::array<SortingGridHolder*, kSlotCount> holders{};  // the tap target of each slot
  engine::Object* GridObject = nullptr;
  engine::Object* CapBucket = nullptr;
  engine::Object* GamePlaybg = nullptr;
  std::vector<engine::Object*> GridUnlockText;
  engine::Object *LevelUpPanel = nullptr, *LevelUpText = nullptr, *LevelText = nullptr;
  std::array<engine::Object*, kTutorialSteps> TutorialArrow{}, TutorialImage{};
  // A tutorial pointer over a slot stands this far above the slot's top cap, in its middle.
  static constexpr float kPointerOverSlot = 0.8f;
  std::array<engine::Object*, kGiftCount> CapGiftList{};
  std::array<engine::Object*, kPowerUpCount> AnimalBtn{}, AnimalWatchBtn{}, AnimalWatchModel{},
      BombModel{}, AnimalNoText{};
  engine::Object *AnimalBtnHub = nullptr, *AnimalWatchBtnHub = nullptr, *EnvAnimalModeHub = nullptr;
  engine::Object *Click = nullptr, *source = nullptr;
  std::array<engine::Object*, 2> GoalOffers{};  // Skip level and New cap: a level not yet won
  engine::Object* DeadBoardPanel = nullptr;     // no move left: says so, offers the restart
  std::array<engine::Object*, 4> Emoji{};
  engine::Object *WrongCap = nullptr, *Nice = nullptr, *CoinReward = nullptr, *Combo = nullptr,
                 *ComboText = nullptr, *notcash = nullptr;
  engine::Object *MatchCoinParticle = nullptr, *LevelCompleteParticle = nullptr,
                 *DinoParticle = nullptr, *BombParticle = nullptr, *ItemBronkenParticle = nullptr,
                 *Level7GiftParticle = nullptr, *GiftCircleParticle = nullptr;
  engine::Object *CoinText = nullptr, *CoinTextComp = nullptr, *DimondText = nullptr,
                 *DiamondTextComp = nullptr;
  engine::Object *CompletePanel = nullptr, *AnimalFillText = nullptr, *CountingSound = nullptr,
                 *ContinueBtn = nullptr, *CharacterPanel = nullptr,
                 *InsterstitialadsBreak = nullptr, *WarningPanel = nullptr, *LoadingPanel = nullptr;
  std::array<engine::Object*, kBandCount> AnimalsUI{}, AnimalCollect{}, AnimalCollectGame{};
  // Every panel that covers the whole screen (the scene's own and the rewarded loading panel),
  // in the order they are drawn, the topmost last.
  engine::FullScreenPanels FullScreenPanels;
  // Whether a full-screen panel is up that `o` is not part of (any panel for null): nothing
  // under one takes a tap or a press.
  bool Covered(const engine::Object* o = nullptr) const { return FullScreenPanels.covers(o); }

  // --- Lifecycle ---
  void awake() override;
  void on_enable() override;
  void start() override;
  void update(float dt) override;
  void on_disable() override;

  // --- Board (board.cpp) ---
  void MaterialAssign();
  void SlotFiller(int s);  // Slot0 ... Slot10
  void GridFill();
  void slotcheck();
  void slotcheckfalse();
  void slotlayoutcheck();
  void GridLayoutUnlock();
  void LevelCall(int caseno);
  void Scoring();
  // The coin flash tells what a step paid, and shows nothing for a step that paid no coins.
  void FlashPaid(int coins);
  std::vector<engine::SlotReport> report_slots() const override;
  int report_selected() const override { return selectedgrid(); }
  bool SlotOpen(int s) const;
  int CapCount(int s) const;
  int CapColourAt(int s, int k) const;  // TotalMaterial index, -1 when none
  // The board as the rules see it: every slot's caps and open state, and what is lifted.
  const board::Board& Model() const { return play_.board(); }
  bool SameColour(int a, int b) const { return TotalMaterial.same(a, b); }

  // --- Levels (levels.cpp) ---
  void LevelManager();
  void Level(int level);  // Level0 ... Level29

  // --- Tap and move (tap_and_move.cpp) ---
  void OnCLickBottle(int Firstindex);
  void firsttutorial();
  void firsttutorial1();
  engine::Sequence MoveDone(int FirstIndex, int Selectedidex);

  // --- Slot unlocking (slot_unlock.cpp) ---
  // Steps 2 to 4 of an unlock button's tap, `coin` being the balance it read.
  void UnlockSlot(int number, int coin);
  // The coins slot `number` asks to be held; 0 for a slot that is not sold.
  int PriceToOpen(int number) const;
  // The coins a tap on slot `number`'s padlock takes; 0 for a slot that is not sold.
  int PriceCharged(int number) const;
  // The tutorial coins a sale of slot `number` pays on this level; 0 elsewhere.
  int SaleGrant(int number) const;
  // Owning slot `number`, bought or granted: its key and the colour its tutorial brings.
  void GrantSlot(int number);
  void ShowOwnedSlots();
  void LabelLocks();

  // --- Power-ups (power_ups.cpp) ---
  void UsePowerUp(int h);  // Level9Bomb, DinoBomb, PandaBomb, PenguinBomb
  void ArmPowerUp(int h);  // waits for a slot: markers shown, slot taps off
  // The choose-a-slot pointer over the slot the hint would clear (gone when none has caps).
  void PointAtSlotToClear();
  void SlotSelect(int h, int number);
  void ClearPowerUpTarget(int h);  // bombdestroy, Dinodestroy, PandaDestroy, PenguinDestroy
  void WatchGive(int h);           // BombWatchGive ... PenguinWatchGive
  void FigureAnimation(int h);     // BombAnimation ... PenguinAnimation
  // The watch button of a figure: with a use paid by its video, arms the power-up on the
  // board as it stands; without one, plays the figure.
  void WatchedPowerUp(int h);
  static bool& ArmedFlag(int h);

  // --- Level progress and rewards (level_progress.cpp) ---
  void CompletePanelOn();
  void PayCompletion();
  void HideGoalOffers();
  void AwardBand(int band);
  void AwardSkippedBand(int level);
  void animalbool();
  void fillerupdaterun(float dt);
  void AnimalFill();
  void starParticleOn();
  void TabToContinue();
  void SkipLevel();
  // Opens the level after the one just finished or skipped, never one further.
  void OpenNextLevel();
  // What level `level` teaches, granted without its action: the slot it sells, the colour its
  // gift or its goal adds.
  void GrantSkippedLevel(int level);
  // Every tutorial slot of a level before this one, owned.
  void GrantPassedTutorials();
  void WarningPanelOn();
  void NoBackHome();
  void BackHome();

  // --- A board without a move (dead_board.cpp) ---
  // No move left, the goal unmet and no power-up to use or armed.
  bool BoardDead() const;
  void CheckDeadBoard();
  // The level again from its start, for free.
  void RestartLevel();

  // --- Gifts (gifts.cpp) ---
  void LevelGiftBox(int giftno);
  void OpenGift(int gift);  // Level7GiftBox, Level12GiftBox, Level18CapUnlock, Level24CapUnlock
  engine::Sequence GiftSequence(int gift);  // opengift, open12gift, CapGift18, CapGift24
  engine::Sequence CapGift6();
  void GiftColourStep(int gift);

 private:
  void expose_board();
  void expose_levels();
  void expose_tap_and_move();
  void expose_power_ups();
  void expose_progress();
  void expose_gifts();

  void FillSlot(int s, const std::array<int, 4>* fixed, int layout_children_to);
  int ServeColour(int list_entry) const;
  int RandomColour();
  void ShowTutorial(int n);
  void HideTutorial(int n);
  void ClearBoardFlagsOnBuild();
  // What the play path asks of this mode.
  engine::Object* slot_object(int i) const override;
  engine::Vec3 cap_start(int i) const override;
  float cap_spacing() const override { return CapDistance.y; }
  const board::ColourTable& colour_table() const override { return TotalMaterial; }
  engine::Object* collected_row(int i) const override;
  engine::Object* effect_anchor(int i) const override;
  play::PlayScene play_scene() const override;
  bool takes_tap(int i) const override;
  void raise_cap(engine::Object& cap, int i, int m) override;
  void on_tap(const board::TapResult& r) override;
  void pay(const board::Match& m) override;
  void log(const std::string& line) override;
  void FillerFrame(float dt);
  void ReachGoal();
  void GoalColourStep(int level);
  void ShowAdBreak();
  void LogEvent(const std::string& name);
  int Key(std::string_view k) const;
  void SetKey(std::string_view k, int v);

  play::BoardPlay play_;
};

// The operation names of numbered families, shared by the exposures and the scene's buttons.
std::string LevelOpName(int level);

}  // namespace sorting
