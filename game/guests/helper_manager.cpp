/*
 * Tops the hired helpers up to the configured amount by cloning a template under the manager.
 */
#include "game/guests/helper_manager.h"

#include "engine/core/engine.h"
#include "engine/core/wiring.h"
#include "game/core/settings.h"

namespace lido {

void HelperManager::SpawnHelpers() {
  if (!Settings::Instance || !helper) return;
  // With helperAmount 3 and one hired, n is 2; at or above the amount the loop does not run.
  const int n = Settings::Instance->helperAmount - static_cast<int>(helpers.size());
  for (int i = 0; i < n; ++i) {
    GameObject* hired = Instantiate(helper, &gameObject());
    if (!hired) return;
    if (Wired(helperSpawnPosition, *this, "helperSpawnPosition"))
      hired->transform().SetPosition(helperSpawnPosition->transform().position());
    helpers.push_back(hired);
    hired->SetActive(true);
  }
}

}  // namespace lido
