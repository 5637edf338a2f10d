#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// A sprite painted in code: the interface's atlas asks the painter for the coverage and shade
// of each pixel of the sprite's cell. Painters see the cell as -1..1 on both axes, y up, and
// are told how wide one pixel is there so that edges can be smoothed over exactly one pixel.
struct SpritePaint {
  float alpha;
  float r = 1.f, g = 1.f, b = 1.f;
};

struct SpritePainter {
  using Function = std::function<SpritePaint(float x, float y, float pixel)>;

  std::vector<std::string> names;  // every name the sprite answers to
  Function paint;
  bool sliced = false;  // has corners worth keeping when stretched
};

// Another name for a sprite that is already painted.
struct SpriteAlias {
  std::string name;
  std::string sprite;
};

// Distance-field helpers for painters: distances are negative inside a shape.
namespace SpriteShape {

// Coverage of a shape whose edge is `distance` away, smoothed over one pixel.
float Edge(float distance, float pixel);
// A square of half size `half` with corners rounded by `radius`, centred on the origin.
float RoundedBoxDistance(float x, float y, float half, float radius);
// The segment from (ax, ay) to (bx, by).
float SegmentDistance(float px, float py, float ax, float ay, float bx, float by);

}  // namespace SpriteShape

}  // namespace engine
