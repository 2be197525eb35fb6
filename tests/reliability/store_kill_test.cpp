// The store under SIGKILL: a child plays on a file store and journals each frame it commits; it
// is killed at a random moment, the file is checked, and the next child opens it again.
#include <gtest/gtest.h>

#include <random>

#include "reliability/child_process.h"
#include "reliability/frame_journal.h"
#include "reliability/soak_scale.h"

namespace reliability {
namespace {

constexpr int kKills = 200;
// Up to this long after its start: from the opening of the file (kills during its first
// creation included) to some thousands of frames of play.
constexpr int kMaxLifeMs = 60;
constexpr std::uint64_t kSeed = 20261222;
constexpr int kStartUpKillOneIn = 4;       // rounds killed while the child starts up
constexpr int kStartUpPatienceMs = 20000;  // for its first frame

const std::string kChild = std::string(CAPSORT_CHILD_DIR) + "/reliability_store_player";

bool moved_aside_files(const std::filesystem::path& dir) {
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().filename().string().find(".corrupt-") != std::string::npos) return true;
  return false;
}

TEST(StoreKillTest, KilledAtRandomTheStoreKeepsEveryReportedFrameAndNoHalfFrame) {
  ScratchDir dir;
  const auto store = (dir / "progress.db").string();
  std::mt19937_64 random(kSeed);
  Values opened_with;  // what the file held when the next child opened it
  long frames = 0, begun_and_kept = 0, begun_and_lost = 0;
  const int kills = kKills * soak_scale();
  for (int round = 0; round < kills; ++round) {
    const auto journal = (dir / ("journal-" + std::to_string(round))).string();
    {
      ChildProcess child({kChild, store, journal, std::to_string(kSeed + round)}, "", "",
                         dir / "child-stderr.txt");
      ASSERT_TRUE(child.started()) << kChild;
      // Mostly in play, timed from its first reported frame (start-up takes longer in the
      // sanitizer builds); now and then during start-up itself.
      if (random() % kStartUpKillOneIn != 0) {
        for (int waited = 0; waited < kStartUpPatienceMs && read_text(journal).empty(); ++waited)
          ASSERT_FALSE(child.wait_for(std::chrono::milliseconds(1)).has_value())
              << "round " << round << ": the child ended on its own\n"
              << read_text(dir / "child-stderr.txt");
      }
      auto life = std::chrono::milliseconds(random() % (kMaxLifeMs + 1));
      ASSERT_FALSE(child.wait_for(life).has_value())
          << "round " << round << ": the child ended on its own\n"
          << read_text(dir / "child-stderr.txt");
      child.kill_now();
    }
    SCOPED_TRACE("round " + std::to_string(round));
    FileState after;
    if (std::filesystem::exists(store))
      after = read_store_file(store);
    else
      after.integrity = "ok";  // killed before the file was made
    ASSERT_EQ(after.integrity, "ok");
    ASSERT_FALSE(moved_aside_files(dir.path())) << "a killed file was taken for a damaged one";

    Journal j = read_journal(journal, opened_with);
    Values whole = j.committed;
    if (j.begun)
      for (const auto& [k, v] : *j.begun) whole[k] = v;
    bool only_reported = after.rows == j.committed;
    bool with_begun = j.begun && after.rows == whole;
    ASSERT_TRUE(only_reported || with_begun)
        << "file:     " << show(after.rows) << "\nreported: " << show(j.committed)
        << (j.begun ? "\nbegun:    " + show(*j.begun) : "");
    frames += j.frames;
    if (j.begun) ++(with_begun && !only_reported ? begun_and_kept : begun_and_lost);
    opened_with = after.rows;
    std::filesystem::remove(journal);
  }
  RecordProperty("frames", std::to_string(frames));
  RecordProperty("kills_between_commit_and_report", std::to_string(begun_and_kept));
  RecordProperty("kills_before_commit", std::to_string(begun_and_lost));
  EXPECT_GT(frames, kills);  // the kills came during play, not only during start-up
}

}  // namespace
}  // namespace reliability
