#pragma once
// capsort demo: the game plays itself headless, in simulated time at the fixed step, from a
// fresh store, and prints one line per level and a summary.
//
//   --matches N   matches to play in the endless mode after the last sorting level (default 0)
//   --online      the endless mode on line: the premium cap's videos and the ad breaks come from
//                 the stand-in ad network (off line by default)
//   --skip LIST   sorting levels (1..30, comma-separated) to skip through the rewarded offer
//   --dead-ends   buy slots (7 to 11) once affordable until a level without a power-up can be
//                 led into a board with no move left, lead it there, win it after the free
//                 restart
//   --store FILE  the progress file; it must not exist yet (default: a temporary file, deleted
//                 after)
//   --seed N      the seed of the game's random numbers (default 1)
//   --data DIR    the game's data folder
//
// Exit 0 when every level was completed; 1 with a one-line reason when one could not be.
#include <string>
#include <vector>

namespace app::demo {

// `args` are the words after "demo". Throws UsageError on a bad command line.
int demo_main(std::vector<std::string> args);

}  // namespace app::demo
