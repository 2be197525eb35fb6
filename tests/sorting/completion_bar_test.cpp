// The completion panel's bar moves in step with the percentage its label counts.
#include <algorithm>
#include <string>

#include "sorting_fixture.h"

namespace sorting_test {
namespace {

using CompletionBar = SortingTest;

TEST_F(CompletionBar, TheBarIsNeverAheadOfTheNumberItShows) {
  start_level(1);
  manager().call("CompletePanelOn");
  ASSERT_TRUE(shown("CompletePanel"));
  auto* bar = game.obj("AnimalsUI[0]/Bar").get<engine::ProgressBar>();
  ASSERT_NE(bar, nullptr);
  EXPECT_NEAR(bar->fill(), 0.2f, 0.01f) << "before the count: where the band stood";
  int counted_frames = 0;
  for (int frame = 0; frame < 400; ++frame) {
    game.eng.step();
    std::string t = text("AnimalFillText");
    if (t.empty() || t.back() != '%') continue;
    int shown_percent = std::stoi(t);
    EXPECT_LE(bar->fill() * 100, shown_percent + 1.0f) << "frame " << frame << ": " << t;
    // The count's label runs on past the level's share before it settles on it; the bar stops
    // at the share.
    EXPECT_GE(bar->fill() * 100, std::min(shown_percent, 40) - 1.0f)
        << "frame " << frame << ": " << t;
    ++counted_frames;
  }
  EXPECT_GT(counted_frames, 10) << "the count was not seen";
  EXPECT_NEAR(bar->fill(), 0.4f, 0.01f) << "the count ends on the level's share of the band";
}

}  // namespace
}  // namespace sorting_test
