// The timed cap queue on a scene of its own.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "matching/bottle_cap_game.h"

namespace {
// The two points differ, so a cap's position alone tells whether it is still waiting or has been
// placed.
constexpr engine::Vec3 kSpawn{-3, 5, 0}, kArea{2, -1, 0};

// Builds a scene with a number of queued caps and keeps plain pointers to them, which the scene's
// objects back. The scene builder and the area template both capture this, so a QueueScene must
// stay where it was constructed.
struct QueueScene {
  engine::Engine eng;
  matching::BottleCapGame* game = nullptr;
  std::vector<engine::Object*> caps;
  int areas_made = 0;

  explicit QueueScene(int queued) {
    eng.scenes().add("Queue", 0, [this, queued](engine::Scene& s) {
      auto& spawn = s.create("capSpawnPoint");
      spawn.set_position(kSpawn);
      auto& area_at = s.create("sortingAreaSpawnPoint");
      area_at.set_position(kArea);
      game = &s.create("BottleCapGame").add<matching::BottleCapGame>();
      game->capSpawnPoint = &spawn;
      game->sortingAreaSpawnPoint = &area_at;
      game->capTemplate = [](engine::Scene& sc, engine::Object* p) -> engine::Object& {
        return sc.create("QueuedCap", p);
      };
      game->sortingAreaTemplate = [this](engine::Scene& sc, engine::Object* p) -> engine::Object& {
        ++areas_made;
        return sc.create("SortingArea", p);
      };
      for (int i = 0; i < queued; ++i) {
        game->CreateNewBottleCap();
        // The pointer is taken right after creation because the queue drops a cap once it is
        // placed, and the tests still need to look at it then.
        caps.push_back(game->bottleCapQueue.back());
      }
    });
    eng.scenes().load("Queue");
    eng.step();  // the switch
  }
  // Counts the areas that exist now, whereas areas_made counts every one ever created; comparing
  // the two shows that old areas are removed.
  int areas() {
    int n = 0;
    eng.for_each_object([&](engine::Object& o) { n += o.name() == "SortingArea"; });
    return n;
  }
};
}  // namespace

// The checks fall on both sides of each cycle: cap 1 still waits at 1.9 s and is placed by 2.05 s,
// and cap 2 is placed by 4.05 s. Three cycles make three areas, of which one is left.
TEST(CapQueue, ThreeQueuedCapsArePlacedAtZeroTwoAndFourSecondsOldestFirst) {
  QueueScene q(3);
  ASSERT_EQ(q.caps.size(), 3u);
  for (auto* c : q.caps) EXPECT_EQ(c->position(), kSpawn);
  q.eng.step();  // the first frame starts the cycle
  EXPECT_EQ(q.caps[0]->position(), kArea);
  EXPECT_EQ(q.caps[1]->position(), kSpawn);
  q.eng.run_for(1.9);
  EXPECT_EQ(q.caps[1]->position(), kSpawn);
  q.eng.run_for(0.15);
  EXPECT_EQ(q.caps[1]->position(), kArea);
  EXPECT_EQ(q.caps[2]->position(), kSpawn);
  q.eng.run_for(2.0);
  EXPECT_EQ(q.caps[2]->position(), kArea);
  EXPECT_TRUE(q.game->bottleCapQueue.empty());
  EXPECT_EQ(q.areas_made, 3);
  EXPECT_EQ(q.areas(), 1) << "each cycle replaces the area";
}

// Cycles at 0, 2 and 4 seconds fit into 4.1 seconds, so three areas are made even though there is
// no cap to place.
TEST(CapQueue, AnEmptyQueueOnlyReplacesTheArea) {
  QueueScene q(0);
  q.eng.run_for(4.1);
  EXPECT_EQ(q.areas_made, 3);
  EXPECT_EQ(q.areas(), 1);
}

TEST(CapQueue, ACapRemovedWhileQueuedLeavesTheQueue) {
  QueueScene q(2);
  q.caps[1]->destroy();
  q.eng.step();
  EXPECT_EQ(q.game->bottleCapQueue.size(), 0u);  // cap 0 placed, cap 1 gone
  q.eng.run_for(2.1);                            // a cycle with nothing to place
  EXPECT_EQ(q.areas(), 1);
}
