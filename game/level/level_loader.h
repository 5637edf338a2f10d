#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "game/level/level.h"

namespace lido {

// Reads the level file and checks everything the game relies on: every reference resolves,
// there is a guest template and a wander point, the first seat group holds the tutorial's five
// loungers, no price is negative, paired lists have matching lengths, every position lies on
// the beach, every speed, time and distance lies in the range a club plays with, every trigger
// contact the game needs is listed and no two loungers overlap. A bad level is refused with one message naming the JSON
// path and the problem, e.g. "seatGroups[1].loungers[3].price: must be 0 or more, not -5".
class LevelLoader {
 public:
  struct Result {
    std::optional<Level> level;
    std::string error;
    explicit operator bool() const { return level.has_value(); }
  };

  // The level is about 10 KB; a file far larger is not a level and is not read.
  static constexpr size_t kMaxFileSize = 1024 * 1024;

  static Result Load(const std::filesystem::path& file);
  static Result Parse(std::string_view text);

  // Where the level lives when no --level is given, wherever the program is started from: in
  // the installed game data (InstalledData), in the sources of a program of the build folder,
  // else assets/levels/beach_club.json under the working folder (the web game's).
  static std::filesystem::path DefaultFile();
  // The level file of one of the club's beaches, beside the default one (beach 1's).
  static std::filesystem::path BeachFile(int beach);
};

}  // namespace lido
