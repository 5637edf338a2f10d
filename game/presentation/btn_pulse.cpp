/*
 * Moves a scale ratio between two bounds by one step per Update and writes it, times a base scale,
 * to the button. The grow and shrink flags hold the direction across frames. Awake sets the
 * target, so it must run before Update.
 */
#include "game/presentation/btn_pulse.h"

#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "game/engine_names.h"
#include "game/presentation/ui_motion.h"

namespace lido {

void BtnPulse::Awake() { targetObject = &gameObject(); }

void BtnPulse::OnEnable() {
  timer = 0.f;
  counter_ = 0;
  if (combo) currentRatio = 0.f;
  scaleVector = otherScale ? transform().localScale : Vector3::one();
}

void BtnPulse::ApplyScale() { targetObject->transform().localScale = scaleVector * currentRatio; }

void BtnPulse::Update() {
  if (!UiMotion::Allowed()) {
    // A still screen: the button rests at its own size.
    currentRatio = 1.f;
    ApplyScale();
    return;
  }
  // Pulses are counted at the top bound, so the hold keeps the button near its largest size until
  // waitSeconds have passed; with waitCounter 3, that is after the third peak.
  if (wait && counter_ >= waitCounter) {
    timer += Time::deltaTime();
    if (timer > waitSeconds) {
      timer = 0.f;
      counter_ = 0;
      gameObject().SetActive(!combo);
    }
    return;
  }
  if (grow) {
    currentRatio = Mathf::MoveTowards(currentRatio, growthBound, approachSpeed);
    ApplyScale();
    if (currentRatio > growthBound - epsilon) {
      grow = false;
      shrink = true;
      if (wait) ++counter_;
    }
  } else if (shrink) {
    currentRatio = Mathf::MoveTowards(currentRatio, shrinkBound, approachSpeed);
    ApplyScale();
    if (currentRatio < shrinkBound + epsilon) {
      grow = true;
      shrink = false;
    }
  } else {
    targetObject->transform().localScale = scaleVector * shrinkBound;
    grow = true;
    shrink = false;
  }
}

}  // namespace lido
