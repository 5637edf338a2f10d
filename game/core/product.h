#pragma once

#include <string_view>

namespace lido {

// The game's name where the system sees it: its data folders, the lock on them and the first
// line of its input scripts. The engine knows none of these; the app hands them in.
struct Product {
  static constexpr std::string_view kName = "lido";
  // Headless runs (autoplay, balance runs) keep their own save beside the player's, in a
  // folder of this name, so that they never play on the player's progress.
  static constexpr std::string_view kHeadlessName = "lido-headless";
  // The menu entry's id (org.lido.Lido.desktop): the window's class names it, so that docks tie
  // the window to its entry.
  static constexpr const char* kDesktopId = "org.lido.Lido";
};

}  // namespace lido
