#include "engine/nav/nav_obstacle.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/nav/nav_graph.h"

namespace engine {

void NavObstacle::OnEnable() { TellGraph(); }

void NavObstacle::OnDisable() { TellGraph(); }

// A scene without a graph has nothing to carve.
void NavObstacle::TellGraph() {
  if (NavGraph* graph = gameObject().engine().GetModule<NavGraph>()) graph->ObstaclesChanged();
}

}  // namespace engine
