#include "game/presentation/ui_motion.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/engine_names.h"
#include "game/presentation/btn_pulse.h"
#include "game/presentation/scale_up_on_enable.h"

namespace lido {

namespace {
// A pulse's step per frame: about half a second each way at 60 frames a second.
constexpr float kPulseStepPerFrame = 0.0025f;
}  // namespace

bool UiMotion::Allowed() {
  if (!Instance) return true;
  // The settings page's reduced motion is the player's; the field is this switch's own.
  return !Instance->reducedMotion && !Instance->engine().reducedMotion;
}

void UiMotion::Awake() { Instance = this; }

void UiMotion::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

ScaleUpOnEnable& UiMotion::AddPop(GameObject& object, float maxScale, float speed) {
  auto& pop = object.AddComponent<ScaleUpOnEnable>();
  pop.m_speed = speed;
  pop.SetBounds(maxScale, 1.f);
  return pop;
}

BtnPulse& UiMotion::AddPulse(GameObject& object, float growTo) {
  auto& pulse = object.AddComponent<BtnPulse>();
  pulse.growthBound = growTo;
  pulse.shrinkBound = 1.f;
  pulse.approachSpeed = kPulseStepPerFrame;
  pulse.SetEnabled(false);
  return pulse;
}

}  // namespace lido
