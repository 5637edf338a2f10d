#pragma once

#include <filesystem>
#include <string>
#include "game/engine_names.h"

namespace engine {
class InputScript;
}  // namespace engine

namespace lido {

struct Options;

// How the desktop window runs: its size, full screen, the kind of OpenGL, screenshots, and a
// script to play or a recording to make. Filled from the command line (`From`) or by hand
// (benchmarks).
struct DesktopOptions {
  int width = 540;
  int height = 960;
  bool fullscreen = false;
  // OpenGL ES 3.0 rather than desktop OpenGL 3.3 core (which falls back to ES by itself).
  bool gles = false;
  std::string title = "Lido";
  std::filesystem::path screenshotFile;
  int screenshotAfterFrames = 60;
  // Where F12 puts screenshots; empty for "screenshots" in the data folder.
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

  // The window's part of the command line.
  static DesktopOptions From(const Options& options);
};

}  // namespace lido
