/*
 * Listens for the prepare-level event between OnEnable and OnDisable, which must name the same
 * handler, and answers by switching off the whole game object.
 */
#include "game/presentation/disable_on_prepare_level.h"

#include "engine/core/game_object.h"
#include "game/engine_names.h"
#include "game/core/game_manager.h"

namespace lido {

void DisableOnPrepareLevel::OnEnable() { GameManager::OnPrepareLevel.Subscribe(this, &DisableOnPrepareLevel::Disable); }
void DisableOnPrepareLevel::OnDisable() {
  GameManager::OnPrepareLevel.Unsubscribe(this, &DisableOnPrepareLevel::Disable);
}
void DisableOnPrepareLevel::Disable() { gameObject().SetActive(false); }

}  // namespace lido
