/*
 * Rewrites the scene's fog distances from the object's z each update: with maxZ 100 and z 70, the
 * default 40 and 60 become 70 and 90.
 */
#include "game/presentation/fog_settings.h"

#include "engine/core/game_object.h"
#include "engine/core/render_settings.h"
#include "game/engine_names.h"

namespace lido {

void FogSettings::Update() {
  const float z = transform().position().z;
  RenderSettings& fog = RenderSettings::Current();
  fog.fogStartDistance = startDistance + (maxZ - z);
  fog.fogEndDistance = endDistance + (maxZ - z);
}

}  // namespace lido
