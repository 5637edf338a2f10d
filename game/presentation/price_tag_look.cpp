/*
 * Derives the tag's look from its label's text each late update, writing the mesh and the padlock
 * only when they differ; an unset mesh leaves the plate's mesh alone.
 */
#include "game/presentation/price_tag_look.h"

#include "engine/core/game_object.h"
#include "engine/core/mesh_renderer.h"
#include "engine/ui/text.h"
#include "game/engine_names.h"

namespace lido {

void PriceTagLook::LateUpdate() {
  if (!plate || !label) return;
  const bool isLocked = label->text == "??";
  const std::shared_ptr<Mesh>& wanted = isLocked ? locked : forSale;
  if (wanted && plate->mesh != wanted) plate->mesh = wanted;
  if (lockMark && lockMark->activeSelf() != isLocked) lockMark->SetActive(isLocked);
}

}  // namespace lido
