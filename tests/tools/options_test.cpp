// The command line of lido and lido-view: one table, read by the parser and the help alike.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tools/lido/options.h"

namespace lido {
namespace {

// Splits at single spaces and knows no quoting: "--speed 3 --headless" gives three words and an
// empty line gives none. Two spaces in a row would give an empty word between them, so the cases
// use one.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  size_t at = 0;
  while (at < line.size()) {
    const size_t end = line.find(' ', at);
    // Without a further space, end is npos and the length is far too large; substr cuts it to what
    // is left, which is the last word.
    words.push_back(line.substr(at, end - at));
    // Needed for the loop to end: npos + 1 wraps round to 0, and the line would be split again
    // from its start without end.
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return words;
}

// Each mode takes what it can honour and refuses the rest, wherever --headless stands.
TEST(Options, EachModeTakesWhatItHonoursAndRefusesTheRest) {
  // windowBuilt is handed to the parser as an argument, so one test program covers builds with and
  // without the game window.
  const struct {
    Program program;
    bool windowBuilt;
    std::string line;
    std::string error;  // empty: accepted
  } cases[] = {
      {Program::Lido, true, "--frames 600 --summary s.json --report r.html", ""},
      {Program::Lido, true, "--minutes 2 --bot --seed 4", ""},
      {Program::Lido, true, "--speed max", "--speed works only in a headless run"},
      {Program::Lido, true, "--speed 3 --headless", ""},
      {Program::Lido, true, "--verbose --bot", ""},
      {Program::Lido, true, "--headless --verbose", ""},
      {Program::Viewer, true, "--verbose", "unknown option '--verbose'"},
      {Program::Lido, true, "--gles --headless", "--gles needs the game window; leave out --headless"},
      {Program::Lido, true, "--screenshot a.png --headless", "--screenshot needs the game window"},
      {Program::Lido, true, "--record-input r.txt --headless", "--record-input needs the game window"},
      {Program::Lido, true, "--window 412x915 --headless --input-script s.txt", ""},
      {Program::Lido, false, "--screenshot a.png", "--screenshot needs the game window, and this build has none"},
      {Program::Lido, true, "--after-frames 3", "--after-frames goes with --screenshot"},
      {Program::Lido, true, "--screenshot a.png --after-frames 0", "--after-frames needs a whole number of 1 or more"},
      {Program::Lido, true, "--frames", "--frames needs a value"},
      {Program::Lido, true, "--frames 5 --minutes 1", "give --minutes or --frames, not both"},
      {Program::Lido, true, "--bot --input-script s.txt", "give --input-script or --bot, not both"},
      {Program::Lido, true, "--window 10x10", "--window needs a size such as 540x960"},
      {Program::Lido, true, "--fly", "unknown option '--fly'"},
      {Program::Viewer, true, "--window 720x1280 --gles --screenshot v.png --after-frames 5", ""},
      {Program::Viewer, true, "--bot", "unknown option '--bot'"},
      {Program::Viewer, true, "--headless", "unknown option '--headless'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const ParseResult result = ParseOptions(Words(c.line), c.program, c.windowBuilt);
    // Accepted lines need a comparison of their own: an empty string is found in any message, so
    // the search below would pass whatever the parser said.
    if (c.error.empty()) {
      EXPECT_EQ(result.error, "");
    } else {
      // The expected text is only a part of the message, so a row may stop before the explanation
      // that follows.
      EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
    }
  }
}

TEST(Options, ValuesLandWhereTheRunReadsThem) {
  const ParseResult window = ParseOptions(Words("--frames 600 --window 412x915 --screenshot a.png --after-frames 7"));
  // Stops the test here, since the options of a refused line say nothing about where values land.
  ASSERT_EQ(window.error, "");
  EXPECT_FALSE(window.options.headless);
  EXPECT_EQ(window.options.frames, 600);
  EXPECT_EQ(window.options.windowWidth, 412);
  EXPECT_EQ(window.options.windowHeight, 915);
  EXPECT_EQ(window.options.afterFrames, 7);
  // --speed stands before the --headless it depends on, so the parser can't refuse it at first
  // sight. --bot-until comes without --bot and is expected to switch the bot on by itself.
  const ParseResult headless = ParseOptions(Words("--speed max --headless --bot-until 3"));
  ASSERT_EQ(headless.error, "");
  EXPECT_TRUE(headless.options.headless);
  EXPECT_TRUE(headless.options.speedMax);
  EXPECT_TRUE(headless.options.bot);
  // Compared exactly: 3 has an exact binary form, so no tolerance is needed.
  EXPECT_EQ(headless.options.botUntil, 3.0);
  EXPECT_FALSE(headless.options.verbose);
  EXPECT_TRUE(ParseOptions(Words("--verbose")).options.verbose);
  // A headless run goes as fast as it can unless told a speed; 1 is real time.
  EXPECT_TRUE(ParseOptions(Words("--headless")).options.speedMax);
  const ParseResult realTime = ParseOptions(Words("--headless --speed 1"));
  EXPECT_FALSE(realTime.options.speedMax);
  EXPECT_EQ(realTime.options.speed, 1.0);
  // A build without the window always runs headless.
  EXPECT_TRUE(ParseOptions({}, Program::Lido, false).options.headless);
}

// Numbers are plain decimals: what strtod would read besides (hexadecimal, a leading space, an
// exponent) is a typing slip or a trick, and a speed must stay one the run can keep to.
TEST(Options, NumbersArePlainDecimals) {
  // The arguments are given ready split, because Words would cut " 1" or "1 " at the space that
  // the case is about.
  const struct {
    std::vector<std::string> args;
    std::string error;  // empty: accepted
  } cases[] = {
      {{"--minutes", "16"}, ""},
      {{"--minutes", "0.5"}, ""},
      {{"--minutes", "0x10"}, "--minutes needs"},
      {{"--minutes", " 1"}, "--minutes needs"},
      {{"--minutes", "1 "}, "--minutes needs"},
      {{"--minutes", "+1"}, "--minutes needs"},
      {{"--minutes", "1e1"}, "--minutes needs"},
      {{"--minutes", "."}, "--minutes needs"},
      {{"--bot-until", "-1"}, "--bot-until needs"},
      {{"--bot-until", "1,5"}, "--bot-until needs"},
      {{"--seed", " 7"}, "--seed needs"},
      {{"--headless", "--speed", "0.01"}, ""},
      {{"--headless", "--speed", "1000"}, ""},
      {{"--headless", "--speed", "1e-300"}, "--speed needs 'max' or a number from 0.01 to 1000, not '1e-300'"},
      {{"--headless", "--speed", "0.001"}, "--speed needs"},
      {{"--headless", "--speed", "1001"}, "--speed needs"},
      // A value is quoted short, however long it is.
      {{"--headless", "--speed", std::string(100000, '9')}, "not '" + std::string(40, '9') + "...'"},
      {{std::string(100000, 'x')}, "unknown option '" + std::string(40, 'x') + "...' (see --help)"},
  };
  for (const auto& c : cases) {
    // Cut to 50 characters, as the last argument can be 100000 long and would flood the output of
    // a failure.
    SCOPED_TRACE(c.args.back().substr(0, 50));
    const ParseResult result = ParseOptions(c.args);
    if (c.error.empty()) {
      EXPECT_EQ(result.error, "");
    } else {
      EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error.substr(0, 200);
      // The search above would still pass if the message repeated the whole argument elsewhere.
      // With at most 40 characters of it quoted, a refusal stays under 200 even for the argument
      // of 100000.
      EXPECT_LT(result.error.size(), 200u);
    }
  }
}

// The help is the table: every option a program takes is listed, and nothing else.
TEST(Options, TheHelpListsExactlyWhatEachProgramTakes) {
  const std::string lido = UsageText(Program::Lido);
  const std::string viewer = UsageText(Program::Viewer);
  for (const OptionSpec& spec : OptionTable()) {
    // Rebuilds the start of an option's line in the help. The space after a name without a value
    // keeps one option from passing for another: "  --bot " is not found in a line that starts
    // with "  --bot-until".
    const std::string listed =
        "  " + std::string(spec.name) + (spec.value.empty() ? " " : " " + std::string(spec.value));
    // Comparing two truth values checks both directions: an option missing from the help fails,
    // and so does one listed for a program that doesn't take it. One mode of the two is enough for
    // lido to list it.
    EXPECT_EQ(lido.find(listed) != std::string::npos, (spec.modes & (kWindow | kHeadless)) != 0) << spec.name;
    EXPECT_EQ(viewer.find(listed) != std::string::npos, (spec.modes & kViewer) != 0) << spec.name;
  }
  // Written out by hand, because the loop takes its expected text from the same table as the help
  // and would follow a wrong entry there.
  EXPECT_NE(lido.find("--speed max|X"), std::string::npos);
  EXPECT_NE(lido.find("[headless]"), std::string::npos);
}

}  // namespace
}  // namespace lido
