#pragma once

struct SDL_Window;

namespace lido {

// The game's icon (the menu entry's, from packaging/icons, built into the program) on its
// window, so a dock or task bar shows the same picture for the window as for the entry.
class WindowIcon {
 public:
  // False, with a log line, when the icon cannot be decoded; the window keeps the default one.
  static bool Set(SDL_Window* window);
};

}  // namespace lido
