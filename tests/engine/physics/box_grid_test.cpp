/*
 * Checks a grid search against brute force: random boxes go in, and each probe's hits are compared
 * with a direct overlap test over the whole list. Boxes are added between Clear and Build, and
 * searches follow Build. A box's id is its index in the list, which ties both answers together.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/physics/box_grid.h"
#include "game/engine_names.h"

namespace lido {
namespace {

struct Box {
  Vector3 lo, hi;
};

// Height is ignored, and bounds are inclusive: a box ending at x = 2 touches one starting there.
bool Overlap(const Box& a, const Box& b) {
  return a.lo.x <= b.hi.x && b.lo.x <= a.hi.x && a.lo.z <= b.hi.z && b.lo.z <= a.hi.z;
}

// Whatever the boxes' sizes and spread, a search finds every box that touches the one searched
// for (it may find more).
TEST(BoxGridTest, FindsEveryTouchingBox) {
  struct Scene {
    const char* name;
    float spread;   // boxes lie within +-spread
    float maxSize;  // and are up to this large
  };
  const std::vector<Scene> scenes = {
      {"a club", 30.f, 3.f},
      {"with whole zones among small volumes", 30.f, 40.f},
      {"strewn over a huge area", 1.0e6f, 5.f},
      {"all in one spot", 0.001f, 0.01f},
  };
  // The fixed seed repeats the same boxes every run; scenes draw from one sequence, so reordering
  // them changes their boxes.
  Random::InitState(5);
  for (const Scene& scene : scenes) {
    SCOPED_TRACE(scene.name);
    std::vector<Box> boxes;
    BoxGrid grid;
    grid.Clear();
    for (uint32_t i = 0; i < 80; ++i) {
      const Vector3 c{Random::Range(-scene.spread, scene.spread), 0.f, Random::Range(-scene.spread, scene.spread)};
      // Half sizes: a maxSize of 3 allows boxes up to 6 wide.
      const Vector3 h{Random::Range(0.f, scene.maxSize), 1.f, Random::Range(0.f, scene.maxSize)};
      boxes.push_back({c - h, c + h});
      grid.Add(c - h, c + h, i);
    }
    grid.Build();
    for (int q = 0; q < 200; ++q) {
      // Probe centres reach past the boxes' centres, 36 for a spread of 30, to search the
      // outskirts too.
      const float reach = scene.spread * 1.2f;
      const Vector3 c{Random::Range(-reach, reach), 0.f, Random::Range(-reach, reach)};
      const Vector3 h{Random::Range(0.f, scene.maxSize), 1.f, Random::Range(0.f, scene.maxSize)};
      const Box probe{c - h, c + h};
      std::set<uint32_t> found;
      grid.ForEachNear(probe.lo, probe.hi, [&](uint32_t id) { found.insert(id); });
      for (uint32_t i = 0; i < boxes.size(); ++i) {
        if (!Overlap(boxes[i], probe)) continue;
        EXPECT_TRUE(found.count(i)) << "box " << i << " missed";
      }
    }
  }
}

TEST(BoxGridTest, AnEmptyGridFindsNothing) {
  BoxGrid grid;
  grid.Clear();
  grid.Build();
  int found = 0;
  grid.ForEachNear({-1.f, 0.f, -1.f}, {1.f, 0.f, 1.f}, [&](uint32_t) { ++found; });
  EXPECT_EQ(found, 0);
}

}  // namespace
}  // namespace lido
