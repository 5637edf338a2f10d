#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// The folder where the game keeps what must outlive a run: its save and prefs.json; and
// beside it the state folder, for what only tells of past runs (log.txt, analytics.jsonl).
// Nothing is written anywhere until a folder is chosen: the game chooses one at start-up (its
// user folders, or --data-dir for both), tests choose a temporary one (ScopedDataFolder), so a
// test can never touch a player's save.
class DataFolder {
 public:
  // The user's data folder of the program called `name`: $XDG_DATA_HOME/name, else
  // $HOME/.local/share/name; empty when neither variable is set.
  static std::filesystem::path UserFolder(std::string_view name);
  // The user's state folder of the program called `name`, where logs belong:
  // $XDG_STATE_HOME/name, else $HOME/.local/state/name; empty when neither variable is set.
  static std::filesystem::path UserStateFolder(std::string_view name);

  // The game's choice at start-up: the folder given with --data-dir when there is one (not
  // empty) for everything, else UserFolder(name) with UserStateFolder(name) for the logs.
  // False, with a log line, when no data folder can be used.
  static bool Choose(const std::filesystem::path& commandLineFolder, std::string_view name);

  // Makes `folder` the data folder and the state folder, creating it if needed. False, with a
  // log line, when it cannot be created; the previous choice then stays.
  static bool Set(const std::filesystem::path& folder);
  // Moves the logs to `folder`, creating it if needed. False, with a log line, when it cannot
  // be created or no data folder is chosen; the logs then stay where they were.
  static bool SetState(const std::filesystem::path& folder);
  // Forgets the choice: files go nowhere again.
  static void Clear();

  static bool IsSet();
  // The chosen folder, or empty.
  static const std::filesystem::path& Path();
  // A file in the chosen folder, or empty when none is chosen.
  static std::filesystem::path File(std::string_view name);
  // The state folder (the data folder unless SetState moved it), or empty.
  static const std::filesystem::path& StatePath();
  // A file in the state folder, or empty when none is chosen.
  static std::filesystem::path StateFile(std::string_view name);
  // Changes with every Set or Clear, so caches of files in the folder can tell when to reload.
  static unsigned generation();
};

}  // namespace engine
