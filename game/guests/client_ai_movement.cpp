/*
 * Finds the guest on its own object at Awake and passes each arrival on to it, after the base
 * agent's own handling.
 */
#include "game/guests/client_ai_movement.h"

#include "engine/core/game_object.h"
#include "engine/core/wiring.h"
#include "game/engine_names.h"
#include "game/guests/client.h"

namespace lido {

void ClientAIMovement::Awake() {
  PathAgent::Awake();
  client = GetComponent<Client>();
}

void ClientAIMovement::OnTargetReached() {
  PathAgent::OnTargetReached();
  if (Wired(client, *this, "client")) client->ReachedEndOfPath();
}

}  // namespace lido
