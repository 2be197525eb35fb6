// The game on a file store, playing at random and journalling every frame it commits, until it
// is killed. Besides the game's own writes, every round buys a slot: coins taken and the slot's
// key written in the same frame, so a half-saved purchase would show.
//
//   reliability_store_player STORE JOURNAL SEED
#include <cstdlib>
#include <iostream>
#include <string>

#include "core/keys.h"
#include "platform/file_log.h"
#include "platform/sqlite_store.h"
#include "reliability/frame_journal.h"
#include "reliability/random_player.h"
#include "support/test_game.h"

namespace {

constexpr int kSlotPrice = 300;
constexpr int kMatchPay = 200;

// Where the rounds spend: a purchase, then matches that earn the coins back.
void buy_a_slot(engine::Store& store, std::mt19937_64& random) {
  auto& slots = core::keys::SlotSortingIndex;
  std::string_view slot = slots[random() % slots.size()];
  store.set(core::keys::Coin, store.get(core::keys::Coin) - kSlotPrice);
  store.set(slot, 1);
}

void earn(engine::Store& store) {
  store.set(core::keys::Coin, store.get(core::keys::Coin) + kMatchPay);
  store.set(core::keys::MatchCap, store.get(core::keys::MatchCap) + 1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: " << argv[0] << " STORE JOURNAL SEED\n";
    return 2;
  }
  std::filesystem::path store_file = argv[1];
  std::uint64_t seed = std::strtoull(argv[3], nullptr, 10);
  platform::FileLog log(store_file.parent_path() / platform::kLogFileName, true);  // its own
  platform::SqliteStore file_store(store_file, log);
  reliability::JournalingStore store(file_store, argv[2]);
  TestGame game(seed, TestGame::Setup{&store, {}});
  reliability::RandomPlayer player(game.eng, seed, reliability::PlayerWeights{50, 35, 10, 5, 10});
  std::mt19937_64 random(seed);
  game.eng.scenes().load(0);
  for (;;) {
    if (random() % 2 && store.get(core::keys::Coin) >= kSlotPrice)
      buy_a_slot(store, random);
    else
      earn(store);
    player.act();
  }
}
