/*
 * Turns the command line into an Options value or a single error message. ParseOptions walks the
 * arguments once, checking each value as it is read, and then tests combinations that make no
 * sense together. The two number parsers accept a text only when all of it is a number, so a slip
 * such as "10x" is reported and not cut to 10. Nothing is printed and no file is touched here; the
 * caller decides what to do with the result.
 */
#include "tools/lido/options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace lido {
namespace {

// At 3600 frames a minute this comes to 3.6 billion frames, more than 32 bits hold but well within
// a long long.
constexpr double kMostMinutes = 1e6;

// from_chars takes no leading space or plus sign and reports a number too large for the type. The
// check on the end pointer refuses trailing text: "12x" stops at the x and fails.
bool ParseInt(const std::string& text, long long& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// strtod skips leading spaces and accepts forms such as "1e3". It also reads "inf" and "nan", and
// turns "1e999" into infinity; isfinite refuses these, so the range checks in the callers compare
// real numbers.
bool ParseNumber(const std::string& text, double& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return end == text.c_str() + text.size() && std::isfinite(out);
}

}  // namespace

std::string UsageText() {
  return "usage: lido [options]\n"
         "\n"
         "  --headless            run without a window\n"
         "  --bot                 let the autoplay player play\n"
         "  --bot-until M         the autoplay player lets go after M game minutes (implies --bot)\n"
         "  --seed N              seed of the game's random numbers (default 1)\n"
         "  --minutes M           stop after M minutes of game time\n"
         "  --frames N            stop after N frames\n"
         "  --speed max|X         as fast as the machine goes, or X times real time (default 1)\n"
         "  --data-dir DIR        where the save, prefs and logs live (default ~/.local/share/lido;\n"
         "                        headless runs use ~/.local/share/lido-headless, never the player's)\n"
         "  --level FILE          the level file (default: the installed one, else assets/levels/beach_club.json)\n"
         "  --summary FILE        write a JSON summary of the run\n"
         "  --report FILE         write an HTML report with charts of the run\n"
         "  --window WxH          window size (default 540x960)\n"
         "  --fullscreen          start in full screen (F11 toggles)\n"
         "  --gles                draw with OpenGL ES 3.0 (used by itself without OpenGL 3.3)\n"
         "  --screenshot FILE     write a PNG of frame N (see --after-frames) and quit\n"
         "  --after-frames N      the frame for --screenshot\n"
         "  --input-script FILE   play the touches and keys of FILE, at a fixed 1/60 s per frame\n"
         "                        (headless, the run ends at its last event)\n"
         "  --record-input FILE   write this session's touches and keys to FILE, for --input-script\n"
         "  --version             print the version\n"
         "  --help                print this help\n";
}

// The first mistake ends the parsing. When an option is repeated the last value counts, since each
// one simply writes its field.
ParseResult ParseOptions(const std::vector<std::string>& args) {
  ParseResult result;
  Options& o = result.options;
  // The result returned on an error still holds the options read so far, so callers have to look
  // at the error before using them.
  auto fail = [&](const std::string& message) {
    result.error = message;
    return result;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Moves i on to the value, so the loop does not read it again as an option. It returns false
    // when the option is the last argument. The next argument is taken whatever it looks like:
    // "--seed --bot" fails because "--bot" is not a number.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--bot") {
      o.bot = true;
    } else if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--version") {
      o.version = true;
    } else if (arg == "--fullscreen") {
      o.fullscreen = true;
    } else if (arg == "--gles") {
      o.gles = true;
    } else if (arg == "--seed") {
      long long n = 0;
      // The sign is checked before the cast, as a negative number would turn into a huge unsigned
      // seed.
      if (!value(v) || !ParseInt(v, n) || n < 0) return fail("--seed needs a whole number of 0 or more");
      o.seed = static_cast<uint64_t>(n);
    } else if (arg == "--minutes") {
      // At least one frame of 1/60 s, and few enough frames to count.
      double m = 0;
      // The lower bound matches the rounding to frames in the headless run: 0.0003 minutes are
      // 1.08 frames and give one, while less than half a frame would round to none.
      if (!value(v) || !ParseNumber(v, m) || m * 3600.0 < 0.5 || m > kMostMinutes) {
        return fail("--minutes needs a number of minutes from 0.0003 (one frame) to 1000000");
      }
      o.minutes = m;
    } else if (arg == "--bot-until") {
      double m = 0;
      if (!value(v) || !ParseNumber(v, m) || m < 0) return fail("--bot-until needs a number of minutes of 0 or more");
      o.botUntil = m;
      // Setting bot here makes the combination checks below cover --bot-until as well.
      o.bot = true;
    } else if (arg == "--frames") {
      long long n = 0;
      if (!value(v) || !ParseInt(v, n) || n <= 0) return fail("--frames needs a whole number above 0");
      o.frames = n;
    } else if (arg == "--speed") {
      if (!value(v)) return fail("--speed needs 'max' or a number above 0");
      if (v == "max") {
        o.speedMax = true;
      } else {
        double x = 0;
        if (!ParseNumber(v, x) || x <= 0) return fail("--speed needs 'max' or a number above 0, not '" + v + "'");
        // Clears an earlier "--speed max", so that the later of two --speed options wins.
        o.speedMax = false;
        o.speed = x;
      }
    } else if (arg == "--data-dir") {
      // An empty name is refused because an empty string in the options means that none was given,
      // and the default would be used without a word.
      if (!value(o.dataDir) || o.dataDir.empty()) return fail("--data-dir needs a folder");
    } else if (arg == "--level") {
      if (!value(o.level) || o.level.empty()) return fail("--level needs a file");
    } else if (arg == "--summary") {
      if (!value(o.summary) || o.summary.empty()) return fail("--summary needs a file");
    } else if (arg == "--report") {
      if (!value(o.report) || o.report.empty()) return fail("--report needs a file");
    } else if (arg == "--screenshot") {
      if (!value(o.screenshot) || o.screenshot.empty()) return fail("--screenshot needs a file");
    } else if (arg == "--after-frames") {
      long long n = 0;
      if (!value(v) || !ParseInt(v, n) || n < 0) return fail("--after-frames needs a whole number of 0 or more");
      o.afterFrames = n;
    } else if (arg == "--input-script") {
      if (!value(o.inputScript) || o.inputScript.empty()) return fail("--input-script needs a file");
    } else if (arg == "--record-input") {
      if (!value(o.recordInput) || o.recordInput.empty()) return fail("--record-input needs a file");
    } else if (arg == "--window") {
      // For "540x960" x is 3, and the parts on both sides of it must be whole numbers; "540x960x2"
      // fails because "960x2" is not one. A missing value counts as a missing x, and this is
      // tested before the text is cut. The range check comes before the casts, so the sizes fit an
      // int.
      const size_t x = value(v) ? v.find('x') : std::string::npos;
      long long w = 0, h = 0;
      if (x == std::string::npos || !ParseInt(v.substr(0, x), w) || !ParseInt(v.substr(x + 1), h) || w < 64 || h < 64 ||
          w > 16384 || h > 16384) {
        return fail("--window needs a size such as 540x960");
      }
      o.windowWidth = static_cast<int>(w);
      o.windowHeight = static_cast<int>(h);
    } else {
      return fail("unknown option '" + arg + "' (see --help)");
    }
  }
  // Combinations are checked after the loop, so the order of the options on the command line does
  // not matter.
  if (o.minutes && o.frames) return fail("give --minutes or --frames, not both");
  if (o.headless && !o.screenshot.empty()) return fail("--screenshot needs the game window; leave out --headless");
  if (o.afterFrames > 0 && o.screenshot.empty()) return fail("--after-frames goes with --screenshot");
  if (!o.inputScript.empty() && o.bot) return fail("give --input-script or --bot, not both: both would play");
  // A recording needs the window and a person at the controls, so it is refused with a headless
  // run, with the autoplay player and with a script.
  if (!o.recordInput.empty() && (o.headless || o.bot || !o.inputScript.empty())) {
    return fail(
        "--record-input records a person playing in the window: leave out --headless, --bot and --input-script");
  }
  return result;
}

}  // namespace lido
