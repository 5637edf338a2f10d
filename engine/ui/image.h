#pragma once

#include <string>

#include "engine/core/vector2.h"
#include "engine/ui/graphic.h"

namespace engine {

// A picture on a canvas: a sprite by name tinted by its colour, optionally drawn only in part
// (progress rings and bars fill by fillAmount).
class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
  // Where a fill starts. Horizontal: Left, Right. Vertical: Bottom, Top. Radial360: Bottom,
  // Right, Top, Left. Radial90: the corners BottomLeft, TopLeft, TopRight, BottomRight.
  // Radial180: the edges Bottom, Left, Top, Right.
  enum Origin { Left = 0, Right = 1, Bottom = 0, Top = 1 };

  std::string sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  bool fillClockwise = true;
  // 0..1; values outside are drawn clamped.
  float fillAmount = 1.f;
  bool preserveAspect = false;

  float clampedFillAmount() const;
  // Whether the point, given in the rectangle's normalised coordinates (0..1 on both axes), is
  // drawn under the current fill. Always true unless the type is Filled.
  bool IsFilledAt(Vector2 normalizedPoint) const;
};

}  // namespace engine
