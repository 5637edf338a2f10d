/*
 * Starts the game from the command line, in a window or headless. main reads the options, sets the
 * data folder, opens the log in it and loads the level, in that order, and each failure ends the
 * program with a message. A headless run then yields the RunStats from which the printed summary,
 * the JSON and the HTML report are made. The exit code is 2 for bad options, folder or level, and
 * 1 when the window cannot open or an output file cannot be written.
 */
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/data_folder.h"
#include "game/level/level_loader.h"
#include "tools/lido/headless_run.h"
#include "tools/lido/options.h"
#include "tools/lido/run_stats.h"

#ifdef LIDO_HAS_DESKTOP
#include <memory>

#include "app/desktop_app.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "game/avatar/stackmanager.h"
#include "game/level/club_scene.h"
#include "tools/lido/autoplay_player.h"
#endif

namespace {

// Set by the signal handler and polled before each frame of the headless run. The handler does no
// more than this, as a signal may arrive in the middle of any other work; this type is one the
// standard lets it write.
volatile std::sig_atomic_t interrupted = 0;
void OnInterrupt(int) { interrupted = 1; }

bool WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  // Closing before the check flushes the buffer, so a disk that fills up on the last bytes is
  // noticed. A failed open also ends here, since the stream keeps its error state.
  out.close();
  if (!out) {
    std::cerr << "lido: cannot write " << path << "\n";
    return false;
  }
  return true;
}

void PrintSummary(const lido::RunStats& s) {
  auto at = [](const std::optional<double>& t) {
    if (!t) return std::string("not yet");
    char buf[32];
    // Drops fractions and does not go over to hours: 125.7 s print as 2:05 and 3700 s as 61:40.
    std::snprintf(buf, sizeof buf, "%d:%02d", static_cast<int>(*t / 60), static_cast<int>(*t) % 60);
    return std::string(buf);
  };
  std::printf("%.0f game seconds in %.1f s (%.0f frames per second)\n", s.gameSeconds, s.wallSeconds,
              s.framesPerWallSecond());
  std::printf("money %lld (earned %lld), guests served %d\n", s.money, s.moneyEarned, s.guestsServed);
  std::printf("tutorial step %d, finished %s\n", s.tutorialStep, at(s.tutorialFinishedAt).c_str());
  std::printf("loungers %d/%d, zones %d/%d, everything unlocked %s\n", s.loungersUnlocked, s.loungersTotal,
              s.zonesUnlocked, s.zonesTotal, at(s.everythingUnlockedAt).c_str());
  std::printf("helpers %d, upgrades %d, towels lost %d, error lines %d\n", s.helpers, s.upgradesBought, s.towelsLost,
              s.errorLines);
}

#ifdef LIDO_HAS_DESKTOP
// The game in its window; with --bot the autoplay player's finger plays it.
int RunWindow(const lido::Level& level, const lido::Options& options) {
  lido::DesktopOptions window;
  window.width = options.windowWidth;
  window.height = options.windowHeight;
  window.fullscreen = options.fullscreen;
  window.screenshotFile = options.screenshot;
  // Zero or less leaves the window's own default in place.
  if (options.afterFrames > 0) window.screenshotAfterFrames = static_cast<int>(options.afterFrames);
  lido::DesktopApp app(window);
  if (!app.ok()) {
    std::cerr << "lido: cannot open the game window (" << app.error() << "); try --headless\n";
    return 1;
  }
  // Before the club is built, so that random numbers drawn while building it follow the seed too.
  lido::Random::InitState(options.seed);
#ifndef NDEBUG
  // A debug build of the desktop game answers the stack's development keys.
  lido::Stackmanager::developmentKeys = true;
#endif
  // The order of these three matters: the club is built into the engine and the bot is given both,
  // so they must be destroyed in reverse.
  lido::Engine engine;
  lido::ClubScene club = lido::BuildClubScene(engine, level);
  std::unique_ptr<lido::AutoplayPlayer> bot;
  if (options.bot) bot = std::make_unique<lido::AutoplayPlayer>(club, engine.input());
  return app.Run(engine, [&] {
    // botUntil is in minutes: 2.5 means 150 game seconds. LetGo comes before the reset, and the
    // empty pointer then turns the rest of this callback into a no-op.
    if (bot && options.botUntil && engine.time().time >= *options.botUntil * 60.0) {
      bot->LetGo();
      bot.reset();
    }
    if (bot) bot->BeforeFrame();
  });
}
#endif

}  // namespace

// The game's one binary: the desktop game, or the same game headless (tests, autoplay,
// balance runs).
int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const lido::ParseResult parsed = lido::ParseOptions(args);
  if (!parsed.error.empty()) {
    std::cerr << "lido: " << parsed.error << "\n";
    return 2;
  }
  lido::Options options = parsed.options;
  if (options.help) {
    std::cout << lido::UsageText();
    return 0;
  }
  if (options.version) {
    std::cout << "lido 0.1.0\n";
    return 0;
  }

  const std::filesystem::path dataDir =
      options.dataDir.empty() ? lido::DataFolder::Default() : std::filesystem::path(options.dataDir);
  // An empty path is refused before Set sees it. The folder has to be set before the log below
  // asks it for a file name.
  if (dataDir.empty() || !lido::DataFolder::Set(dataDir)) {
    std::cerr << "lido: cannot use the data folder '" << dataDir.string() << "' (give one with --data-dir)\n";
    return 2;
  }
  lido::Log::SetFile(lido::DataFolder::File("log.txt").string());

  const std::filesystem::path levelFile =
      options.level.empty() ? lido::LevelLoader::DefaultFile() : std::filesystem::path(options.level);
  const lido::LevelLoader::Result level = lido::LevelLoader::Load(levelFile);
  if (!level) {
    std::cerr << "lido: " << level.error << "\n";
    return 2;
  }

  if (!options.headless) {
#ifdef LIDO_HAS_DESKTOP
    return RunWindow(*level.level, options);
#else
    std::cerr << "lido: this build has no game window; running headless\n";
    // Falls through to the headless run below instead of ending.
    options.headless = true;
#endif
  }

  // An interrupted run leaves its frame loop as a finished one does: it still saves, and the
  // summary and the files below are still written.
  std::signal(SIGINT, OnInterrupt);
  std::signal(SIGTERM, OnInterrupt);
  // Without a list of beach levels the run stays on this one, and a request for another beach is
  // taken and ignored. Progress goes to stderr, which leaves stdout to the summary.
  const lido::RunStats stats = lido::HeadlessRun(*level.level, options).Run(stderr, [] { return interrupted != 0; });
  PrintSummary(stats);
  bool written = true;
  if (!options.summary.empty()) written = WriteFile(options.summary, lido::SummaryJson(stats)) && written;
  // WriteFile stands on the left of the &&, so the report is still tried after the summary has
  // failed, and either failure makes the exit code 1.
  if (!options.report.empty()) written = WriteFile(options.report, lido::HtmlReport(stats)) && written;
  return written ? 0 : 1;
}
