/*
 * Checks the key list for repeats and for exact spellings, then uses it to drive a whole store
 * through a write and a read-back.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/keys.h"
#include "support/test_game.h"

namespace {

TEST(Keys, EveryKeyIsListedOnceAndSpelledAsStored) {
  // A set drops repeats, so equal sizes mean that no key is listed twice.
  std::set<std::string_view> seen(core::keys::All.begin(), core::keys::All.end());
  EXPECT_EQ(seen.size(), core::keys::All.size());
  // The irregular spellings the saved games carry.
  for (std::string_view k : {"Dinosour", "Loin", "LoinUnlock", "MatchBomblock", "SlotSortingIndex0",
                             "SlotSortingIndex10", "SlotIndex1", "SlotIndex11", "Reward"})
    EXPECT_TRUE(seen.contains(k)) << k;
  EXPECT_FALSE(seen.contains("SlotIndex0"));
}

TEST(Keys, AFreshStoreReadsZeroForEveryKeyAndKeepsWhatIsWritten) {
  TestGame game;
  for (auto k : core::keys::All) EXPECT_EQ(game.eng.store().get(k), 0) << k;
  // Numbers run from 1 in list order, so two keys sharing one entry would read back a wrong value.
  int v = 1;
  for (auto k : core::keys::All) game.eng.store().set(k, v++);
  game.eng.step();
  v = 1;
  for (auto k : core::keys::All) EXPECT_EQ(game.eng.store().get(k), v++) << k;
  auto entries = game.eng.store().entries();
  ASSERT_EQ(entries.size(), core::keys::All.size());
}

}  // namespace
