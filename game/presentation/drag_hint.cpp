/*
 * Swings the finger each frame until the tutorial has moved on or the character is far enough from
 * where Start found it, then switches the hint off.
 */
#include "game/presentation/drag_hint.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"
#include "game/engine_names.h"
#include "game/core/player.h"

namespace lido {

void DragHint::Start() {
  if (character) start_ = character->position();
}

void DragHint::Update() {
  if (player && player->tutorialStep > 0) {
    gameObject().SetActive(false);
    return;
  }
  if (character) {
    Vector3 walked = character->position() - start_;
    walked.y = 0.f;
    // Squared lengths avoid a root: 2 metres compares against 4.
    if (walked.sqrMagnitude() > enoughWalk * enoughWalk) {
      gameObject().SetActive(false);
      return;
    }
  }
  if (!finger) return;
  const float phase = Time::time() * swingsPerSecond * Mathf::PI * 2.f;
  // The finger dips 30 units at the middle and is level at both ends.
  finger->anchoredPosition = {std::sin(phase) * swing, std::abs(std::cos(phase)) * -30.f};
}

}  // namespace lido
