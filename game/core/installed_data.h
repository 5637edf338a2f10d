#pragma once

#include <filesystem>

namespace lido {

// The game data the game is installed with (its level, the fonts it draws with): in
// prefix/share/games/lido beside prefix/games/lido, as Debian lays out games, wherever the
// game is run from. Empty for a program that is not installed (one of a build folder).
struct InstalledData {
  static std::filesystem::path Folder();
};

}  // namespace lido
