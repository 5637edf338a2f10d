#include "game/presentation/price_tag_look.h"

#include "engine/core/mesh_renderer.h"
#include "engine/ui/text.h"
#include "game/engine_names.h"

namespace lido {

void PriceTagLook::LateUpdate() {
  if (!plate || !label) return;
  const std::shared_ptr<Mesh>& wanted = label->text == "??" ? locked : forSale;
  if (wanted && plate->mesh != wanted) plate->mesh = wanted;
}

}  // namespace lido
