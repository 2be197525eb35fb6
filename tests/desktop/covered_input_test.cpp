// While a full-screen panel is up, nothing under it takes a click: no slot, no button of the
// board, the top row or the bottom row, in either mode. Checked at the centre of every object
// that takes input, for every full-screen panel of both play screens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/desktop_rig.h"
#include "desktop/scene_tour.h"
#include "engine/widgets.h"
#include "view/draw_list.h"

namespace {

bool descends_from(const engine::Object& o, const engine::Object& ancestor) {
  for (const engine::Object* p = &o; p; p = p->parent())
    if (p == &ancestor) return true;
  return false;
}

bool takes_input(const engine::Object& o) {
  if (auto* b = o.get<engine::Button>()) return b->interactable;
  if (auto* t = o.get<engine::TapTarget>()) return t->enabled;
  return false;
}

struct Cover {
  const char* scene;
  const char* panel;
  // Shown first, under the panel: panels drawn below it, and controls a level shows later.
  std::vector<const char*> beneath{};
};

// Everything a player can reach on each play screen: unlocked power-ups, bought slots, coins.
void rich_player(TestGame& g) {
  for (const char* k : {"MatchBomblock", "MatchDinolock", "MatchPandalock", "MatchPenguinlock",
                        "SlotIndex5", "SlotIndex6"})
    g.store.set(k, 1);
  g.store.set("GridLayout", 5);
  g.store.set("Coin", 900000);
  g.store.set("SortingLevelIndex", 8);
}

TEST(CoveredInput, NothingUnderAFullScreenPanelTakesAClick) {
  const Cover covers[] = {
      {"2_CapsGamePlayOpen", "WarningPanel"},
      {"2_CapsGamePlayOpen", "LoadingPanel"},
      {"2_CapsGamePlayOpen", "AdsBreakMatching"},
      {"2_CapsGamePlayOpen", "GiftPanel"},
      {"2_CapsGamePlayOpen", "UnlockCapPanel"},
      {"2_CapsGamePlayOpen", "DealStockPanel"},
      {"2_CapsGamePlayOpen", "WatchVideoBombPanel"},
      {"2_CapsGamePlayOpen", "RewardedLoadingPanel"},
      {"3_CapsGamePlaySorting", "WarningPanel"},
      {"3_CapsGamePlaySorting", "LoadingPanel"},
      {"3_CapsGamePlaySorting", "InsterstitialadsBreak"},
      {"3_CapsGamePlaySorting", "RewardedLoadingPanel"},
      // The completion panel, over a gift and the figures' video offers; the panels that open
      // over it, over its Continue and the leave question's answers.
      {"3_CapsGamePlaySorting", "CompletePanel", {"CapGiftList[0]", "AnimalWatchBtnHub"}},
      {"3_CapsGamePlaySorting", "WarningPanel", {"CompletePanel", "ContinueBtn"}},
      {"3_CapsGamePlaySorting", "InsterstitialadsBreak", {"CompletePanel", "ContinueBtn"}},
      {"3_CapsGamePlaySorting", "RewardedLoadingPanel", {"CompletePanel", "ContinueBtn"}},
      {"3_CapsGamePlaySorting", "LoadingPanel", {"WarningPanel"}},
      {"3_CapsGamePlaySorting", "InsterstitialadsBreak", {"WarningPanel"}},
      {"3_CapsGamePlaySorting", "RewardedLoadingPanel", {"WarningPanel"}},
  };
  for (const Cover& c : covers) {
    std::string where = std::string(c.scene) + " under " + c.panel;
    for (const char* below : c.beneath) where += std::string(" over ") + below;
    TourStart start{c.panel, c.scene, rich_player};
    auto rig = open_start(start);
    for (const char* below : c.beneath) rig->game.obj(below).set_active(true);
    engine::Object& panel = rig->game.obj(c.panel);
    panel.set_active(true);
    ASSERT_TRUE(panel.active()) << where;
    rig->screen->refresh();
    const auto& items = rig->screen->items();
    int under = 0;
    for (const auto& item : items) {
      if (!takes_input(*item.object) || descends_from(*item.object, panel)) continue;
      ++under;
      view::Pick p = view::pick(items, item.position);
      if (p.object && !descends_from(*p.object, panel))
        ADD_FAILURE() << where << ": a click reaches " << path_of(*p.object);
    }
    EXPECT_GT(under, 3) << where << ": the screen under the panel has things to click";
  }
}

}  // namespace
