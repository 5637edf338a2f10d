/*
 * Turns the frame ceiling and the last delta time into a pause and sleeps it on the updating
 * thread, unless a `sleep` function is set.
 */
#include "game/presentation/frame_rate_limiter.h"

#include <chrono>
#include <thread>

#include "engine/core/time.h"
#include "game/engine_names.h"

namespace lido {

int FrameRateLimiter::PauseMilliseconds(float maxFrames, float frameSeconds) {
  if (maxFrames >= 60.f) return 0;
  // At 30 frames and a 20 ms frame, 33.3 - 20 is cut to 13; a frame over its budget goes negative
  // and pauses 0.
  const int pause = static_cast<int>(1000.0 / static_cast<double>(maxFrames) - frameSeconds * 1000.f);
  return pause >= 1 ? pause : 0;
}

void FrameRateLimiter::Update() {
  // Keeps the divisor above zero and the pause at 250 ms at most.
  if (MaxFrames < 4.f) MaxFrames = 4.f;
  const int pause = PauseMilliseconds(MaxFrames, Time::deltaTime());
  if (pause < 1) return;
  if (sleep) {
    sleep(pause);
  } else {
    std::this_thread::sleep_for(std::chrono::milliseconds(pause));
  }
}

}  // namespace lido
