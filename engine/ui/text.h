#pragma once

#include <string>

#include "engine/ui/graphic.h"

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// A text label on a canvas, on the overlay or in the world.
class Text : public Graphic {
 public:
  std::string text;
  float fontSize = 36.f;  // canvas units
  TextAnchor alignment = TextAnchor::MiddleCenter;
  std::string font = "DejaVuSans";
  bool bold = false;
};

}  // namespace engine
