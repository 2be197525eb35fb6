#pragma once
// `Manager`: the matching mode's controller (scene "2_CapsGamePlayOpen"). One instance per
// screen, reachable through `Manager::ins`. Its behaviour is split by file:
//
//   manager.cpp             lifecycle, exposed operations, board report, leaving the mode
//   board_and_colours.cpp   colour list, slot fillers, refills
//   tap_and_move.cpp        lifting, moving, matching, score labels, ad-break cover
//   deals.cpp               the deal stock and its reshuffle
//   gifts_and_new_caps.cpp  the progress bar's gift points and the new cap
//   power_ups.cpp           bomb, dino, panda, penguin
//   slot_unlock.cpp         buying slots open and the unlock prompts
#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "ads/mediation_handler.h"
#include "board/board_model.h"
#include "engine/audio.h"
#include "engine/board_report.h"
#include "engine/component.h"
#include "engine/full_screen_panels.h"
#include "engine/object.h"
#include "engine/widgets.h"
#include "matching/matching_data.h"
#include "play/board_play.h"
#include "play/colour_table.h"

namespace matching {

class MatchingSlotHolder;

class Manager : public engine::Component,
                public engine::Published<Manager>,
                public engine::BoardReporter,
                private play::Host {
 public:
  using Obj = engine::Object*;
  template <std::size_t N>
  using Objs = std::array<engine::Object*, N>;

  Manager();
  std::string_view type_name() const override { return "Manager"; }

  // --- Process-wide state: lives as long as the process -------------------------------------
  static inline bool matchingadsbool = false;  // the open ad break was opened by "AdBreak"
  // Back to process start (tests begin each case fresh).
  static void ResetStatics();

  // --- Board and colours ----------------------------------------------------------------------
  std::array<MatchingSlotHolder*, kSlots> Slot{};
  Objs<kSlots> SlotLayout{};  // children 0, 1, 2 are lock covers 1, 2, 3 (3 on slots 4..10)
  Objs<kSlots> SlotUpPos{};
  Objs<kSlots> SlotBombPos{};
  std::array<engine::Vec3, kSlots> StartPos_G{};  // entry i is StartPos_G(i + 1)
  engine::Vec3 CapDistance;
  int NoofCaps = 4;
  float EmptyTargetRise = 0;
  std::shared_ptr<const board::ColourTable> TotalMaterial;
  std::vector<int> CapMaterial;  // colours in play, as table indices; may repeat
  int materialpref = 0;
  Obj GridObject = nullptr;
  std::vector<engine::Label*> GridUnlockText;
  std::vector<int> UnlockPrice;
  std::vector<std::string> CapSprite;
  engine::Image* NextCap = nullptr;
  bool testing = false;
  int modeno = 0;
  ads::MediationHandler* mediation = nullptr;
  Obj WarningPanel = nullptr;
  Obj LoadingPanel = nullptr;
  // Every panel that covers the whole screen (the scene's own and the rewarded loading panel),
  // in the order they are drawn, the topmost last.
  engine::FullScreenPanels FullScreenPanels;

  void MaterialAssign();
  // Fillers Grid1..Grid11: thin entry points over FillSlot(n - 1).
  void Grid1() { FillSlot(0); }
  void Grid2() { FillSlot(1); }
  void Grid3() { FillSlot(2); }
  void Grid4() { FillSlot(3); }
  void Grid5() { FillSlot(4); }
  void Grid6() { FillSlot(5); }
  void Grid7() { FillSlot(6); }
  void Grid8() { FillSlot(7); }
  void Grid9() { FillSlot(8); }
  void Grid10() { FillSlot(9); }
  void Grid11() { FillSlot(10); }
  void FillSlot(int slot);
  // Creates `colours` (top first) below the slot's caps and opens the slot to taps.
  void FillWith(int slot, std::span<const int> colours);
  int DrawColour();  // one colour of the list in play
  void DealBoard();
  // The colour collected last (-1 before the colour count is known): every fresh board shows it.
  int NewestColour() const;
  void GridCheckUnlock();
  void GridFill();
  void GridCheck();
  void RefreshGrid();
  void GridLayoutUnlock();
  void RemoveM();
  void WarningPanelOn();
  void NoBackHome();
  void BackHome();

  // --- Tap, move and match --------------------------------------------------------------------
  engine::AudioSource* Click = nullptr;
  Objs<4> Emoji{};
  Obj WrongCap = nullptr;
  Obj Nice = nullptr;
  Obj CoinReward = nullptr;
  Obj Combo = nullptr;
  engine::Label* ComboText = nullptr;
  Obj CapBucket = nullptr;         // carries the animation "Bucket"
  Objs<kSlots> CapBucketSeries{};  // children 0..3: the row's cap pictures
  Obj MatchCoinParticle = nullptr;
  engine::ProgressBar* NewCoinBar = nullptr;
  std::vector<float> MatchPoints;
  engine::Label *CoinText = nullptr, *CoinGiftText = nullptr, *DimondText = nullptr,
                *DimondGiftText = nullptr, *MatchText = nullptr, *DealStockText = nullptr;
  std::array<engine::Label*, kPowerUps> AnimalText{};
  float current = 0, tempscore = 0;

  void OnCLickBottle(int Firstindex);
  engine::Sequence MoveDone(int FirstIndex, int Selectedidex);
  void Scoring();
  void AdsBreakMatchingOn();
  // The full-screen panels open one at a time: one that comes while another is up waits its
  // turn, in order, and the board and the HUD show again only once the last has closed.
  using PanelOpener = void (Manager::*)();
  void OpenInTurn(PanelOpener open);
  // Called by every path that closes a panel: opens the next one waiting, or shows the board
  // when nothing covers it any more.
  void SettleBoard();
  void CoverBoard();
  void AdsBreakMatchingOff();
  void AdsRewardOff();
  // The board's state, read out of the model.
  int selectedgrid() const { return play_.selected(); }  // -1: nothing lifted
  int Capmoveindex() const { return play_.target(); }    // target of the move in flight
  int LiftedCount() const { return play_.lifted(); }     // caps of the lifted run
  bool slotbool(int k) const { return k >= 1 && LiftedCount() == k; }
  bool movecap() const { return play_.flying(); }  // lifted caps are flying
  // The board as the rules see it: every slot's caps and open state, and what is lifted.
  const board::Board& Model() const { return play_.board(); }
  // The one play path, holding this screen's board.
  play::BoardPlay& Play() { return play_; }
  const play::BoardPlay& Play() const { return play_; }
  // True while taps on slots are not taken: a move is flying, or a deal or blast is pending.
  bool BoardBusy() const;

  // --- Deals, gifts and new caps --------------------------------------------------------------
  engine::Button* DealBtn = nullptr;
  Objs<kSlots> CapShuffle{};
  Obj DealStockPanel = nullptr;
  std::vector<float> GiftPoints;
  float StartFill = 0;
  Obj GamePlaySCreen = nullptr;
  Obj GiftPanel = nullptr, GiftClosed = nullptr, GiftOpen = nullptr;
  Obj GetRewardBtn = nullptr, Get2xRewardBtn = nullptr, NoThanksBtn = nullptr, WheelPanel = nullptr;
  Obj GiftCircleParticle = nullptr, GiftMoneySplashParticle = nullptr,
      GiftMoneyFallParticle = nullptr;
  Obj UnlockCapPanel = nullptr;
  engine::Image *FreeCap = nullptr, *PremiumCap = nullptr;
  std::vector<std::string> CapPremiumSprite;
  Obj CapUnlockParticle = nullptr, NewCapParticle = nullptr;
  Obj minigift = nullptr;
  Obj EnvAnimalParent = nullptr;
  engine::AudioSource* Musicsource = nullptr;

  void Deal();
  void Reshuffle();  // the deal's shuffle effects, then a new board 1.2 s later
  void dealpress();
  void FillamountCheck();
  void GetGiftReward();
  engine::Sequence GiftReward();
  void NoThanksReward();
  void CollectNewCap();
  void CollectPremiumCap();
  // The bar is kept in the store: its fill, and whether its round's gift was answered.
  int BarRow(const std::vector<float>& table) const;  // the table row of the level; -1: none
  float StoredBarFill() const;
  void StoreBarFill();
  void AddMatchToBar();
  void StartBarRound();  // an empty bar and an unopened gift
  bool GiftDue(float fill) const;
  void MarkGiftAnswered();
  void ShowNextCap();
  void ShowCapPicture(engine::Image* image, const std::vector<std::string>& pictures, int i) const;
  void FullBarBonus();
  // The coin flash tells what a step paid, and shows nothing for a step that paid no coins.
  void FlashPaid(int coins);
  // The feedback of a move (smiley, words, coin flash, combo) goes when a panel covers the board.
  void HideFeedback();
  // Closing controls of the offer panels, for a player who declines the video.
  void CloseDealStockPanel();
  void CloseWatchVideoBombPanel();

  // --- Power-ups (h: 0 bomb, 1 dino, 2 panda, 3 penguin) --------------------------------------
  std::array<engine::Button*, kPowerUps> AnimalDestoryBtnList{};
  Objs<kPowerUps> AnimalWatchBtnList{};
  Objs<kPowerUps> EnvAnimalList{};
  Objs<kPowerUps> DestroyAnimal{};
  Objs<kPowerUps> RewardAnimalBtn{}, DealAnimalStatement{}, AnimalPic{};
  Obj WatchVideoBombPanel = nullptr;
  Obj BombParticle = nullptr;
  int bombrandom = 0, dinorandom = 0, pandarandom = 0, penguinrandom = 0;

  void BombApply() { UsePowerUp(0); }
  void DinoApply() { UsePowerUp(1); }
  void PandaApply() { UsePowerUp(2); }
  void PenguinApply() { UsePowerUp(3); }
  void bombparticle() { Blast(0); }
  void Dinoparticle() { Blast(1); }
  void Pandaparticle() { Blast(2); }
  void Penguinparticle() { Blast(3); }
  void BombWatchGive() { WatchGive(0); }
  void DinoWatchGive() { WatchGive(1); }
  void PandaWatchGive() { WatchGive(2); }
  void PenguinWatchGive() { WatchGive(3); }
  void BombDealGive() { DealGive(0); }
  void DinoDealGive() { DealGive(1); }
  void PandaDealGive() { DealGive(2); }
  void PenguinDealGive() { DealGive(3); }
  void UsePowerUp(int h);
  void Blast(int h);
  void WatchGive(int h);
  void DealGive(int h);

  // --- Slot unlocking and the unlock prompts --------------------------------------------------
  Obj notcash = nullptr;
  Obj notnext = nullptr;  // a lock tapped before the one in line
  Obj TutorialPanel = nullptr;
  Objs<kLockedSlots> TutorialArrow{}, TutorialImage{};
  Obj ItemBronkenParticle = nullptr;
  Obj AdsBreakMatching = nullptr;

  // Buys slot `number` (4..10) open; false when refused (not enough coins, already open, or
  // not the next slot in line). The not-enough-coins message is shown here.
  bool BuySlot(int number);
  void Tutorial_0_Unlock() { TutorialStep(0); }
  void Tutorial_1_Unlock() { TutorialStep(1); }
  void Tutorial_2_Unlock() { TutorialStep(2); }
  void Tutorial_3_Unlock() { TutorialStep(3); }
  void Tutorial_4_Unlock() { TutorialStep(4); }
  void Tutorial_5_Unlock() { TutorialStep(5); }
  void Tutorial_6_Unlock() { TutorialStep(6); }
  void TutorialStep(int k);

  // --- Component ------------------------------------------------------------------------------
  void awake() override;
  void on_enable() override;
  void SetUp();  // the set-up of the board, counters and bar; once, on the first activation
  void start() override;
  void update(float dt) override;
  void on_disable() override;
  void on_destroy() override;

  // --- Board report for the console and the front end -----------------------------------------
  std::vector<engine::SlotReport> report_slots() const override;
  int report_selected() const override { return selectedgrid(); }

  // Helpers shared by the behaviour files.
  int key(std::string_view k) const;
  void set_key(std::string_view k, int v);
  bool SlotOpen(int slot) const;
  engine::Object* SlotObject(int slot) const;
  void SetTapEnabled(int slot, bool on);
  static void Show(engine::Object* o, bool on);
  static bool Shown(const engine::Object* o);
  // Shows a self-hiding feedback object for its whole time, again from the start when it is
  // already up (a second wrong move within its second).
  static void Flash(engine::Object* o);
  // Whether a full-screen panel is up that `o` is not part of (any panel for null): nothing
  // under one takes input.
  bool Covered(const engine::Object* o = nullptr) const;
  void Event(const std::string& name);
  void Log(const std::string& line);

 private:
  void expose_operations();
  ads::MediationHandler* Mediation() const;  // null once the facade has gone
  bool Online() const;
  std::weak_ptr<void> mediation_life_;
  bool set_up_ = false;
  int coins_before_reward_ = 0;  // the balance as a match's reward step began
  // What the play path asks of this mode.
  engine::Object* slot_object(int i) const override { return SlotObject(i); }
  engine::Vec3 cap_start(int i) const override;
  float cap_spacing() const override { return CapDistance.y; }
  const board::ColourTable& colour_table() const override;
  engine::Object* collected_row(int i) const override;
  engine::Object* effect_anchor(int i) const override;
  play::PlayScene play_scene() const override;
  bool takes_tap(int i) const override;
  void raise_cap(engine::Object& cap, int i, int m) override;
  float empty_drop_rise() const override { return EmptyTargetRise; }
  void pay(const board::Match& m) override;
  void refill() override;
  void log(const std::string& line) override { Log(line); }
  void ShowPrice();
  void ApplyPowerUpAvailability();
  bool blast_pending() const;
  bool ad_break_runner_present() const;

  void OpenAdBreak();
  void OpenGiftPanel();
  void OpenNewCapPanel();

  play::BoardPlay play_;
  std::vector<PanelOpener> waiting_panels_;
  // Slots 0 .. prompt_holds_ - 1 are closed to taps while the buying prompt is up.
  int prompt_holds_ = 0;
};

}  // namespace matching
