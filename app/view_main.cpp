// lido-view: the level's club with everything bought, in a window, for looking at the renderer
// and taking screenshots. The player's save is never touched.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/desktop_app.h"
#include "app/full_club.h"
#include "game/engine_names.h"
#include "game/level/level_loader.h"
#include "lido_version.h"
#include "tools/lido/options.h"
#include "tools/lido/options_files.h"
#include "tools/lido/run_folders.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const lido::ParseResult parsed = lido::ParseOptions(args, lido::Program::Viewer);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "lido-view: %s\n", parsed.error.c_str());
    // Exit code 2 stands for a bad option, output file or level, and 1 for an app that could not
    // start.
    return 2;
  }
  if (parsed.options.help) {
    std::cout << lido::UsageText(lido::Program::Viewer);
    return 0;
  }
  if (parsed.options.version) {
    std::cout << "lido-view " LIDO_VERSION "\n";
    return 0;
  }
  const std::vector<std::filesystem::path> dataFolders = lido::RunFolders::GameFolders();
  // Comes before the level is loaded and the app is made, so a refused output file ends the run
  // before either happens.
  if (const std::string problem = lido::CheckOutputFiles(parsed.options, dataFolders, lido::LevelLoader::DefaultFile());
      !problem.empty()) {
    std::fprintf(stderr, "lido-view: %s\n", problem.c_str());
    return 2;
  }
  lido::DesktopOptions options = lido::DesktopOptions::From(parsed.options);
  options.title = "Lido viewer";
  const lido::LevelLoader::Result level = lido::LevelLoader::Load(lido::LevelLoader::DefaultFile());
  if (!level) {
    std::fprintf(stderr, "lido-view: %s\n", level.error.c_str());
    return 2;
  }
  // The constructor reports failure through ok() and error(), so ok() has to be asked before Run.
  lido::DesktopApp app(options);
  if (!app.ok()) {
    std::fprintf(stderr, "lido-view: %s\n", app.error().c_str());
    return 1;
  }
  // Dereferencing the level relies on the check above. As full is declared last, it is destroyed
  // first, while the app and the level it was built from still exist.
  lido::FullClub full(*level.level);
  full.engine().targetFrameRate = 60;
  full.engine().vSyncCount = 0;
  return app.Run(full.engine());
}
