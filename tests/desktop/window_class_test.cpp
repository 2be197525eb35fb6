// The window a desktop shows for `capsort play` is tied to the menu entry: its class (both
// parts of WM_CLASS) is the entry's id, and its title the entry's name. Under a virtual X server
// of the test's own.
#include <gtest/gtest.h>

#include <string>

#include "support/scratch_dir.h"
#include "support/shell_command.h"

namespace {

TEST(DesktopWindow, IsKnownByTheMenuEntrysIdAndName) {
  if (run_command("command -v Xvfb && command -v xdotool").code != 0)
    GTEST_SKIP() << "no Xvfb or xdotool (scripts/install-deps installs both)";
  ScratchFolder dir;
  const std::string d = quoted(dir.path());
  // Xvfb picks a free display and writes its number down the pipe once it takes connections;
  // xdotool --sync waits until a window of that class is mapped.
  const std::string script =
      "cd " + d + " && mkfifo display && " +
      "{ Xvfb -displayfd 3 -nolisten tcp -screen 0 600x1000x24 3>display 2>/dev/null & "
      "echo $! >xvfb.pid; } && read n <display && export DISPLAY=:$n && " +
      "{ " + quoted(CAPSORT_BINARY) +
      " play --store p.db --network none --frames 100000 >/dev/null 2>&1 & echo $! >game.pid; } && "
      "w=$(timeout 120 xdotool search --sync --classname '^org[.]example[.]capsort$' | head -1) && "
      "echo \"class=$(xdotool search --class '^org[.]example[.]capsort$' | grep -cx \"$w\")\" && "
      "echo \"name=$(xdotool getwindowname \"$w\")\"; "
      "kill $(cat game.pid) 2>/dev/null; wait $(cat game.pid) 2>/dev/null; kill $(cat xvfb.pid)";
  auto r = run_command(script);
  EXPECT_NE(r.output.find("class=1\n"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("name=Cap Sort\n"), std::string::npos) << r.output;
}

}  // namespace
