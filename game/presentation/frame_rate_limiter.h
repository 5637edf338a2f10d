#pragma once

#include <functional>

#include "engine/core/behaviour.h"
#include "game/engine_names.h"

namespace lido {

// Holds the frame rate below a ceiling by sleeping once per frame. The sleep is injectable so
// tests can see it without waiting.
class FrameRateLimiter : public Behaviour {
 public:
  float MaxFrames = 9999.f;
  std::function<void(int milliseconds)> sleep;

  void Update() override;

  // The pause for a frame that took frameSeconds, in whole milliseconds (0 for none).
  static int PauseMilliseconds(float maxFrames, float frameSeconds);
};

}  // namespace lido
