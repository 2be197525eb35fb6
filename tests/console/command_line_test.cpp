// The command line as a shell user meets it: GNU long options, --help and --version on every
// command, every error on one line that starts with "capsort:", output that must arrive.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "console/capsort_process.h"
#include "support/shell_command.h"

namespace {

// Ends every line with a newline, the last one too, so comparing the result with one line plus a
// newline also proves that nothing else was printed.
std::string joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const auto& l : lines) all += l + '\n';
  return all;
}

// Plain substring search within single lines: a part that spans a line break is not found, and an
// empty list holds nothing.
bool has(const std::vector<std::string>& lines, const std::string& part) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

// Help must open with the exact usage line, name the shared options and the command's own, and
// leave standard error empty. Both requests must end with exit code 0.
TEST(CommandLine, EveryCommandAnswersHelpAndVersion) {
  ScratchDir dir;
  const struct {
    const char* command;
    std::vector<std::string> own_options;
  } commands[] = {
      {"play", {"--screenshot FILE", "--frames N", "--script FILE", "--size WxH", "--renderer"}},
      {"console", {"--script FILE"}},
      {"demo", {"--matches N", "--online", "--skip LIST"}},
  };
  const std::vector<std::string> shared = {"--data DIR", "--store FILE",  "--seed N",
                                           "--network",  "--memory-mb N", "--verbose",
                                           "--help",     "--version"};
  for (const auto& c : commands) {
    SCOPED_TRACE(c.command);
    auto help = run_capsort({c.command, "--help"}, "", dir);
    EXPECT_EQ(help.exit_code, 0);
    // Stops the test here when nothing was printed, since the next check reads the first line.
    ASSERT_FALSE(help.out.empty());
    EXPECT_EQ(help.out[0], std::string("usage: capsort ") + c.command + " [options]");
    for (const auto& option : shared) EXPECT_TRUE(has(help.out, option)) << option;
    for (const auto& option : c.own_options) EXPECT_TRUE(has(help.out, option)) << option;
    EXPECT_TRUE(help.err.empty()) << joined(help.err);

    auto version = run_capsort({c.command, "--version"}, "", dir);
    EXPECT_EQ(version.exit_code, 0);
    EXPECT_EQ(joined(version.out), std::string("capsort ") + CAPSORT_VERSION + "\n");
  }
}

TEST(CommandLine, ValuesMayBeJoinedWithEqualsAndDoubleDashEndsTheOptions) {
  ScratchDir dir;
  const std::string store = (dir / "joined.db").string();
  // Three spellings of the same kind of request: values joined with equals, values as separate
  // words closed by a bare double dash, and shortened names in both styles. They share one store
  // path, and each run sets the coin count itself before reading it, so no run depends on the one
  // before.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"console", "--store=" + store, "--network=none", "--seed=4"},
        {"console", "--store", store, "--network", "none", "--"},
        {"console", "--sto=" + store, "--netw", "none"}}) {  // unique abbreviations
    SCOPED_TRACE(args[1]);
    auto r = run_capsort(args, "set Coin 9\nget Coin\n", dir);
    EXPECT_EQ(r.exit_code, 0) << joined(r.err);
    auto answers = json_lines(r);
    ASSERT_EQ(answers.size(), 2u);
    // The first answer belongs to the set command, the second to the get.
    EXPECT_EQ(answers[1]["value"], 9);
  }
  // The answers alone would look the same if the progress were kept elsewhere; the file shows that
  // the path given was used.
  EXPECT_TRUE(std::filesystem::exists(store));
}

// A refusal also means exit code 2 and nothing on standard output. Each case gives the start of
// the message, so the wording after it may change freely. A value joined with equals is reported
// apart from its option, as in --seed=-1 giving "--seed -1", and after a bare double dash even
// --seed counts as a stray argument.
TEST(CommandLine, EveryRefusalIsOneLineStartingWithCapsort) {
  ScratchDir dir;
  const struct {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{}, "capsort: no command given"},
      {{"wobble"}, "capsort: unknown command: wobble"},
      {{"console", "--wobble"}, "capsort: console: unknown option: --wobble"},
      {{"console", "-x"}, "capsort: console: unknown option: -x"},
      {{"console", "--store"}, "capsort: console: --store needs a value"},
      {{"console", "--store="}, "capsort: console: --store needs a value"},
      {{"console", "--seed=-1"}, "capsort: console: --seed -1: not a whole number"},
      {{"console", "--", "--seed"}, "capsort: console: unexpected argument: --seed"},
      {{"console", "stray"}, "capsort: console: unexpected argument: stray"},
      {{"play", "--size=5x5"}, "capsort: play: --size width needs a whole number"},
      {{"play", "--renderer=vulkan"}, "capsort: play: --renderer needs auto, software or gl"},
      {{"demo", "--skip=0"}, "capsort: demo: --skip needs level numbers"},
      {{"demo", "--online=yes"}, "capsort: demo: unknown option: --online"},
      {{"console", "--data", (dir / "nowhere").string()}, "capsort: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(joined(c.args));
    auto r = run_capsort(c.args, "", dir);
    EXPECT_EQ(r.exit_code, 2);
    ASSERT_EQ(r.err.size(), 1u) << joined(r.err);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(r.err[0].rfind(c.says, 0), 0u) << r.err[0];
    EXPECT_TRUE(r.out.empty()) << joined(r.out);
  }
}

// `capsort --help > /dev/full` must not look like a success.
TEST(CommandLine, AFailedWriteToStandardOutputIsAnError) {
  // The arguments go in unquoted on purpose: the shell has to split "console --help" into two
  // words.
  for (const char* args : {"--help", "--version", "console --help", "demo --version"}) {
    SCOPED_TRACE(args);
    // Every write to /dev/full fails as if the disk were full. Only standard output goes there, so
    // the complaint on standard error can still be read.
    auto r = run_command("{ " + quoted(CAPSORT_BINARY) + " " + args + " >/dev/full; }");
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_EQ(r.output.rfind("capsort: cannot write to standard output", 0), 0u) << r.output;
  }
}

// The ad network chatters in the log file; the terminal hears it only when asked.
TEST(CommandLine, TheAdNetworksLogLinesReachStandardErrorOnlyWithVerbose) {
  ScratchDir dir;
  const std::string script = "load 0_MainMenu\nrun 3\n";
  // Both runs use the same script, store and network and differ only in the flag, so the flag
  // alone accounts for the difference on standard error.
  for (bool verbose : {false, true}) {
    SCOPED_TRACE(verbose);
    std::vector<std::string> args = {"console", "--store", (dir / "p.db").string(), "--network",
                                     "lan"};
    if (verbose) args.push_back("--verbose");
    auto r = run_capsort(args, script, dir);
    EXPECT_EQ(r.exit_code, 0);
    // Comparing with the flag checks both directions: the lines must be absent without it and
    // present with it.
    EXPECT_EQ(has(r.err, "QZ >>"), verbose) << joined(r.err);
  }
  std::ifstream log(state_file(dir, "capsort.log"));
  // A log that could not be opened gives an empty text, so the check below fails for a missing
  // file too.
  std::string text((std::istreambuf_iterator<char>(log)), {});
  EXPECT_NE(text.find("QZ >>"), std::string::npos) << "the log file keeps them either way";
}

}  // namespace
