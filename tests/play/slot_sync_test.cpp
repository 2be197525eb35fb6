// The one sync from the board model to a slot object, on a bare scene: the caps that stay keep
// their objects and places, the ones the model took leave the top, new ones come in below.
#include "play/slot_sync.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.h"
#include "engine/scene.h"
#include "play/cap_stack.h"

namespace {

constexpr int A = 0, B = 1, C = 2;
constexpr float kSpacing = 0.5f;

// The scene's build callback fills in slot, so it is null until SetUp has loaded the scene. The
// table holds three default entries, one for each of the indices A, B and C.
struct Sync : ::testing::Test {
  engine::Engine eng;
  engine::Object* slot = nullptr;
  board::ColourTable table{std::vector<board::CapColourEntry>(3)};

  void SetUp() override {
    eng.scenes().add("S", 0, [this](engine::Scene& s) { slot = &s.create("Slot"); });
    eng.scenes().load("S");
    eng.step();
  }
  void clear() {
    while (board::cap_count(*slot) > 0) board::remove_cap(*board::cap_at(*slot, 0));
    // Removed caps leave the count at once, which ends the loop, but their objects go only when a
    // frame ends.
    eng.step();
  }
  void sync(const std::vector<int>& caps, bool below_stack) {
    play::sync_slot(*slot, caps, {{0, 10, 0}, kSpacing, below_stack}, table);
  }
  std::vector<int> colours() const {
    std::vector<int> out;
    for (int k = 0; k < board::cap_count(*slot); ++k) out.push_back(board::cap_colour(*slot, k));
    return out;
  }
  std::vector<float> heights() const {
    std::vector<float> out;
    for (int k = 0; k < board::cap_count(*slot); ++k)
      out.push_back(board::cap_at(*slot, k)->position().y);
    return out;
  }
};

TEST_F(Sync, TheSlotShowsWhatTheModelHoldsAndKeepsTheCapsThatStay) {
  struct Case {
    const char* what;
    std::vector<int> before, after;
    int kept;  // caps of `before` still shown, as the same objects
  };
  const Case cases[] = {
      {"a match takes the top run", {A, A, B, C}, {B, C}, 2},
      {"a run of the colour below it", {A, A, A, B}, {A, B}, 2},
      {"the whole stack", {A, A}, {}, 0},
      {"a refill below", {B}, {B, A, A}, 1},
      {"nothing changed", {A, B}, {A, B}, 2},
      {"cleared and filled anew", {A, B}, {C, C}, 0},
  };
  for (const auto& c : cases) {
    // Without this, caps left by the previous case could be kept by the first sync.
    clear();
    sync(c.before, false);
    std::vector<engine::Object*> stayed;
    // The caps that stay are the bottom ones: for {A, A, B, C} with 2 kept, k runs over 2 and 3,
    // the B and the C.
    for (int k = static_cast<int>(c.before.size()) - c.kept; k < static_cast<int>(c.before.size());
         ++k)
      stayed.push_back(board::cap_at(*slot, k));
    sync(c.after, false);
    EXPECT_EQ(colours(), c.after) << c.what;
    // Colours alone can't tell which A of {A, A, A, B} stayed; comparing objects shows it is the
    // lowest, now at the top.
    for (int k = 0; k < c.kept; ++k)
      EXPECT_EQ(board::cap_at(*slot, k), stayed[static_cast<std::size_t>(k)]) << c.what;
  }
}

TEST_F(Sync, NewCapsStartAtTheTopOrContinueBelowTheStack) {
  sync({A}, true);
  sync({A, B, C}, true);
  // One spacing down per cap: 10, 9.5, 9. These floats are exact, so plain equality holds.
  EXPECT_EQ(heights(), (std::vector<float>{10, 10 - kSpacing, 10 - 2 * kSpacing}));
  clear();
  sync({A}, false);
  sync({A, B}, false);
  // With below_stack false, B starts at height 10 too, although it is second in the stack.
  EXPECT_EQ(heights(), (std::vector<float>{10, 10})) << "a builder lays its caps from the top";
}

}  // namespace
