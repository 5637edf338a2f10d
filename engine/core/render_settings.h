#pragma once

#include "engine/core/color.h"

namespace engine {

// The scene's look that is not tied to one object: fog. One per engine; the game sets it and
// the renderer draws with it.
class RenderSettings {
 public:
  bool fog = false;
  float fogStartDistance = 0.f;
  float fogEndDistance = 300.f;
  Color fogColor{0.5f, 0.5f, 0.5f, 1.f};
  Color ambientLight{0.4f, 0.4f, 0.4f, 1.f};

  // The running engine's settings.
  static RenderSettings& Current();
};

}  // namespace engine
