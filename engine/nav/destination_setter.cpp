/*
 * Copies the target's position into the agent on each update and whenever the agent raises its
 * search event. The subscription lasts from enable to disable; without an agent or target the old
 * destination stays.
 */
#include "engine/nav/destination_setter.h"

#include "engine/core/game_object.h"
#include "engine/nav/path_agent.h"

namespace engine {

void DestinationSetter::OnEnable() {
  agent_.Reset(GetComponent<PathAgent>());
  if (agent_) agent_->onSearchPath.Subscribe(this, &DestinationSetter::UpdateDestination);
}

void DestinationSetter::OnDisable() {
  if (agent_) agent_->onSearchPath.Unsubscribe(this, &DestinationSetter::UpdateDestination);
  agent_ = nullptr;
}

void DestinationSetter::Update() { UpdateDestination(); }

void DestinationSetter::UpdateDestination() {
  if (!agent_ || !target) return;
  agent_->destination = target->position();
}

}  // namespace engine
