#include "game/guests/helper_manager.h"

#include "engine/core/engine.h"
#include "engine/core/wiring.h"
#include "game/engine_names.h"
#include "game/core/settings.h"

namespace lido {

namespace {
// Helpers hired together (a restored club hires all of its helpers at once) stand side by side
// in rows towards the club, a step apart, instead of in one heap. The first of them stands on
// the spawn point itself, as a helper hired alone does.
constexpr float kSpacing = 1.f;
constexpr int kPerRow = 7;

Vector3 SpotInBatch(int index) {
  const int column = index % kPerRow;
  const int row = index / kPerRow;
  // Columns alternate around the spawn point: 0, -1, +1, -2, +2, ...
  const int side = (column + 1) / 2 * (column % 2 == 1 ? -1 : 1);
  return {kSpacing * static_cast<float>(side), 0.f, kSpacing * static_cast<float>(row)};
}
}  // namespace

void HelperManager::SpawnHelpers() {
  if (!Settings::Instance || !helper) return;
  const int n = Settings::Instance->helperAmount - static_cast<int>(helpers.size());
  for (int i = 0; i < n; ++i) {
    GameObject* hired = Instantiate(helper, &gameObject());
    if (!hired) return;
    if (Wired(helperSpawnPosition, *this, "helperSpawnPosition"))
      hired->transform().SetPosition(helperSpawnPosition->transform().position() + SpotInBatch(i));
    helpers.push_back(hired);
    hired->SetActive(true);
  }
}

}  // namespace lido
