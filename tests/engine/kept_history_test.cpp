// What the engine keeps of a long game for the console and the tests: the newest log lines and
// the last animations played, in order, and never more than their bound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation.h"
#include "engine/engine.h"
#include "engine/ring_buffer.h"

namespace {

// The cases run from nothing pushed, through part full and exactly full, to one over and wrapped
// more than twice: after 11 pushes into 4 places, 8 to 11 remain.
TEST(RingBuffer, KeepsTheNewestItemsOldestFirst) {
  struct Case {
    int pushed;
    std::vector<int> kept;
  } cases[] = {{0, {}}, {2, {1, 2}}, {4, {1, 2, 3, 4}}, {5, {2, 3, 4, 5}}, {11, {8, 9, 10, 11}}};
  for (const auto& c : cases) {
    engine::RingBuffer<int> ring(4);
    for (int i = 1; i <= c.pushed; ++i) ring.push(i);
    EXPECT_EQ(ring.items(), c.kept) << c.pushed << " pushed";
    // back() on an empty vector is undefined, so the case with nothing pushed skips this check.
    if (!c.kept.empty()) {
      EXPECT_EQ(ring.newest(), c.kept.back());
    }
    // items() leaves the ring as it was; take() hands out the same list and empties it, so it has
    // to come second.
    EXPECT_EQ(ring.take(), c.kept) << c.pushed << " pushed";
    EXPECT_TRUE(ring.empty());
    // Taken, it starts over in order.
    ring.push(100);
    ring.push(101);
    EXPECT_EQ(ring.items(), (std::vector<int>{100, 101}));
  }
}

TEST(KeptHistory, TheLogKeepsItsNewestLinesInOrder) {
  engine::Engine eng;
  const int total = static_cast<int>(engine::Engine::kKeptLogLines) + 250;
  for (int i = 1; i <= total; ++i) eng.log(std::to_string(i));
  auto lines = eng.take_log_lines();
  ASSERT_EQ(lines.size(), engine::Engine::kKeptLogLines);
  EXPECT_EQ(lines.front(), "251");
  EXPECT_EQ(lines.back(), std::to_string(total));
  for (std::size_t i = 1; i < lines.size(); ++i)
    ASSERT_EQ(std::stoi(lines[i]), std::stoi(lines[i - 1]) + 1) << "out of order at " << i;

  EXPECT_TRUE(eng.take_log_lines().empty());
  eng.log("after");
  EXPECT_EQ(eng.take_log_lines(), std::vector<std::string>{"after"});
}

TEST(KeptHistory, AnAnimatorPlayedForeverKeepsOnlyItsLastAnimations) {
  engine::Engine eng;
  // Set by the scene's builder, so it stays null until the scene has been built.
  engine::Animator* animator = nullptr;
  eng.scenes().add("S", 0,
                   [&](engine::Scene& s) { animator = &s.create("A").add<engine::Animator>(); });
  eng.scenes().load("S");
  eng.step();
  ASSERT_NE(animator, nullptr);
  const auto kept = engine::Animator::kKeptHistory;
  for (int i = 0; i < 10'000; ++i) animator->play("clip" + std::to_string(i));
  auto history = animator->history();
  ASSERT_EQ(history.size(), kept);
  // The clips are numbered from 0, so the last `kept` of 10,000 begin at 10,000 - kept.
  EXPECT_EQ(history.front(), "clip" + std::to_string(10'000 - kept));
  EXPECT_EQ(history.back(), "clip9999");
  EXPECT_EQ(animator->current(), "clip9999");
}

}  // namespace
