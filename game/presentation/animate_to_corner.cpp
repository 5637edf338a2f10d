/*
 * Flies a collected item to the meter: enabling it starts a routine that waits, scatters the item,
 * waits again and homes in. Arrival hides the object and reports one coin to the game manager, so
 * enabling it again replays the flight.
 */
#include "game/presentation/animate_to_corner.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"
#include "game/engine_names.h"
#include "game/core/game_manager.h"

namespace lido {

void AnimateToCorner::OnEnable() {
  // Zero scale keeps the item unseen during the routine's first wait.
  transform().localScale = Vector3::zero();
  if (auto* rect = GetComponent<RectTransform>()) rect->anchoredPosition = {};
  StartRoutine(DiamondAnimation());
}

void AnimateToCorner::Arrive() {
  gameObject().SetActive(false);
  if (GameManager::Instance) GameManager::Instance->OnCoinCollect(1);
}

Routine AnimateToCorner::DiamondAnimation() {
  RectTransform* rect = GetComponent<RectTransform>();
  co_await waitHalfSec;
  transform().localScale = {30.f, 30.f, 30.f};
  const Vector2 scatter{static_cast<float>(Random::Range(-400, 400)), static_cast<float>(Random::Range(-400, 400))};
  for (int i = 0; i < 25; ++i) {
    // Each frame covers a share of the remaining way: at 60 frames a second about a sixth, leaving
    // roughly 1% after 25 frames.
    if (rect) rect->anchoredPosition = Vector2::Lerp(rect->anchoredPosition, scatter, Time::deltaTime() * 10.f);
    co_await waitFrame;
  }
  co_await waitHalfSec;
  const float speed = static_cast<float>(Random::Range(3, 10));
  for (int i = 0; i < 200; ++i) {
    if (rect && meter) {
      // Move in the canvas plane towards the meter; the anchored position shifts by the same
      // amount as the element's point on the canvas.
      const Vector2 here = rect->LocalToRoot({});
      const Vector2 target = meter->LocalToRoot({});
      const Vector2 next = Vector2::Lerp(here, target, Time::deltaTime() * speed);
      rect->anchoredPosition += next - here;
      if (std::abs(target.x - next.x) < 0.1f) {
        Arrive();
        co_return;
      }
    }
    co_await waitFrame;
  }
  // Without a meter or rect, or when 200 frames were too few, the coin is still counted here.
  if (gameObject().activeSelf()) Arrive();
}

}  // namespace lido
