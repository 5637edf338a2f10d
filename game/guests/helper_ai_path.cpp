/*
 * Starts the helper's arrival routine after the base agent's own handling, as long as the helper's
 * object is active in the scene.
 */
#include "game/guests/helper_ai_path.h"

#include "engine/core/game_object.h"
#include "game/engine_names.h"
#include "game/guests/helper.h"

namespace lido {

void HelperAIPath::Awake() {
  PathAgent::Awake();
  helper = GetComponent<Helper>();
}

void HelperAIPath::OnTargetReached() {
  PathAgent::OnTargetReached();
  if (helper && helper->gameObject().activeInHierarchy()) helper->StartRoutine(helper->WaitShortAfterTargetReached());
}

}  // namespace lido
