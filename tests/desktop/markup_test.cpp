/*
 * Checks how text with size tags is split into lines of sized runs, and which sound a clip name
 * picks under the settings loaded from the default data folder.
 */
#include <gtest/gtest.h>

#include "scenes/scene_list.h"
#include "support/must_load.h"
#include "view/markup.h"
#include "view/settings.h"

namespace {

using view::parse_markup;
using view::TextLine;

// A closing tag returns to the size around it: in the nested case c is 70, d drops back to 50 and
// e to the 32 passed in. Empty text still gives one line, with no runs in it.
TEST(DesktopMarkup, SizeTagsSetTheSizeOfWhatTheyEnclose) {
  struct Case {
    const char* text;
    std::vector<TextLine> lines;
  } cases[] = {
      {"Level 3", {{{"Level 3", 32}}}},
      {"<size=60>3</size>/30", {{{"3", 60}, {"/30", 32}}}},
      {"a<size=50>b<size=70>c</size>d</size>e",
       {{{"a", 32}, {"b", 50}, {"c", 70}, {"d", 50}, {"e", 32}}}},
      {"one\ntwo", {{{"one", 32}}, {{"two", 32}}}},
      {"", {{}}},
      // Not mark-up: shown as written.
      {"<size=>x", {{{"<size=>x", 32}}}},
      {"<size=-4>x", {{{"<size=-4>x", 32}}}},
      {"x</size>", {{{"x</size>", 32}}}},
      {"<b>bold</b>", {{{"<b>bold</b>", 32}}}},
      {"<size=40>open", {{{"open", 40}}}},
  };
  for (const auto& c : cases) EXPECT_EQ(parse_markup(c.text, 32), c.lines) << c.text;
}

// Several names may share a sound, as "match" and "CoinCollect" do, and an unknown name falls back
// to Tap.
TEST(DesktopSettings, ClipNamesPickTheirSounds) {
  auto s = must_load(view::Settings::load(scenes::default_data_dir()));
  struct Case {
    const char* clip;
    view::Sound sound;
  } cases[] = {{"Click", view::Sound::Tap},         {"CapBlast", view::Sound::Blast},
               {"CoinCollect", view::Sound::Coins}, {"CountingSound", view::Sound::Counting},
               {"MenuMusic", view::Sound::Music},   {"match", view::Sound::Coins},
               {"whatever", view::Sound::Tap}};
  for (const auto& c : cases) EXPECT_EQ(s.sound_for(c.clip), c.sound) << c.clip;
}

}  // namespace
