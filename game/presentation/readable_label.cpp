#include "game/presentation/readable_label.h"

#include <algorithm>

#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "game/engine_names.h"
#include "game/presentation/screen_boxes.h"

namespace lido {

namespace {
// Hands out the labels' turns in the order they wake, so that neighbours are measured in
// different frames.
int nextTurn = 0;
}  // namespace

void ReadableLabel::Awake() {
  ownScale_ = transform().localScale;
  if (backdrop) backdropScale_ = backdrop->localScale;
  turn_ = nextTurn;
  nextTurn = (nextTurn + 1) % kMeasureFrames;
}

void ReadableLabel::OnEnable() { measured_ = false; }

void ReadableLabel::LateUpdate() {
  if (measured_ && (Time::frameCount() + turn_) % kMeasureFrames != 0) return;
  const Camera* camera = Camera::main();
  if (!label || !camera) return;
  measured_ = true;
  // Measured as drawn now, then taken back to the size it was built at.
  const float shown = ScreenBoxes::LetterHeight(label.get(), camera);
  if (shown <= 0.f) return;
  const float built = shown / growth_;
  const float wanted = std::max(engine().textScale, kAimPixels / built);
  const float growth = std::clamp(wanted, 1.f, kMostGrowth);
  // Sized again only when a little off, or to come back to a bound: a label resized every
  // frame the camera moves would make everything below it work out its place anew.
  const bool atBound = growth == 1.f || growth == kMostGrowth;
  if (growth == growth_ || (!atBound && std::abs(growth - growth_) <= growth_ * kSteadiness)) return;
  growth_ = growth;
  transform().localScale = ownScale_ * growth_;
  // A plate lies flat: it grows across, not up.
  if (backdrop) backdrop->localScale = {backdropScale_.x * growth_, backdropScale_.y, backdropScale_.z * growth_};
}

}  // namespace lido
