// lido-view: the demo club in a window, for looking at the renderer and taking screenshots.
#include <cstdio>
#include <string>
#include <vector>

#include "app/demo_club.h"
#include "app/desktop_app.h"
#include "engine/core/engine.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  lido::DesktopOptions options;
  options.title = "Lido viewer";
  std::vector<std::string> rest;
  std::string error;
  if (!lido::DesktopOptions::Parse(args, options, rest, error)) {
    std::fprintf(stderr, "lido-view: %s\n", error.c_str());
    return 2;
  }
  if (!rest.empty()) {
    std::fprintf(stderr, "lido-view: unknown argument %s\n", rest.front().c_str());
    return 2;
  }
  lido::Engine engine;
  engine.targetFrameRate = 60;
  engine.vSyncCount = 0;
  lido::DesktopApp app(options);
  if (!app.ok()) {
    std::fprintf(stderr, "lido-view: %s\n", app.error().c_str());
    return 1;
  }
  lido::BuildDemoClub(engine);
  return app.Run(engine);
}
