#include "game/presentation/readable_label.h"

#include <algorithm>

#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/engine_names.h"
#include "game/presentation/screen_boxes.h"

namespace lido {

void ReadableLabel::Awake() {
  ownScale_ = transform().localScale;
  if (backdrop) backdropScale_ = backdrop->localScale;
}

void ReadableLabel::LateUpdate() {
  const Camera* camera = Camera::main();
  if (!label || !camera) return;
  // Measured as drawn now, then taken back to the size it was built at.
  const float shown = ScreenBoxes::LetterHeight(label.get(), camera);
  if (shown <= 0.f) return;
  const float built = shown / growth_;
  const float wanted = std::max(engine().textScale, kAimPixels / built);
  const float growth = std::clamp(wanted, 1.f, kMostGrowth);
  if (std::abs(growth - growth_) < 1e-3f) return;
  growth_ = growth;
  transform().localScale = ownScale_ * growth_;
  // A plate lies flat: it grows across, not up.
  if (backdrop) backdrop->localScale = {backdropScale_.x * growth_, backdropScale_.y, backdropScale_.z * growth_};
}

}  // namespace lido
