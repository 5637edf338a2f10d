/*
 * Steps the button's scale towards one of two bounds per Update, as the grow and shrink flags ask;
 * growing wins if both are set.
 */
#include "game/presentation/configbtn.h"

#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "game/engine_names.h"

namespace lido {

void Configbtn::OnEnable() {
  scaleVector = Vector3::one();
  transform().localScale = Vector3::zero();
  grow = true;
}

void Configbtn::Update() {
  if (grow) {
    currentRatio = Mathf::MoveTowards(currentRatio, growthBound, approachSpeed);
    transform().localScale = scaleVector * currentRatio;
    grow = currentRatio <= growthBound - epsilon;
  } else if (shrink) {
    currentRatio = Mathf::MoveTowards(currentRatio, shrinkBound, approachSpeed);
    transform().localScale = scaleVector * currentRatio;
    // With the default step of 0.2, a fold from 1 gets here on the fifth update.
    if (currentRatio < shrinkBound + epsilon) {
      shrink = false;
      gameObject().SetActive(false);
    }
  }
}

}  // namespace lido
