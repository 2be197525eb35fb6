// Buying closed slots: which price is tested, which is taken, and what opening builds.
#include "sorting_fixture.h"

namespace sorting_test {
namespace {

class SlotUnlock : public SortingTest {
 protected:
  // The first level: no tutorial slot lies behind it, so every lock is still closed.
  void SetUp() override {
    game.store.set(keys::SortingLevelIndex, 0);
    game.load(kScene);
  }
  int price(int entry) { return manager().UnlockPrice.at(static_cast<std::size_t>(entry)); }
  void tap_lock(int slot) {
    std::string lock = "SlotLayout[" + std::to_string(slot) + "]/2";
    board::set_tappable(&game.obj(lock), true);
    game.tap(lock);
  }
};

TEST_F(SlotUnlock, EachLockTestsOnePriceAndTakesAnother) {
  struct Case {
    int lock, needs, takes;
  };
  const Case cases[] = {{0, 2, 0}, {3, 1, 0}, {4, 0, 0}, {5, 3, 1}, {6, 2, 2},
                        {7, 3, 3}, {8, 4, 4}, {9, 5, 5}, {10, 6, 6}};
  for (const auto& c : cases) {
    game.store.set(keys::Coin, price(c.needs) - 1);
    game.obj("notcash").set_active(false);
    tap_lock(c.lock);
    EXPECT_TRUE(shown("notcash")) << "lock " << c.lock;
    EXPECT_EQ(game.key(keys::SlotSortingIndex[c.lock]), 0) << "lock " << c.lock;
    EXPECT_EQ(game.key(keys::Coin), price(c.needs) - 1);

    game.store.set(keys::Coin, price(c.needs));
    tap_lock(c.lock);
    EXPECT_EQ(game.key(keys::SlotSortingIndex[c.lock]), 1) << "lock " << c.lock;
    EXPECT_EQ(game.key(keys::Coin), price(c.needs) - price(c.takes)) << "lock " << c.lock;
    EXPECT_FALSE(shown("SlotLayout[" + std::to_string(c.lock) + "]/1"));
    EXPECT_TRUE(shown("ItemBronkenParticle"));
  }
}

TEST_F(SlotUnlock, ALockWithoutARowDoesNothingAtAll) {
  game.store.set(keys::Coin, 1'000'000);
  game.obj("notcash").set_active(false);
  tap_lock(1);
  tap_lock(2);
  EXPECT_EQ(game.key(keys::Coin), 1'000'000);
  EXPECT_FALSE(shown("notcash"));
}

TEST_F(SlotUnlock, SlotsSixToTenFillEveryEmptyOpenSlot) {
  game.store.set(keys::Coin, price(3));
  game.store.set(keys::SlotSortingIndex[3], 1);  // open but empty
  manager().Play().open(3);
  tap_lock(7);
  EXPECT_EQ(slot(3).size(), 4u);
  EXPECT_EQ(slot(7).size(), 4u);
  EXPECT_TRUE(slot(4).empty());  // slot 4 has no filler
  EXPECT_TRUE(slot(8).empty());  // still closed
  for (int s = 0; s <= 7; ++s) {
    if (game.key(keys::SlotSortingIndex[s]) == 1) {
      EXPECT_TRUE(tappable(s)) << s;
    }
  }
}

// A lock tapped in the very first frame after the scene switched in builds what the same tap
// builds on a settled screen: the level first, then the purchase fills the empty open slots.
// Filled before the level, the first level's two slots held its pattern twice (8 caps) and
// other levels left the bought slot empty.
TEST(SlotUnlockLevels, ALockTappedInTheSceneFirstFrameFillsTheBuiltLevel) {
  auto stack_sizes_after_buying = [](int level, int frames_before_tap) {
    TestGame game;
    game.store.set(keys::SortingLevelIndex, level);
    game.store.set(keys::Coin, 1'000'000);
    EXPECT_TRUE(game.eng.scenes().load(kScene));
    game.eng.step();  // the switch ends this frame
    for (int i = 0; i < frames_before_tap; ++i) game.eng.step();
    board::set_tappable(&game.obj("SlotLayout[7]/2"), true);
    game.tap("SlotLayout[7]/2");
    game.eng.run_for(1.0);
    EXPECT_EQ(game.key(keys::SlotSortingIndex[7]), 1) << "level " << level;
    std::vector<std::size_t> sizes;
    for (const auto& slot : sorting::SortingManager::ins->report_slots())
      sizes.push_back(slot.caps.size());
    return sizes;
  };
  for (int level : {0, 2, 9}) {
    auto settled = stack_sizes_after_buying(level, 30);
    EXPECT_EQ(stack_sizes_after_buying(level, 0), settled) << "level " << level;
    EXPECT_EQ(settled.at(7), 4u) << "level " << level;
    if (level == 0) {
      EXPECT_EQ(settled.at(1), 4u);
    }
  }
}

TEST(SlotUnlockLevels, BuyingSlotFourInLevelOneAddsItsColourBeforeTheBoard) {
  TestGame game;
  game.store.set(keys::SortingLevelIndex, 1);
  game.store.set(keys::SortingMaterialPref, 1);
  game.store.set(keys::Coin, 400);  // what level 0 pays
  game.load(kScene);
  EXPECT_EQ(game.key(keys::Coin), 400);  // the level's 400 come with the slot
  game.tap("SlotLayout[4]/2");
  EXPECT_EQ(game.key(keys::Coin), 300);  // 400 + 400 - 500
  EXPECT_EQ(game.key(keys::SortingMaterialPref), 2);
  auto& m = *sorting::SortingManager::ins;
  auto slots = m.report_slots();
  EXPECT_EQ(slots[1].caps, (std::vector<int>{1, 1, 2, 2}));
  EXPECT_EQ(slots[4].caps, (std::vector<int>{0, 0, 2, 2}));
  EXPECT_TRUE(slots[4].tappable);
}

// Prices rise with their index and a player who plays the levels in order can pay each
// tutorial slot when its level asks for it.
TEST(SlotUnlockLevels, PlayingInOrderAffordsEveryTutorialSlot) {
  TestGame game;
  game.load(kScene);
  const auto& price = sorting::SortingManager::ins->UnlockPrice;
  for (std::size_t i = 1; i < price.size(); ++i) EXPECT_GE(price[i], price[i - 1]);
  struct Purchase {
    int level, needs, takes;
  };
  const Purchase asks[] = {{1, 0, 0}, {4, 1, 0}, {13, 2, 0}, {16, 3, 1}};
  const std::map<int, int> grants = {{1, 400}, {4, 1000}, {13, 3000}, {16, 3000}};
  int coins = 0;
  for (int level = 0; level <= 16; ++level) {
    if (grants.contains(level)) coins += grants.at(level);
    for (const auto& p : asks)
      if (p.level == level) {
        EXPECT_GE(coins, price[p.needs]) << "level " << level;
        coins -= price[p.takes];
      }
    coins += 200 * sorting::level_row(level).goal;
  }
}

}  // namespace
}  // namespace sorting_test
