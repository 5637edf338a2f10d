/*
 * Fills a bar by how far the tracked object has come along z towards the goal. Preparing a level
 * empties the bar and looks the goal up; while none has been found, Update repeats that about
 * every half second, and afterwards it only recomputes the fill.
 */
#include "game/presentation/update_progress_bar.h"

#include "engine/core/engine.h"
#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/core/wiring.h"
#include "game/engine_names.h"
#include "game/core/game_manager.h"
#include "game/level/layers.h"

namespace lido {

void UpdateProgressBar::Start() {
  game = GameManager::Instance;
  if (!playerCharacter) playerCharacter = &gameObject();
}

void UpdateProgressBar::OnEnable() { GameManager::OnPrepareLevel.Subscribe(this, &UpdateProgressBar::PrepareLevel); }
void UpdateProgressBar::OnDisable() { GameManager::OnPrepareLevel.Unsubscribe(this, &UpdateProgressBar::PrepareLevel); }

void UpdateProgressBar::PrepareLevel() {
  if (Wired(progressFillbar, *this, "progressFillbar")) progressFillbar->fillAmount = 0.f;
  GameObject* goal = FindWithTag(Tags::Meta);
  if (!goal) return;
  meta = goal;
  startDistance = goal->transform().position().z;
}

void UpdateProgressBar::Update() {
  if (game && game->gameOver()) return;
  if (meta) {
    UpdateFillAmount();
    return;
  }
  m_timer += Time::deltaTime();
  if (m_timer > 0.5f) {
    m_timer = 0.f;
    PrepareLevel();
  }
}

void UpdateProgressBar::UpdateFillAmount() {
  if (!progressFillbar || !meta || !playerCharacter) return;
  const float goalZ = meta->transform().position().z;
  const float trackedZ = playerCharacter->transform().position().z;
  // A zero distance has to end here, before it becomes the divisor below.
  if (trackedZ > goalZ || startDistance == 0.f) {
    progressFillbar->fillAmount = trackedZ >= goalZ ? 1.f : 0.f;
    return;
  }
  // The goal's z at preparation serves as the whole distance, so progress counts from z 0: with
  // the goal at 50, a tracked z of 20 gives 1 - 30 / 50 = 0.4.
  const float amount = 1.f - (goalZ - trackedZ) / startDistance;
  progressFillbar->fillAmount = Mathf::Clamp01(amount);
}

}  // namespace lido
