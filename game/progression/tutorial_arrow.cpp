/*
 * Switches the arrow off when the player enters its trigger; until then its look bobs, or rests at
 * height 0 when motion is not allowed.
 */
#include "game/progression/tutorial_arrow.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "game/engine_names.h"
#include "game/level/layers.h"
#include "game/presentation/ui_motion.h"

namespace lido {

void TutorialArrow::OnTriggerEnter(Collider& other) {
  if (other.gameObject().CompareTag(Tags::Player)) gameObject().SetActive(false);
}

}  // namespace lido

namespace lido {

void TutorialArrow::Update() {
  if (!look) return;
  float up = 0.f;
  if (UiMotion::Allowed()) {
    constexpr float kTwoPi = 6.2831853f;
    // The sine is shifted to run from 0 to 2 and halved, so the look rises from 0 to bobHeight and
    // never dips below its rest.
    up = bobHeight * 0.5f * (1.f + std::sin(Time::time() * bobCyclesPerSecond * kTwoPi));
  }
  look->localPosition = {0.f, up, 0.f};
}

}  // namespace lido
