#pragma once

#include <filesystem>
#include <string_view>

namespace lido {

// The folder where the game keeps what must outlive a run: the save file, prefs.json,
// analytics.jsonl, log.txt. Nothing is written anywhere until a folder is chosen: the game
// chooses one at start-up (the default, or --data-dir), tests choose a temporary one
// (ScopedDataFolder), so a test can never touch a player's save.
class DataFolder {
 public:
  // $XDG_DATA_HOME/lido, else $HOME/.local/share/lido; empty when neither variable is set.
  static std::filesystem::path Default();
  // Headless runs (autoplay, balance runs) keep their own save beside the player's, in
  // lido-headless, so that they never play on the player's progress.
  static std::filesystem::path DefaultForHeadlessRuns();

  // The game's choice at start-up: the folder given with --data-dir when there is one (not
  // empty), else Default(). False, with a log line, when neither can be used.
  static bool Choose(const std::filesystem::path& commandLineFolder);

  // Makes `folder` the data folder, creating it if needed. False, with a log line, when it
  // cannot be created; the previous choice then stays.
  static bool Set(const std::filesystem::path& folder);
  // Forgets the choice: files go nowhere again.
  static void Clear();

  static bool IsSet();
  // The chosen folder, or empty.
  static const std::filesystem::path& Path();
  // A file in the chosen folder, or empty when none is chosen.
  static std::filesystem::path File(std::string_view name);
  // Changes with every Set or Clear, so caches of files in the folder can tell when to reload.
  static unsigned generation();
};

}  // namespace lido
