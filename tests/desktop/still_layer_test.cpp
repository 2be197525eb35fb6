// The still part of a picture (what lies under a scrolling list or a flying cap) is drawn once
// into a layer and copied while the rest moves: a picture made that way must be the picture drawn
// afresh, pixel for pixel, and the layer must never show what stood there before.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "board/solver.h"
#include "desktop/desktop_rig.h"
#include "desktop/scene_tour.h"
#include "engine/widgets.h"
#include "sorting/sorting_manager.h"

namespace {

engine::Scrollbar& level_bar(TestGame& g) {
  return *g.obj("ModeScreen/LevelSelection/scroll").get<engine::Scrollbar>();
}

// `count` wheel notches of `step` each, one picture after each.
std::vector<std::function<void(TestGame&)>> notches(int count, float step) {
  return std::vector<std::function<void(TestGame&)>>(count, [step](TestGame& g) {
    auto& bar = level_bar(g);
    bar.set_value(bar.value() + step);
  });
}

void keys(TestGame& g, std::initializer_list<std::pair<const char*, int>> kv) {
  for (auto [k, v] : kv) g.eng.store().set(k, v);
}

// The first move the board allows, tapped: its run lifts and flies to its slot.
void fly_a_run(TestGame& g) {
  board::Stacks stacks;
  for (auto& r : sorting::SortingManager::ins->report_slots()) stacks.push_back(r.caps);
  auto moves = board::legal_moves(stacks);
  ASSERT_FALSE(moves.empty()) << "the board has no move";
  g.tap("Slot[" + std::to_string(moves.front().from) + "]");
  g.tap("Slot[" + std::to_string(moves.front().to) + "]");
}

TEST(DesktopStillLayer, APictureDrawnOverTheLayerIsThePictureDrawnAfresh) {
  const TourStart level_list{"level list", "0_MainMenu",
                             [](TestGame& g) {
                               keys(g, {{"SortingLevelLock", 9}});
                             },
                             [](TestGame& g) {
                               g.press("PlayBtn");
                               g.press("Mission");
                             }};
  const TourStart sorting{"sorting level 20", "3_CapsGamePlaySorting", [](TestGame& g) {
                            keys(g, {{"SortingLevelIndex", 19}});
                          }};
  const TourStart busy_board{"sorting level 28, six slots open", "3_CapsGamePlaySorting",
                             [](TestGame& g) {
                               keys(g, {{"SortingLevelIndex", 27}});
                               for (int s = 0; s <= 5; ++s)
                                 g.eng.store().set("SlotSortingIndex" + std::to_string(s), 1);
                             }};
  using Change = std::function<void(TestGame&)>;
  const struct {
    const char* what;
    const TourStart& start;
    std::vector<Change> changes;  // one picture after each
    bool layer_used;              // a picture after the first copies the layer
    int list_layers = -1;         // at most this many times the list's layer is drawn whole
  } cases[] = {
      {"the level list scrolled by turns",
       level_list,
       {[](TestGame& g) { level_bar(g).set_value(0.3f); },
        [](TestGame& g) { level_bar(g).set_value(0.7f); }},
       true},
      // Rows come into the window and leave it between pictures: the list's layer is kept while
      // they show nothing of what it holds.
      {"the level list scrolled a notch at a time, down then up", level_list,
       [] {
         auto down = notches(14, 0.025f), up = notches(9, -0.04f);
         down.insert(down.end(), up.begin(), up.end());
         return down;
       }(),
       true},
      // Rows leave the window and come back; the layer keeps them or wipes them and draws them
      // again as they come, never all of it.
      {"the level list spun end to end and back, twice", level_list,
       [] {
         std::vector<Change> spin;
         for (int turn = 0; turn < 2; ++turn)
           for (float step : {0.08f, -0.08f})
             for (const Change& notch : notches(14, step)) spin.push_back(notch);
         return spin;
       }(),
       true, 1},
      // A tile looks other than it was drawn into the layer: it is drawn again there.
      {"a tile greyed out and back while the list stands scrolled", level_list,
       [] {
         auto tile = [](TestGame& g) -> engine::Button& {
           return *g.obj("ModeScreen/LevelSelection/ListWindow/LevelList/Levels[9]")
                       .get<engine::Button>();
         };
         std::vector<Change> changes = notches(3, 0.08f);
         changes.push_back([tile](TestGame& g) { tile(g).interactable = false; });
         for (const Change& notch : notches(2, 0.08f)) changes.push_back(notch);
         changes.push_back([tile](TestGame& g) { tile(g).interactable = true; });
         for (const Change& notch : notches(2, -0.08f)) changes.push_back(notch);
         return changes;
       }(),
       true, 1},
      {"the list scrolled, then the screen closed under the layer",
       level_list,
       {[](TestGame& g) { level_bar(g).set_value(0.5f); },
        [](TestGame& g) { g.press("LevelBack"); }},
       true},
      {"a run lifted and flying over the board",
       sorting,
       {[](TestGame& g) { g.tap("Slot[0]"); }, [](TestGame& g) { g.eng.run_for(0.05); },
        [](TestGame& g) { g.tap("Slot[1]"); }, [](TestGame& g) { g.eng.run_for(0.1); }},
       true},
      // A picture every frame while runs fly over the board and land, passing over and under
      // caps: what stands still from the layer, what moves and what it passes under drawn
      // again.
      {"runs flown across a full board, a picture each frame", busy_board,
       [] {
         std::vector<Change> frames(90, [](TestGame&) {});
         for (std::size_t i = 0; i < frames.size(); i += 30) frames[i] = fly_a_run;
         return frames;
       }(),
       true},
      {"nothing changed", sorting, {[](TestGame&) {}, [](TestGame&) {}}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto layered = open_start(c.start);
    layered->render();
    std::size_t copied = 0;
    for (const auto& change : c.changes) {
      change(layered->game);
      layered->game.eng.step(engine::kFixedStep);
      layered->render();
      copied += layered->screen->view().items_from_layer();
    }
    if (c.layer_used) {
      EXPECT_GT(copied, 0u) << "no picture came from the layer";
    }
    if (c.list_layers >= 0) {
      EXPECT_LE(layered->screen->view().list_layers_drawn(),
                static_cast<std::size_t>(c.list_layers));
    }

    // The same game drawn through the same pictures, each drawn whole.
    auto whole = open_start(c.start);
    whole->screen->view().use_layers(false);
    whole->render();
    for (const auto& change : c.changes) {
      change(whole->game);
      whole->game.eng.step(engine::kFixedStep);
      whole->render();
      EXPECT_EQ(whole->screen->view().items_from_layer(), 0u);
    }

    int differ = 0, first_x = -1, first_y = -1;
    for (int y = 0; y < 960; ++y)
      for (int x = 0; x < 540; ++x)
        if (!(layered->at_pixel(x, y) == whole->at_pixel(x, y)) && differ++ == 0) {
          first_x = x;
          first_y = y;
        }
    EXPECT_EQ(differ, 0) << "first at " << first_x << "," << first_y;
  }
}

}  // namespace
