#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace lido {

class InputScript;

// How the desktop window runs, from the command line:
//   --window WxH          window size in screen points (default 540x960, portrait)
//   --fullscreen          start in full screen (F11 switches while playing)
//   --screenshot FILE     write a PNG of frame N (see --after-frames) and quit
//   --after-frames N      the frame the screenshot is taken of (default 60)
//   --screenshot-dir DIR  where F12 puts screenshots (default: "screenshots" in the data folder)
//   --gles                draw with OpenGL ES 3.0 even where desktop OpenGL 3.3 is there
struct DesktopOptions {
  int width = 540;
  int height = 960;
  bool fullscreen = false;
  // OpenGL ES 3.0 rather than desktop OpenGL 3.3 core (which falls back to ES by itself).
  bool gles = false;
  std::string title = "Lido";
  std::filesystem::path screenshotFile;
  int screenshotAfterFrames = 60;
  std::filesystem::path screenshotFolder;
  // Arrow keys and WASD push the on-screen joystick as a finger would.
  bool keyboardJoystick = true;
  // Open no visible window (benchmarks).
  bool hidden = false;
  // Plays this input script (its screenshots go beside it), or records the session's touches
  // and keys into a script file; either runs the game at a fixed 1/60 s per frame.
  const InputScript* inputScript = nullptr;
  std::filesystem::path inputScriptFolder;
  std::filesystem::path recordInput;

  // Reads the options above out of the arguments; what it does not know is left in `rest`
  // for the caller. False, with a message in `error`, for a known option with a bad value.
  static bool Parse(const std::vector<std::string>& args, DesktopOptions& out, std::vector<std::string>& rest,
                    std::string& error);
};

}  // namespace lido
