#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lido {

// The command line of `lido` (and of the viewer, which takes the window's part of it).
struct Options {
  bool headless = false;
  bool bot = false;
  bool help = false;
  bool version = false;
  bool verbose = false;  // every log line on the terminal
  uint64_t seed = 1;
  std::optional<double> minutes;   // of game time
  std::optional<double> botUntil;  // game minutes after which the autoplay player lets go
  std::optional<long long> frames;
  bool speedMax = true;  // headless runs go as fast as they can unless given a --speed
  double speed = 1.0;    // times real time, when not max
  std::string dataDir;
  std::string level;
  std::string summary;
  std::string report;
  int windowWidth = 540;
  int windowHeight = 960;
  bool fullscreen = false;
  bool gles = false;  // OpenGL ES 3.0 for the window
  std::string screenshot;
  std::optional<long long> afterFrames;  // the frame --screenshot is taken of (60 when not given)
  std::string screenshotDir;             // where F12 puts screenshots
  std::string inputScript;               // touches and keys to play, at a fixed 1/60 s per frame
  std::string recordInput;               // where the window writes the session's touches and keys
};

// The programs that read this command line, and the ways `lido` runs.
enum class Program { Lido, Viewer };
enum RunModes : unsigned {
  kWindow = 1,    // lido in its window
  kHeadless = 2,  // lido --headless
  kViewer = 4,    // lido-view
};

// One option: its name, the value it takes (empty for a switch), its help (lines joined by
// '\n'), the runs that take it, and what it sets. `apply` returns the problem with the value, or
// an empty string.
struct OptionSpec {
  std::string_view name;
  std::string_view value;
  std::string_view help;
  unsigned modes;
  std::string (*apply)(Options& options, const std::string& value);
};

// Every option, in the order --help lists them. The parser and the help both read it.
std::span<const OptionSpec> OptionTable();

struct ParseResult {
  Options options;
  std::string error;  // empty when the command line is good
};

// `windowBuilt` is false in a build without the game window: then lido always runs headless and
// refuses what only the window does.
ParseResult ParseOptions(const std::vector<std::string>& args, Program program = Program::Lido,
                         bool windowBuilt = true);
std::string UsageText(Program program = Program::Lido);
// What --help adds to an option's first help line when only one kind of run of lido takes it:
// " [headless]", " [window]", or nothing.
std::string_view ModeNote(const OptionSpec& spec);

}  // namespace lido
