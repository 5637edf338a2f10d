#include <algorithm>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/input_script.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/data_folder_lock.h"
#include "game/engine_names.h"
#include "game/core/language.h"
#include "game/core/product.h"
#include "game/core/progress_file.h"
#include "game/core/save_file.h"
#include "game/level/level_loader.h"
#include "game/level/navigation_check.h"
#include "lido_version.h"
#include "tools/lido/headless_run.h"
#include "tools/lido/options.h"
#include "tools/lido/options_files.h"
#include "tools/lido/run_folders.h"
#include "tools/lido/run_stats.h"

#ifdef LIDO_HAS_DESKTOP
#include "app/game_window.h"
#endif

namespace {

volatile std::sig_atomic_t interrupted = 0;
void OnInterrupt(int) { interrupted = 1; }

// Replaced in one step, so that a failed write never leaves half a report.
bool WriteFile(const std::string& path, const std::string& text) {
  std::string error;
  if (!engine::AtomicFile::Write(path, text, &error)) {
    std::cerr << "lido: " << error << "\n";
    return false;
  }
  return true;
}

// The game cannot start now (exit status 1): said on stderr, and in a window for a player who
// started the desktop game without a terminal.
int RefuseStart(const lido::Options& options, const std::string& text) {
  std::cerr << "lido: " << text << "\n";
#ifdef LIDO_HAS_DESKTOP
  if (!options.headless) lido::ShowStartProblem("Lido cannot start: " + text);
#else
  static_cast<void>(options);
#endif
  return 1;
}

// One of the club's beaches; a level that cannot be read or walked is logged and not played.
lido::LevelLoader::Result LoadBeach(int beach) {
  lido::LevelLoader::Result result = lido::LevelLoader::Load(lido::LevelLoader::BeachFile(beach));
  if (result) {
    if (const std::string problem = lido::NavigationCheck::Problem(*result.level); !problem.empty())
      result = {std::nullopt, "no one can walk in it: " + problem};
  }
  if (!result) engine::Log::Error("Beach " + std::to_string(beach) + " cannot be played: " + result.error);
  return result;
}

void PrintSummary(const lido::RunStats& s) {
  // Times are on the club's clock; a club resumed from before there was one cannot tell.
  auto at = [](const std::optional<double>& t, bool before) {
    if (!t && before) return std::string("before this run");
    if (!t) return std::string("not yet");
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d:%02d", static_cast<int>(*t / 60), static_cast<int>(*t) % 60);
    return std::string(buf);
  };
  std::printf("level %d\n", s.level);
  std::printf("%.0f game seconds in %.1f s (%.0f frames per second)\n", s.gameSeconds, s.wallSeconds,
              s.framesPerWallSecond());
  std::printf("money %lld (earned %lld, guests paid %lld), guests served %d\n", s.money, s.moneyEarned, s.moneyPaid,
              s.guestsServed);
  std::printf("tutorial step %d, finished %s\n", s.tutorialStep,
              at(s.tutorialFinishedAt, s.atStart.tutorialFinished && s.endsOnItsFirstBeach()).c_str());
  std::printf("loungers %d/%d, zones %d/%d, everything unlocked %s\n", s.loungersUnlocked, s.loungersTotal,
              s.zonesUnlocked, s.zonesTotal,
              at(s.everythingUnlockedAt, s.atStart.everythingUnlocked && s.endsOnItsFirstBeach()).c_str());
  std::printf("helpers %d, upgrades %d, towels lost %d, error lines %d\n", s.helpers, s.upgradesBought, s.towelsLost,
              s.errorLines);
}

}  // namespace

// The game's one binary and its one start-up: the desktop game in its window, the same game in
// a browser (the window's code, built for the web), or headless (tests, autoplay, balance runs).
int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
#ifdef LIDO_HAS_DESKTOP
  constexpr bool kWindowBuilt = true;
#else
  constexpr bool kWindowBuilt = false;
