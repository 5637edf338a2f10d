/*
 * Plays a pop on each enable: the object grows past its rest scale, shrinks again, and then either
 * settles at scaleVector or, with `disable`, switches itself off. Scale stops the routine before
 * it starts another, so two never write the scale at once.
 */
#include "game/presentation/scale_up_on_enable.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/engine_names.h"
#include "game/presentation/ui_motion.h"

namespace lido {

void ScaleUpOnEnable::Awake() {
  if (m_speed > 0.f) scaleSpeed = m_speed;
  // Taken once, before a pop has changed the scale, so a pop cut short cannot alter the rest size.
  scaleVector = dontUseStartScale ? Vector3::one() : transform().localScale;
}

void ScaleUpOnEnable::OnEnable() { Scale(); }

void ScaleUpOnEnable::OnDisable() {
  if (coro) StopRoutine(coro);
}

void ScaleUpOnEnable::SetBounds(float maxScale, float minScale) {
  _maxScale = maxScale;
  _minScale = minScale;
}

void ScaleUpOnEnable::Scale() {
  if (coro) StopRoutine(coro);
  // With `disable` the pop runs even when motion is not allowed, because its end is what switches
  // the object off.
  if (!disable && !UiMotion::Allowed()) {
    transform().localScale = scaleVector;
    return;
  }
  coro = StartRoutine(ScaleUpDown());
}

Routine ScaleUpOnEnable::ScaleUpDown() {
  Transform& t = transform();
  if (disable) {
    // A pop that ends switched off keeps these bounds for its later pops.
    _maxScale = 1.3f;
    _minScale = 0.f;
  }
  if (dontUseStartScale) t.localScale = Vector3::zero();
  co_await WaitForSeconds{delayTimer};
  // Only x is tested, as all axes grow in proportion: a rest x of 2 and a _maxScale of 1.3 stop at
  // 2.6 or just over.
  while (t.localScale.x < _maxScale * scaleVector.x) {
    t.localScale += scaleVector * Time::fixedDeltaTime() * scaleSpeed;
    co_await waitFrame;
  }
  if (disable) co_await WaitForSeconds{0.2f};
  while (t.localScale.x > _minScale * scaleVector.x) {
    t.localScale -= scaleVector * Time::fixedDeltaTime() * scaleSpeed;
    co_await waitFrame;
  }
  if (disable) {
    gameObject().SetActive(false);
  } else {
    // The shrink loop ends at or below its bound, so the exact rest scale is put back.
    t.localScale = scaleVector;
  }
}

}  // namespace lido
