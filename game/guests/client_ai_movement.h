#pragma once

#include "engine/core/object.h"
#include "engine/nav/path_agent.h"
#include "game/engine_names.h"

namespace lido {

class Client;

// The guest's path agent: it walks like any other and tells the guest when it has arrived.
class ClientAIMovement : public PathAgent {
 public:
  Ref<Client> client;

  void Awake() override;
  void OnTargetReached() override;
};

}  // namespace lido
