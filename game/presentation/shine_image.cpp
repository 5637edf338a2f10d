/*
 * Slides a UI element along one axis from startPos and wraps it on the far side. While motion is
 * not allowed, or the game is over with stopOnGameOver set, it rests at startPos.
 */
#include "game/presentation/shine_image.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"
#include "game/engine_names.h"
#include "game/core/game_manager.h"
#include "game/presentation/ui_motion.h"

namespace lido {

void ShineImage::Awake() {
  rect = GetComponent<RectTransform>();
  if (rect) rect->anchoredPosition = startPos;
}

void ShineImage::Start() { game = GameManager::Instance; }

void ShineImage::Update() {
  if (!rect) return;
  if (!UiMotion::Allowed() || (stopOnGameOver && game && game->gameOver())) {
    rect->anchoredPosition = startPos;
    return;
  }
  Vector2& p = rect->anchoredPosition;
  if (moveUp) {
    if (p.y > -startPos.y) p = startPos;
    p.y += moveSpeed * Time::deltaTime();
  } else {
    // From a start of -300 it runs until x passes 300, then jumps back and moves on in the same
    // frame.
    if (p.x > -startPos.x) p = startPos;
    p.x += moveSpeed * Time::deltaTime();
  }
}

}  // namespace lido
