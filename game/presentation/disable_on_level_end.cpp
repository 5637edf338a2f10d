/*
 * Listens for the level's end between OnEnable and OnDisable, and answers by switching off the
 * whole game object, not just this behaviour.
 */
#include "game/presentation/disable_on_level_end.h"

#include "engine/core/game_object.h"
#include "game/engine_names.h"
#include "game/core/game_manager.h"

namespace lido {

void DisableOnLevelEnd::OnEnable() { GameManager::OnLevelEnd.Subscribe(this, &DisableOnLevelEnd::LevelEnd); }
void DisableOnLevelEnd::OnDisable() { GameManager::OnLevelEnd.Unsubscribe(this, &DisableOnLevelEnd::LevelEnd); }
void DisableOnLevelEnd::LevelEnd() { gameObject().SetActive(false); }

}  // namespace lido
