// Asynchronous loads, widgets, contacts, randomness and data files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/data.h"
#include "engine/engine.h"
#include "engine/physics.h"
#include "engine/widgets.h"

namespace {

TEST(AsyncLoad, ProgressRisesToNinetyPercentThenTheSceneSwitchesAtTheEndOfThatFrame) {
  engine::Engine eng;
  eng.scenes().add("A", 0, [](engine::Scene& s) { s.create("a"); });
  eng.scenes().add("B", 1, [](engine::Scene& s) { s.create("b"); });
  eng.scenes().load("A");
  eng.step();
  auto load = eng.scenes().load_async("B");
  ASSERT_TRUE(load);
  std::vector<float> seen;
  // The limit of 20 frames ends the loop for a load that never finishes, so the test fails on done
  // below instead of hanging.
  while (!load->done && seen.size() < 20) {
    eng.step();
    // Progress is read after the step, so the last entry belongs to the very frame in which done
    // turned true. That is why the final value seen is 0.9 and not 1.
    seen.push_back(load->progress);
  }
  EXPECT_TRUE(load->done);
  EXPECT_FLOAT_EQ(seen.back(), 0.9f);
  EXPECT_EQ(eng.scenes().active()->name(), "B");
  EXPECT_EQ(eng.scenes().load_async("missing"), nullptr);
}

TEST(AsyncLoad, AHeldLoadStaysAtItsProgress) {
  engine::Engine eng;
  eng.scenes().add("A", 0, [](engine::Scene& s) { s.create("a"); });
  eng.scenes().add("B", 1, [](engine::Scene& s) { s.create("b"); });
  eng.scenes().load("A");
  eng.step();
  auto load = eng.scenes().load_async("B");
  // The hold is set before any frame runs, so the load has had no chance to move on. The progress
  // written by hand must then survive the whole run, with A still the active scene.
  load->hold = true;
  load->progress = 0.45f;
  eng.run_for(1);
  EXPECT_EQ(eng.scenes().active()->name(), "A");
  EXPECT_FLOAT_EQ(load->progress, 0.45f);
}

TEST(Widgets, BarsAndScrollbarsClampTheirValues) {
  engine::Engine eng;
  eng.scenes().add("S", 0, [](engine::Scene& s) {
    auto& o = s.create("W");
    o.add<engine::ProgressBar>();
    o.add<engine::Scrollbar>();
  });
  eng.scenes().load("S");
  eng.step();
  auto* bar = eng.find("W")->get<engine::ProgressBar>();
  auto* scroll = eng.find("W")->get<engine::Scrollbar>();
  // Only the first entry spells out std::pair; the element type is deduced from it. NAN needs its
  // own row because it compares false with both bounds, so a plain clamp would hand it straight
  // back; here it has to become 0.
  for (auto [in, out] : {std::pair{-1.0f, 0.0f}, {0.5f, 0.5f}, {7.0f, 1.0f}, {NAN, 0.0f}}) {
    bar->set_fill(in);
    scroll->set_value(in);
    EXPECT_FLOAT_EQ(bar->fill(), out);
    EXPECT_FLOAT_EQ(scroll->value(), out);
  }
}

TEST(Contacts, EnterAndExitAreEachReportedOnce) {
  // Writes enters and exits into one list, so a single comparison checks their number, their order
  // and the tag of the other object.
  struct Toucher : engine::Component {
    std::string_view type_name() const override { return "Toucher"; }
    std::vector<std::string> seen;
    void on_contact_enter(engine::Object& o) override { seen.push_back("+" + o.tag); }
    void on_contact_exit(engine::Object& o) override { seen.push_back("-" + o.tag); }
  };
  engine::Engine eng;
  // Set by the scene's builder, which captures it by reference, so it stays null until the scene
  // has been built.
  Toucher* pointer = nullptr;
  eng.scenes().add("S", 0, [&](engine::Scene& s) {
    auto& p = s.create("Pointer");
    p.add<engine::Collider2D>().radius = 0.5f;
    pointer = &p.add<Toucher>();
    auto& seg = s.create("Segment");
    seg.tag = "3x";
    seg.add<engine::Collider2D>().radius = 0.5f;
    seg.set_position({5, 0, 0});
  });
  eng.scenes().load("S");
  eng.step();
  eng.step();
  // The two radii add up to 1, so a distance of 0.6 overlaps while 5 does not. Two frames are run
  // in contact because a second enter would show up as another "+3x".
  eng.find("Segment")->set_position({0.6f, 0, 0});
  eng.step();
  eng.step();
  eng.find("Segment")->set_position({5, 0, 0});
  eng.step();
  EXPECT_EQ(pointer->seen, (std::vector<std::string>{"+3x", "-3x"}));
}

TEST(Random, TheSameSeedGivesTheSameDrawsAndRangesAreHalfOpen) {
  engine::Random a(7), b(7);
  for (int i = 0; i < 200; ++i) {
    // Each generator is drawn from once per round. Calling a.range again inside the checks would
    // advance a past b and break the comparison.
    int x = a.range(0, 22);
    EXPECT_EQ(x, b.range(0, 22));
    EXPECT_GE(x, 0);
    EXPECT_LT(x, 22);
  }
  // A half-open range from 5 to 5 holds no value, so the bound itself is expected back.
  EXPECT_EQ(a.range(5, 5), 5);
}

TEST(DataFile, ErrorsNameTheFileTheFieldAndWhatIsWrong) {
  auto dir = std::filesystem::temp_directory_path() / "capsort_data_test";
  std::filesystem::create_directories(dir);
  // Each stream is a temporary that closes at the end of its statement, so the text is on disk
  // before load reads it.
  std::ofstream(dir / "good.json") << R"({"prices": [100, 200], "name": "x", "pos": [1, 2]})";
  std::ofstream(dir / "broken.json") << R"({"prices": [100,)";
  std::ofstream(dir / "huge.json") << R"({"pos": [1e308, 0, 0], "low": -1e308})";
  std::filesystem::create_directories(dir / "folder.json");
  auto huge = engine::DataFile::load(dir, "huge.json");
  auto good = engine::DataFile::load(dir, "good.json");
  EXPECT_EQ(good.integers("prices", 2), (std::vector<int>{100, 200}));
  EXPECT_TRUE(good.ok());
  // Each read on a fresh copy of its file, which keeps the first failure it meets.
  auto fresh = [](const engine::DataFile& f) { return engine::DataFile(f.name(), f.root()); };
  struct Case {
    // The lambdas capture the files, the folder and fresh by reference, so they may only run while
    // this test's locals are alive.
    std::function<engine::DataCheck()> read;
    std::string says;
  };
  std::vector<Case> cases = {
      {[&] {
         auto f = fresh(good);
         EXPECT_EQ(f.integers("prices", 3), (std::vector<int>{0, 0, 0})) << "as long as asked";
         return f.error();
       },
       "field \"prices\" has 2 entries, needs 3"},
      {[&] {
         auto f = fresh(good);
         // A dotted path reaches into a list: prices.0 is 100, which is above 50, so the call
         // returns 50 and still records the error.
         EXPECT_EQ(f.integer("prices.0", 0, 50), 50) << "the nearest bound";
         return f.error();
       },
       "field \"prices.0\" is 100, outside 0..50"},
      {[&] {
         auto f = fresh(good);
         f.integer("name");
         f.text("missing");  // a later failure does not replace the first
         return f.error();
       },
       "field \"name\" must be a whole number"},
      {[&] {
         auto f = fresh(good);
         EXPECT_EQ(f.text("missing"), "");
         return f.error();
       },
       "field \"missing\" is missing"},
      {[&] {
         auto f = fresh(good);
         f.vec3("pos");
         return f.error();
       },
       "field \"pos\" must be a list of 3 numbers"},
      {[&] { return engine::DataFile::load(dir, "broken.json").error(); },
       "broken.json: not valid JSON"},
      {[&] { return engine::DataFile::load(dir, "absent.json").error(); },
       "absent.json: cannot be read"},
      {[&] { return engine::DataFile::load(dir, "folder.json").error(); },
       "folder.json: is a folder"},
      // Finite as JSON, infinite once held in single precision.
      {[&] {
         auto f = fresh(huge);
         f.vec3("pos");
         return f.error();
       },
       "field \"pos.0\" is 1e+308, too large"},
      {[&] {
         auto f = fresh(huge);
         f.number("low");
         return f.error();
       },
       "field \"low\" is -1e+308, too large"},
  };
  for (auto& c : cases) {
    engine::DataCheck error = c.read();
    // A case without an error is reported and skipped, since the checks below read through error.
    // The remaining cases still run.
    if (!error) {
      ADD_FAILURE() << "no error for: " << c.says;
      continue;
    }
    // Only part of the message is compared, so it may say more around the expected words.
    EXPECT_NE(error->message.find(c.says), std::string::npos) << error->message;
    EXPECT_EQ(error->message.find('\n'), std::string::npos) << "one line";
  }
  EXPECT_TRUE(good.ok()) << "copies fail on their own";
  // The checks above do not return on failure, so a failed one still reaches this clean-up.
  std::filesystem::remove_all(dir);
}

TEST(WebAddress, OnlyHttpAndHttpsWithoutControlCharactersOrSpaces) {
  for (auto [url, ok] : {std::pair{"https://example.com/x", true},
                         {"HTTP://example.com", true},
                         {"file:///etc/passwd", false},
                         {"javascript:alert(1)", false},
                         {"https://a b", false},
                         {"http://", false},
                         {"ftp://x", false}})
    EXPECT_EQ(engine::is_web_address(url), ok) << url;
}

}  // namespace
