/*
 * Turns the command line into an Options by way of one table, kTable, whose rows pair an option's
 * name and help with the runs that take it and a function that checks and stores its value.
 * ParseOptions settles the run's mode first, then looks up each argument with Find, tests the
 * row's mode bits and calls its `apply`; checks on pairs of options come last. The first problem
 * ends the parse. UsageText prints from the same table, so a new row reaches both the parser and
 * the help.
 */
#include "tools/lido/options.h"

#include <algorithm>
#include <charconv>

#include "engine/core/user_text.h"
#include "game/engine_names.h"

namespace lido {
namespace {

// Inclusive, and written out again as 1000000 in the --minutes message, so the two change
// together.
constexpr double kMostMinutes = 1e6;
// Slower than a hundredth of real time nobody watches; faster than a thousand times is 'max'.
constexpr double kSlowestSpeed = 0.01;
// Both speed bounds are inclusive and are repeated as 0.01 and 1000 in the --speed message.
constexpr double kFastestSpeed = 1000.0;
// The modes are single bits, so a row's set of runs is their sum: 3 here, 5 for kWindows and 7 for
// kEverywhere.
constexpr unsigned kRuns = kWindow | kHeadless;
constexpr unsigned kWindows = kWindow | kViewer;
constexpr unsigned kEverywhere = kWindow | kHeadless | kViewer;

// Takes the text only as a whole: "12x" stops before the end and fails, as do a leading space, a
// plus sign and a number too large for long long. `out` may have been written even so ("12x"
// leaves 12), so callers use it only after true.
bool ParseInt(const std::string& text, long long& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// A value that names a file or folder: anything but empty.
std::string Path(std::string& out, const std::string& value, const char* problem) {
  if (value.empty()) return problem;
  out = value;
  return "";
}

// An option without a value that turns one field on.
template <bool Options::*field>
std::string Switch(Options& options, const std::string&) {
  // The field is a template argument because `apply` is a plain function pointer and has nowhere
  // to keep which field to set.
  options.*field = true;
  return "";
}

// Lambdas in the rows must capture nothing, or they would not convert to the `apply` pointer. A
// row with an empty value text is a switch, and the parser then takes no further argument for it.
const OptionSpec kTable[] = {
    {"--headless", "", "run without a window", kRuns, &Switch<&Options::headless>},
    {"--bot", "", "let the autoplay player play", kRuns, &Switch<&Options::bot>},
    {"--bot-until", "M", "the autoplay player lets go after M game minutes (implies --bot)", kRuns,
     [](Options& o, const std::string& v) {
       double m = 0;
       if (!ParsePlainDecimal(v, m) || m < 0) return std::string("--bot-until needs a number of minutes of 0 or more");
       o.botUntil = m;
       // Setting `bot` here also lets the later checks refuse --bot-until together with
       // --input-script or --record-input.
       o.bot = true;
       return std::string();
     }},
    {"--seed", "N", "seed of the game's random numbers (default 1)", kRuns,
     [](Options& o, const std::string& v) {
       long long n = 0;
       // The number is read as a signed long long, so the largest seed accepted is
       // 9223372036854775807.
       if (!ParseInt(v, n) || n < 0) return std::string("--seed needs a whole number of 0 or more");
       o.seed = static_cast<uint64_t>(n);
       return std::string();
     }},
    {"--minutes", "M", "stop after M minutes of game time (the game saves as it quits)", kRuns,
     [](Options& o, const std::string& v) {
       // At least one frame of 1/60 s, and few enough frames to count.
       double m = 0;
       // Minutes times 3600 are frames at 60 a second: 0.0003 gives 1.08 and passes, 0.0001 gives
       // 0.36 and is refused.
       if (!ParsePlainDecimal(v, m) || m * 3600.0 < 0.5 || m > kMostMinutes) {
         return std::string("--minutes needs a number of minutes from 0.0003 (one frame) to 1000000");
       }
       o.minutes = m;
       return std::string();
     }},
    {"--frames", "N", "stop after N frames", kRuns,
     [](Options& o, const std::string& v) {
       long long n = 0;
       if (!ParseInt(v, n) || n <= 0) return std::string("--frames needs a whole number above 0");
       o.frames = n;
       return std::string();
     }},
    {"--speed", "max|X", "as fast as the machine goes (the default), or X times real time (1: real time)", kHeadless,
     [](Options& o, const std::string& v) {
       if (v == "max") {
         // `speed` keeps what an earlier --speed gave it, which does not matter while speedMax is
         // set.
         o.speedMax = true;
         return std::string();
       }
       double x = 0;
       if (!ParsePlainDecimal(v, x) || x < kSlowestSpeed || x > kFastestSpeed) {
         return "--speed needs 'max' or a number from 0.01 to 1000, not '" + EchoOf(v) + "'";
       }
       // speedMax starts out true, so a number has to clear it before `speed` counts.
       o.speedMax = false;
       o.speed = x;
       return std::string();
     }},
    {"--data-dir", "DIR",
     "keep the save, prefs and logs all in DIR (by default the save and\n"
     "prefs live in ~/.local/share/lido, the logs in ~/.local/state/lido;\n"
     "headless runs use lido-headless there, never the player's)",
     kRuns, [](Options& o, const std::string& v) { return Path(o.dataDir, v, "--data-dir needs a folder"); }},
    {"--level", "FILE",
     "the level file (default: the installed one, or that of the sources\n"
     "of a build; else assets/levels/beach_club.json)",
     kRuns, [](Options& o, const std::string& v) { return Path(o.level, v, "--level needs a file"); }},
    {"--summary", "FILE", "write a JSON summary of the run", kRuns,
     [](Options& o, const std::string& v) { return Path(o.summary, v, "--summary needs a file"); }},
    {"--report", "FILE", "write an HTML report with charts of the run", kRuns,
     [](Options& o, const std::string& v) { return Path(o.report, v, "--report needs a file"); }},
    {"--window", "WxH", "window size (default 540x960; headless, the screen a script plays on)", kEverywhere,
     [](Options& o, const std::string& v) {
       // Splits at the first 'x': "540x960" gives "540" and "960", while "540x960x2" leaves
       // "960x2", which ParseInt refuses, and "x960" leaves an empty width. The test for a missing
       // 'x' must come first, since the substr calls rely on its position.
       const size_t x = v.find('x');
       long long w = 0, h = 0;
       if (x == std::string::npos || !ParseInt(v.substr(0, x), w) || !ParseInt(v.substr(x + 1), h) || w < 64 ||
           h < 64 || w > 16384 || h > 16384) {
         return std::string("--window needs a size such as 540x960");
       }
       // The range check above has bounded both sides to 64..16384, so the narrowing to int loses
       // nothing.
       o.windowWidth = static_cast<int>(w);
       o.windowHeight = static_cast<int>(h);
       return std::string();
     }},
    {"--fullscreen", "", "start in full screen (F11 toggles)", kWindows, &Switch<&Options::fullscreen>},
    {"--gles", "", "draw with OpenGL ES 3.0 (used by itself without OpenGL 3.3)", kWindows, &Switch<&Options::gles>},
    {"--screenshot", "FILE", "write a PNG of frame N (see --after-frames) and quit", kWindows,
     [](Options& o, const std::string& v) { return Path(o.screenshot, v, "--screenshot needs a file"); }},
    {"--after-frames", "N", "the frame for --screenshot (default 60)", kWindows,
     [](Options& o, const std::string& v) {
       long long n = 0;
       if (!ParseInt(v, n) || n < 1) return std::string("--after-frames needs a whole number of 1 or more");
       // The default of 60 is not stored in Options, so that ParseOptions can tell whether the
       // option was given.
       o.afterFrames = n;
       return std::string();
     }},
    {"--screenshot-dir", "DIR", "where F12 saves screenshots (default: screenshots in the data folder)", kWindows,
     [](Options& o, const std::string& v) { return Path(o.screenshotDir, v, "--screenshot-dir needs a folder"); }},
    {"--input-script", "FILE",
     "play the touches and keys of FILE, at a fixed 1/60 s per frame\n"
     "(headless, the run ends at its last event)",
     kRuns, [](Options& o, const std::string& v) { return Path(o.inputScript, v, "--input-script needs a file"); }},
    {"--record-input", "FILE", "write this session's touches and keys to FILE, for --input-script", kWindow,
     [](Options& o, const std::string& v) { return Path(o.recordInput, v, "--record-input needs a file"); }},
    {"--verbose", "",
     "show every log line on the terminal, not only warnings and errors\n"
     "(log.txt in the state folder, ~/.local/state/lido, keeps them all)",
     kRuns, &Switch<&Options::verbose>},
    {"--version", "", "print the version", kEverywhere, &Switch<&Options::version>},
    {"--help", "", "print this help", kEverywhere, &Switch<&Options::help>},
};

unsigned ProgramModes(Program program) { return program == Program::Viewer ? kViewer : kRuns; }

const OptionSpec* Find(std::string_view name, Program program) {
  // The short form has no row of its own, so the help does not list it.
  if (name == "-h") name = "--help";
  for (const OptionSpec& spec : kTable) {
    // An option of the other program counts as not found: `lido-view --bot` is an unknown option.
    // For lido both of its modes match here, so `lido --speed 2` is found and then refused by
    // WrongMode with a better reason.
    if (spec.name == name && (spec.modes & ProgramModes(program)) != 0) return &spec;
  }
  return nullptr;
}

// Why an option the program knows does not go with this run.
std::string WrongMode(const OptionSpec& spec, unsigned mode, bool windowBuilt) {
  const std::string name(spec.name);
  // Find has matched one of lido's two modes, so an option refused in a headless run is one for
  // the window, and the last return is left for a headless option in a window run. The viewer has
  // a single mode and does not get here.
  if (mode == kHeadless && (spec.modes & kWindow) != 0) {
    return windowBuilt ? name + " needs the game window; leave out --headless"
                       : name + " needs the game window, and this build has none";
  }
  return name + " works only in a headless run (add --headless)";
}

}  // namespace

std::span<const OptionSpec> OptionTable() { return kTable; }

std::string_view ModeNote(const OptionSpec& spec) {
  // The viewer's bit is masked off first: --window (7) and --bot (3) both come to 3 and get no
  // note, while --fullscreen (5) comes to 1 and gets " [window]".
  const unsigned runs = spec.modes & kRuns;
  if (runs == 0 || runs == kRuns) return "";
  return (runs & kHeadless) ? " [headless]" : " [window]";
}

std::string UsageText(Program program) {
  std::string text = program == Program::Viewer ? "usage: lido-view [options]\n\n" : "usage: lido [options]\n\n";
  const unsigned modes = ProgramModes(program);
  for (const OptionSpec& spec : kTable) {
    if ((spec.modes & modes) == 0) continue;
    std::string head = "  " + std::string(spec.name);
    if (!spec.value.empty()) head += " " + std::string(spec.value);
    // Help text starts at column 24. A head of 22 characters, such as "  --screenshot-dir DIR",
    // gets two spaces; one of 24 or more would still get one space and push its first line to the
    // right.
    head.resize(std::max<size_t>(head.size() + 1, 24), ' ');
    std::string_view help = spec.help;
    // Each pass prints one line of the help, the first behind the option's name and the others
    // behind blanks. A row with no help text would skip the loop and be missing from the list.
    for (bool first = true; !help.empty(); first = false) {
      const size_t end = help.find('\n');
      text += (first ? head : std::string(24, ' ')) + std::string(help.substr(0, end));
      if (program == Program::Lido && first) text += ModeNote(spec);
      text += "\n";
      // Without another line break the rest has just been printed, and the empty view ends the
      // loop.
      help = end == std::string_view::npos ? std::string_view() : help.substr(end + 1);
    }
  }
  return text;
}

ParseResult ParseOptions(const std::vector<std::string>& args, Program program, bool windowBuilt) {
  ParseResult result;
  Options& o = result.options;
  // The result returned still holds the options set before the problem, so a caller has to look at
  // `error` before using them.
  auto fail = [&](const std::string& message) {
    result.error = message;
    return result;
  };
  // The run's mode decides which options it takes, wherever --headless stands.
  unsigned mode = kViewer;
  if (program == Program::Lido) {
    // A build without the window is headless even when the switch is not given.
    const bool headless = !windowBuilt || std::find(args.begin(), args.end(), "--headless") != args.end();
    mode = headless ? kHeadless : kWindow;
  }
  for (size_t i = 0; i < args.size(); ++i) {
    const OptionSpec* spec = Find(args[i], program);
    if (!spec) return fail("unknown option '" + EchoOf(args[i]) + "' (see --help)");
    if ((spec->modes & mode) == 0) return fail(WrongMode(*spec, mode, windowBuilt));
    std::string value;
    if (!spec->value.empty()) {
      if (i + 1 >= args.size()) return fail(std::string(spec->name) + " needs a value (see --help)");
      // The next argument is the value whatever it looks like, and moving `i` keeps it from being
      // read as an option: `--seed --bot` fails in the seed's own check.
      value = args[++i];
    }
    if (const std::string problem = spec->apply(o, value); !problem.empty()) return fail(problem);
  }
  // Taken from the mode, not the switch, so that a build without the window reports a headless run
  // too.
  o.headless = mode == kHeadless;
  // Checks on pairs wait until every argument is read, so the order of the options makes no
  // difference. These fields are optional, so one that holds a value was given.
  if (o.minutes && o.frames) return fail("give --minutes or --frames, not both");
  if (o.afterFrames && o.screenshot.empty()) return fail("--after-frames goes with --screenshot");
  if (!o.inputScript.empty() && o.bot) return fail("give --input-script or --bot, not both: both would play");
  if (!o.recordInput.empty() && (o.bot || !o.inputScript.empty())) {
    return fail("--record-input records a person playing in the window: leave out --bot and --input-script");
  }
  // --help and --version only set their fields, so a mistake elsewhere on the line is still
  // reported as an error.
  return result;
}

}  // namespace lido