#endif
  const lido::ParseResult parsed = lido::ParseOptions(args, lido::Program::Lido, kWindowBuilt);
  if (!parsed.error.empty()) {
    std::cerr << "lido: " << parsed.error << "\n";
    return 2;
  }
  const lido::Options options = parsed.options;
  engine::Log::SetVerbose(options.verbose);
  if (!kWindowBuilt && std::find(args.begin(), args.end(), "--headless") == args.end()) {
    std::cerr << "lido: this build has no game window; running headless\n";
  }
  if (options.help) {
    std::cout << lido::UsageText();
    return 0;
  }
  if (options.version) {
    std::cout << "lido " LIDO_VERSION "\n";
    return 0;
  }

  // Everything that can be refused is checked before anything is created or run.
  const lido::RunFolders folders = lido::RunFolders::For(options);
  const std::filesystem::path& dataDir = folders.data;
  if (dataDir.empty()) {
    std::cerr << "lido: neither XDG_DATA_HOME nor HOME is set; give a data folder with --data-dir\n";
    return 2;
  }
  const std::filesystem::path levelFile =
      options.level.empty() ? lido::LevelLoader::DefaultFile() : std::filesystem::path(options.level);
  // Outputs keep out of every folder of the game's: the run's, the player's and the headless ones.
  std::vector<std::filesystem::path> dataFolders = lido::RunFolders::GameFolders();
  dataFolders.insert(dataFolders.begin(), {folders.data, folders.state});
  if (const std::string problem = lido::CheckOutputFiles(options, dataFolders, levelFile); !problem.empty()) {
    std::cerr << "lido: " << problem << "\n";
    return 2;
  }
  const lido::LevelLoader::Result level = lido::LevelLoader::Load(levelFile);
  if (!level) {
    std::cerr << "lido: " << level.error << "\n";
    return 2;
  }
  if (const std::string problem = lido::NavigationCheck::Problem(*level.level); !problem.empty()) {
    std::cerr << "lido: " << levelFile.filename().string() << ": no one can walk in this level: " << problem << "\n";
    return 2;
  }
  std::optional<engine::InputScript> script;
  if (!options.inputScript.empty()) {
    engine::InputScript::Parsed parsed = engine::InputScript::Load(options.inputScript);
    if (!parsed) {
      std::cerr << "lido: " << parsed.error << "\n";
      return 2;
    }
    script = std::move(parsed.script);
    // In the window a script's shots are taken; headless they are not.
    if (!options.headless) {
      const std::filesystem::path beside = std::filesystem::path(options.inputScript).parent_path();
      if (const std::string problem = lido::CheckScriptShots(*script, beside); !problem.empty()) {
        std::cerr << "lido: " << problem << "\n";
        return 2;
      }
    }
  }
  const engine::InputScript* playing = script ? &*script : nullptr;

  if (!engine::DataFolder::Set(dataDir)) {
    std::cerr << "lido: cannot use the data folder '" << dataDir.string() << "' (give one with --data-dir)\n";
    return 2;
  }
  // Two games on one folder would save over each other's progress.
  const engine::DataFolderLock lock(dataDir, lido::Product::kName);
  if (!lock.held()) {
    if (lock.heldByAnotherGame()) {
      return RefuseStart(options, lock.error() + "; close it first, or give this one another --data-dir");
    }
    return RefuseStart(options, lock.error());
  }
  // Logs that an older version left in the data folder stay there; new ones go to the state
  // folder. Should it not be made, they stay beside the save.
  if (folders.state != dataDir) engine::DataFolder::SetState(folders.state);
  engine::Log::SetFile(engine::DataFolder::StateFile("log.txt").string());
  // Headless runs read as the code is written, whatever the machine's language, so that their
  // reports compare.
  if (!options.headless) lido::Language::UseChosen();
  // The beach played: the progress file's, unless the command line names one level to play.
  lido::LevelLoader::Result played;
  if (options.level.empty()) {
    const int beach = lido::ProgressFile::PlayedBeach();
    if (beach != level.level->beachNumber) played = LoadBeach(beach);
  } else {
    lido::ProgressFile::PlayBeach(level.level->beachNumber);
  }
  const lido::Level& playedLevel = played ? *played.level : *level.level;
  // A beach bought or chosen in the menu is played from its own level file.
  lido::HeadlessRun::BeachLevels beaches;
  if (options.level.empty()) {
    beaches = [](int beach) -> std::optional<lido::Level> {
      lido::LevelLoader::Result next = LoadBeach(beach);
      return next ? std::move(next.level) : std::nullopt;
    };
  }
  // A save the game may not open may still hold the player's progress: playing on would
  // save over it.
  const lido::SaveFile save;
  if (const lido::SaveFile::ReadResult saved = save.Read(); saved.status == lido::SaveFile::Status::Unreadable) {
    return RefuseStart(options, "the save " + save.path().string() + " cannot be opened (" + saved.error +
                                    "); it may hold your progress, so the game does not start. Let this user read "
                                    "and write it, or move it away to start afresh.");
  }

  lido::RunStats stats;
  int status = 0;
  if (!options.headless) {
#ifdef LIDO_HAS_DESKTOP
    status = lido::RunGameWindow(playedLevel, options, playing, stats, beaches);
#endif
  } else {
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
    std::signal(SIGHUP, OnInterrupt);
    lido::HeadlessRun run(playedLevel, options, playing, beaches);
    stats = run.Run(stderr, [] { return interrupted != 0; });
    PrintSummary(stats);
    if (!run.progressSaved()) {
      std::cerr << "lido: the progress of this run could not be saved in " << dataDir.string() << " (see "
                << engine::DataFolder::StateFile("log.txt").string() << ")\n";
      status = 1;
    }
  }
  // Checked again: a long run leaves time to put something else at those names.
  bool written = true;
  if (const std::string problem = lido::CheckOutputFiles(options, dataFolders, levelFile); !problem.empty()) {
    std::cerr << "lido: " << problem << "; the summary and the report are not written\n";
    written = false;
  } else {
    if (!options.summary.empty()) written = WriteFile(options.summary, lido::SummaryJson(stats)) && written;
    if (!options.report.empty()) written = WriteFile(options.report, lido::HtmlReport(stats)) && written;
  }
  if (status != 0) return status;
  return written ? 0 : 1;
}
