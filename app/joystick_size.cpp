/*
 * Rescales the joystick's ring from a physical thumb size into canvas units, and its handle by the
 * same factor.
 */
#include "app/joystick_size.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/canvas.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "game/engine_names.h"

namespace lido {

void SizeJoystickForThumb(Joystick& joystick, float pixelsPerMillimetre, Vector2 screenSize) {
  RectTransform* ring = joystick.background.get();
  const Canvas* canvas = ring ? ring->canvas() : nullptr;
  if (!canvas || pixelsPerMillimetre <= 0.f || ring->sizeDelta.x <= 0.f) return;
  const float scale = canvas->scaleFactor();
  if (scale <= 0.f) return;
  const float shorter = std::min(screenSize.x, screenSize.y);
  // At 16 pixels per millimetre the radius is 160 pixels, within the 67.5 to 270 that a 1080-pixel
  // side allows. At canvas scale 2 the diameter is 160 units, so a ring 200 wide shrinks by 0.8.
  const float radiusPixels =
      std::clamp(kJoystickRadiusMillimetres * pixelsPerMillimetre, shorter / 16.f, shorter / 4.f);
  const float diameter = 2.f * radiusPixels / scale;  // in canvas units
  const float grow = diameter / ring->sizeDelta.x;
  // The window calls this every frame; a ring already at its size is left untouched.
  if (std::abs(grow - 1.f) < 1e-4f) return;
  ring->sizeDelta = ring->sizeDelta * grow;
  if (RectTransform* knob = joystick.handle.get()) knob->sizeDelta = knob->sizeDelta * grow;
}

}  // namespace lido
