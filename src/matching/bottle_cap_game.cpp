/*
 * A coroutine replaces the sorting area each round, moves the front cap onto it and waits. The
 * scene owns the caps and areas, and this component keeps raw pointers to them, so a link
 * component on each object reports its destruction and the pointer is dropped. When the game
 * itself lets go of an object, it clears the link's `game` first, which silences that report.
 */
#include "matching/bottle_cap_game.h"

#include <algorithm>

#include "engine/object.h"

namespace matching {

namespace {
// Rides on every queued cap and on the current sorting area, so that an object removed by
// someone else never stays behind as a dangling reference.
class QueueLink : public engine::Component {
 public:
  std::string_view type_name() const override { return "QueueLink"; }
  BottleCapGame* game = nullptr;
  void on_destroy() override {
    if (game) game->Forget(object());
  }
};

void link(engine::Object& o, BottleCapGame* game) {
  // Reuses an existing link, so linking an object again only updates its `game`.
  auto* l = o.get<QueueLink>();
  if (!l) l = &o.add<QueueLink>();
  l->game = game;
}
}  // namespace

BottleCapGame::BottleCapGame() {
  expose("CreateNewBottleCap", [this] { CreateNewBottleCap(); });
  expose("SpawnSortingArea", [this] { SpawnSortingArea(); });
}

void BottleCapGame::on_destroy() {
  // The links must not call back into a component that is going away.
  for (auto* o : bottleCapQueue)
    if (auto* l = o->get<QueueLink>()) l->game = nullptr;
  if (currentSortingArea)
    if (auto* l = currentSortingArea->get<QueueLink>()) l->game = nullptr;
  bottleCapQueue.clear();
  currentSortingArea = nullptr;
}

void BottleCapGame::Forget(engine::Object& o) {
  // Removes every occurrence, so a cap queued twice leaves no pointer behind.
  std::erase(bottleCapQueue, &o);
  if (currentSortingArea == &o) currentSortingArea = nullptr;
}

engine::Sequence BottleCapGame::ShuffleCaps() {
  for (;;) {
    SpawnSortingArea();
    // With an empty queue the round still replaces the area, then waits.
    if (!bottleCapQueue.empty()) {
      engine::Object* cap = bottleCapQueue.front();
      bottleCapQueue.pop_front();
      if (auto* l = cap->get<QueueLink>()) l->game = nullptr;
      PlaceCapInSortingArea(*cap);
    }
    // The interval is read anew each round, so a change applies from the next wait.
    co_await engine::wait_seconds(shuffleInterval);
  }
}

void BottleCapGame::SpawnSortingArea() {
  if (currentSortingArea) {
    if (auto* l = currentSortingArea->get<QueueLink>()) l->game = nullptr;
    currentSortingArea->destroy();
    currentSortingArea = nullptr;
  }
  if (!sortingAreaTemplate) return;
  engine::Object& area = object().scene().instantiate(sortingAreaTemplate);
  if (sortingAreaSpawnPoint) area.set_position(sortingAreaSpawnPoint->position());
  // Discards any rotation the template gave the area.
  area.rotation = {};
  link(area, this);
  currentSortingArea = &area;
}

void BottleCapGame::PlaceCapInSortingArea(engine::Object& cap) {
  if (currentSortingArea) cap.set_position(currentSortingArea->position());
}

void BottleCapGame::AddCapToQueue(engine::Object& cap) {
  link(cap, this);
  bottleCapQueue.push_back(&cap);
}

void BottleCapGame::CreateNewBottleCap() {
  if (!capTemplate) return;
  engine::Object& cap = object().scene().instantiate(capTemplate);
  if (capSpawnPoint) cap.set_position(capSpawnPoint->position());
  cap.rotation = {};
  AddCapToQueue(cap);
}

}  // namespace matching
