#include "engine/nav/moving_obstacle.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/nav/nav_graph.h"

namespace engine {

void MovingObstacle::OnEnable() { NavGraph::Get(engine()).AddMovingObstacle(*this); }

// An engine closing down may have taken its graph first.
void MovingObstacle::OnDisable() {
  if (NavGraph* graph = gameObject().engine().GetModule<NavGraph>()) graph->RemoveMovingObstacle(*this);
}

}  // namespace engine
