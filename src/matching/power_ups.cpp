// Power-ups: bomb, dino, panda and penguin each clear one random open slot. They differ only in
// their row of the table below.
#include "core/amount.h"
#include "core/counter.h"
#include "core/keys.h"
#include "engine/engine.h"
#include "matching/manager.h"

namespace matching {

namespace k = core::keys;

namespace {
constexpr float kBlastDelay = 1.0f;   // use to blast
constexpr float kRefillDelay = 1.0f;  // blast to refill

struct PowerUp {
  std::string_view charge_key;
  std::string_view unlock_key;
  int Manager::*target;
  const char* blast;  // the exposed blast operation, run 1 s after the use
  const char* unlock_event;
  const char* charge_event;
};
const std::array<PowerUp, kPowerUps> kPowerUpTable = {{
    {k::MatchBombDestroy, k::MatchBomblock, &Manager::bombrandom, "bombparticle", "OpenBombReward_",
     "OpenBombD_"},
    {k::MatchDinoDestroy, k::MatchDinolock, &Manager::dinorandom, "Dinoparticle", "OpenDinoReward_",
     "OpenDinoD_"},
    {k::MatchPandaDestroy, k::MatchPandalock, &Manager::pandarandom, "Pandaparticle",
     "OpenPandaReward_", "OpenPandaD_"},
    {k::MatchPenguinDestroy, k::MatchPenguinlock, &Manager::penguinrandom, "Penguinparticle",
     "OpenPenguinReward_", "OpenPenguinD_"},
}};

void place_at(engine::Object* o, engine::Object* anchor) {
  if (!o || !anchor) return;
  o->set_position(anchor->position());
  o->rotation = anchor->rotation;
  o->set_active(true);
}

bool valid(int h) {
  return h >= 0 && h < kPowerUps;
}
}  // namespace

bool Manager::blast_pending() const {
  for (const auto& p : kPowerUpTable)
    if (is_invoking(p.blast)) return true;
  return false;
}

void Manager::UsePowerUp(int h) {
  if (!valid(h)) return;
  const PowerUp& p = kPowerUpTable[h];
  // A blast in the middle of a move or a reshuffle would take the flying caps' slots away.
  if (movecap() || is_invoking("dealpress") || is_invoking(p.blast) || Covered()) return;
  if (key(p.charge_key) < 1) {
    Show(WatchVideoBombPanel, true);
    for (int i = 0; i < kPowerUps; ++i) {
      Show(RewardAnimalBtn[i], false);
      Show(DealAnimalStatement[i], false);
      Show(AnimalPic[i], false);
    }
    Show(RewardAnimalBtn[h], true);
    Show(DealAnimalStatement[h], true);
    Show(AnimalPic[h], true);
    CoverBoard();
    return;
  }
  const int r = engine().random().range(0, key(k::GridLayout));
  this->*p.target = r;
  if (r >= 0 && r < kSlots) place_at(DestroyAnimal[h], SlotBombPos[r]);
  if (AnimalDestoryBtnList[h]) AnimalDestoryBtnList[h]->interactable = false;
  invoke(p.blast, kBlastDelay);
}

void Manager::Blast(int h) {
  if (!valid(h)) return;
  const PowerUp& p = kPowerUpTable[h];
  const int r = this->*p.target;
  if (SlotObject(r)) {
    // A run lifted from the slot goes with it: nothing is selected any more.
    play_.clear(r);
    place_at(BombParticle, SlotUpPos[r]);
  }
  Show(DestroyAnimal[h], false);
  core::ChangeCounter(engine().store(), p.charge_key, -1, core::Floor::Zero);
  if (AnimalText[h]) AnimalText[h]->text = core::WholeNumber(key(p.charge_key));
  if (AnimalDestoryBtnList[h]) AnimalDestoryBtnList[h]->interactable = true;
  invoke("GridFill", kRefillDelay);
}

void Manager::WatchGive(int h) {
  if (!valid(h)) return;
  const PowerUp& p = kPowerUpTable[h];
  Show(EnvAnimalList[h], true);
  Show(AnimalWatchBtnList[h], false);
  if (AnimalDestoryBtnList[h]) Show(&AnimalDestoryBtnList[h]->object(), true);
  set_key(p.unlock_key, 1);
  SettleBoard();
  set_key(p.charge_key, 1);
  if (AnimalText[h]) AnimalText[h]->text = core::WholeNumber(1);
  Event(p.unlock_event);
}

void Manager::DealGive(int h) {
  if (!valid(h)) return;
  const PowerUp& p = kPowerUpTable[h];
  core::ChangeCounter(engine().store(), p.charge_key, 1);
  if (AnimalText[h]) AnimalText[h]->text = core::WholeNumber(key(p.charge_key));
  Event(p.charge_event);
  // The offer panel has done its work once its video pays.
  if (WatchVideoBombPanel && WatchVideoBombPanel->active()) CloseWatchVideoBombPanel();
}

void Manager::CloseWatchVideoBombPanel() {
  Show(WatchVideoBombPanel, false);
  SettleBoard();
}

}  // namespace matching
