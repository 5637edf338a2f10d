#include "game/progression/tutorial_arrow.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/engine_names.h"
#include "game/level/layers.h"

namespace lido {

void TutorialArrow::OnTriggerEnter(Collider& other) {
  if (other.gameObject().CompareTag(Tags::Player)) gameObject().SetActive(false);
}

}  // namespace lido
