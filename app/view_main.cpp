// lido-view: the level's club with everything bought, in a window, for looking at the renderer
// and taking screenshots. The player's save is never touched.
#include <cstdio>
#include <string>
#include <vector>

#include "app/desktop_app.h"
#include "app/full_club.h"
#include "game/level/level_loader.h"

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
  const lido::LevelLoader::Result level = lido::LevelLoader::Load(lido::LevelLoader::DefaultFile());
  if (!level) {
    std::fprintf(stderr, "lido-view: %s\n", level.error.c_str());
    return 2;
  }
  lido::DesktopApp app(options);
  if (!app.ok()) {
    std::fprintf(stderr, "lido-view: %s\n", app.error().c_str());
    return 1;
  }
  lido::FullClub full(*level.level);
  full.engine().targetFrameRate = 60;
  full.engine().vSyncCount = 0;
  return app.Run(full.engine());
}
