#include "game/level/navigation_check.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/nav/nav_graph.h"
#include "game/engine_names.h"
#include "game/level/club_scene.h"

namespace lido {

std::string NavigationCheck::Problem(const Level& level) {
  // The trial club's lines (its missing save, the scan's own) are not the game's: the reason
  // comes back to be said once.
  const LogCapture quiet;
  Engine engine;
  BuildClubScene(engine, level);
  const NavGraph& graph = NavGraph::Get(engine);
  if (graph.ready()) return "";
  return graph.scanError().empty() ? "the scan made no navigation mesh" : graph.scanError();
}

}  // namespace lido
