#pragma once
// `BottleCapGame`: a stand-alone timed cap queue. Every `shuffleInterval` seconds it replaces
// its sorting area with a fresh one and moves the oldest queued cap onto it.
#include <deque>

#include "engine/component.h"
#include "engine/scene.h"

namespace matching {

class BottleCapGame : public engine::Component {
 public:
  BottleCapGame();
  std::string_view type_name() const override { return "BottleCapGame"; }

  engine::Prefab capTemplate;          // a queued cap
  engine::Prefab sortingAreaTemplate;  // a sorting area
  engine::Object* capSpawnPoint = nullptr;
  engine::Object* sortingAreaSpawnPoint = nullptr;
  float shuffleInterval = 2.0f;
  std::deque<engine::Object*> bottleCapQueue;
  engine::Object* currentSortingArea = nullptr;

  void start() override { start_sequence(ShuffleCaps()); }
  void on_destroy() override;

  engine::Sequence ShuffleCaps();
  void SpawnSortingArea();
  void PlaceCapInSortingArea(engine::Object& cap);
  void AddCapToQueue(engine::Object& cap);
  void CreateNewBottleCap();

  // A queued cap removed by someone else leaves the queue (called by its link).
  void Forget(engine::Object& o);
};

}  // namespace matching
