#pragma once

#include <optional>
#include <string>
#include <vector>

namespace lido {

// The command line of `lido`.
struct Options {
  bool headless = false;
  bool bot = false;
  bool help = false;
  bool version = false;
  uint64_t seed = 1;
  std::optional<double> minutes;   // of game time
  std::optional<double> botUntil;  // game minutes after which the autoplay player lets go
  std::optional<long long> frames;
  bool speedMax = false;
  double speed = 1.0;  // times real time, when not max
  std::string dataDir;
  std::string level;
  std::string summary;
  std::string report;
  int windowWidth = 540;
  int windowHeight = 960;
  bool fullscreen = false;
  bool gles = false;  // OpenGL ES 3.0 for the window
  std::string screenshot;
  long long afterFrames = 0;
  std::string inputScript;  // touches and keys to play, at a fixed 1/60 s per frame
  std::string recordInput;  // where the window writes the session's touches and keys
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the command line is good
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace lido
