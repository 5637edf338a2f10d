#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// The folder where the game keeps what must outlive a run: its save, prefs.json,
// analytics.jsonl, log.txt. Nothing is written anywhere until a folder is chosen: the game
// chooses one at start-up (its user folder, or --data-dir), tests choose a temporary one
// (ScopedDataFolder), so a test can never touch a player's save.
class DataFolder {
 public:
  // The user's data folder of the program called `name`: $XDG_DATA_HOME/name, else
  // $HOME/.local/share/name; empty when neither variable is set.
  static std::filesystem::path UserFolder(std::string_view name);

  // The game's choice at start-up: the folder given with --data-dir when there is one (not
  // empty), else UserFolder(name). False, with a log line, when neither can be used.
  static bool Choose(const std::filesystem::path& commandLineFolder, std::string_view name);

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

}  // namespace engine
