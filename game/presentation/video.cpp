#include "game/presentation/video.h"

#include "engine/core/game_object.h"
#include "game/engine_names.h"

namespace lido {

void Video::Hide() {
  for (const Ref<GameObject>& object : hide) {
    if (object) object->transform().localScale = Vector3::zero();
  }
}

// Space pauses the game only in the development editor; outside it there is nothing to do.
void Video::Update() {}

}  // namespace lido
