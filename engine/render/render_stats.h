#pragma once

namespace engine {

// What drawing a frame took.
struct RenderStats {
  int drawCalls = 0;
  int instances = 0;
  int particles = 0;
  // Milliseconds of CPU spent gathering the frame (objects, instances, interface) before any
  // drawing.
  float buildMs = 0.f;
};

}  // namespace engine
