#pragma once

#include <string>

namespace lido {

struct Level;

// Whether guests and helpers can find their way in a level: the club is built in an engine of
// its own and its navigation scanned as the game does at its start. A level whose scan fails
// loads, but no one could walk in it, so the game refuses it before anything is created.
class NavigationCheck {
 public:
  // Why the scan failed, or empty when it made a navigation mesh.
  static std::string Problem(const Level& level);
};

}  // namespace lido
