#include <gtest/gtest.h>

#include <cmath>

#include "engine/nav/nav_graph.h"
#include "engine/nav/nav_obstacle.h"
#include "engine/physics/box_collider.h"
#include "game/engine_names.h"
#include "tests/support/headless_world.h"
#include "game/autoplay/autoplay_route.h"

namespace lido {
namespace {

// A 20 x 20 beach with a wall across the middle, from z = -6 to 6.
class AutoplayRouteTest : public ::testing::Test {
 protected:
  test::HeadlessWorld world;
  NavGraph* graph = nullptr;
  GameObject* wall = nullptr;

  void SetUp() override {
    graph = &NavGraph::Get(world.engine());
    graph->walkableAreas = {{{0.f, 0.f, 0.f}, {20.f, 0.f, 20.f}}};
    world.Build([&] {
      wall = &world.Object("wall");
      wall->transform().localPosition = {0.f, 0.5f, 0.f};
      wall->AddComponent<BoxCollider>().size = {1.f, 1.f, 12.f};
      wall->AddComponent<NavObstacle>();
    });
    ASSERT_TRUE(graph->Scan());
  }

  // The mesh lies a voxel above the sand: only the ground position counts.
  static float Flat(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
  static bool InWall(Vector3 p) { return std::abs(p.x) < 0.5f && std::abs(p.z) < 6.f; }

  // Walks a point at 5 m/s towards whatever the route says, frame by frame; false if it
  // steps into the wall or does not arrive.
  static bool Walk(AutoplayRoute& route, Vector3& at, Vector3 goal, int frames = 600) {
    for (int i = 0; i < frames; ++i) {
      Vector3 step = route.Toward(at, goal) - at;
      step.y = 0.f;
      if (step.magnitude() < 0.05f) return true;
      at = at + step.normalized() * std::min(step.magnitude(), 5.f / 60.f);
      if (InWall(at)) return false;
    }
    return false;
  }
};

TEST_F(AutoplayRouteTest, WalksRoundTheWallToTheGoal) {
  AutoplayRoute route(graph);
  Vector3 at{-5.f, 0.f, 1.f};
  const Vector3 goal{5.f, 0.f, -1.f};
  ASSERT_TRUE(Walk(route, at, goal));
  EXPECT_LT(Flat(at, goal), 0.1f);
  EXPECT_GE(route.corners().size(), 3u) << "a corner at the wall's end";
  EXPECT_EQ(route.plans(), 1);
}

TEST_F(AutoplayRouteTest, OpenSandAndNoGraphMeanStraightOn) {
  AutoplayRoute route(graph);
  const Vector3 goal{-5.f, 0.f, 5.f};
  EXPECT_LT(Flat(route.Toward({-5.f, 0.f, -5.f}, goal), goal), 0.1f);

  AutoplayRoute blind(nullptr);
  EXPECT_EQ(blind.Toward({-5.f, 0.f, 0.f}, {5.f, 0.f, 0.f}), (Vector3{5.f, 0.f, 0.f}));
}

TEST_F(AutoplayRouteTest, PlansAgainWhenTheGoalMovesTheCharacterStraysOrTheBeachChanges) {
  AutoplayRoute route(graph);
  const Vector3 start{-5.f, 0.f, 0.f};
  const Vector3 goal{5.f, 0.f, 0.f};
  const Vector3 first = route.Toward(start, goal);
  EXPECT_GT(std::abs(first.z), 6.f) << "heads for an end of the wall";
  route.Toward(start + Vector3{0.1f, 0.f, 0.f}, goal + Vector3{0.2f, 0.f, 0.f});
  EXPECT_EQ(route.plans(), 1) << "a goal that barely moved keeps the path";

  const struct {
    const char* what;
    Vector3 here;
    Vector3 goal;
  } cases[] = {
      {"the goal moved", start, {5.f, 0.f, 5.f}},
      {"pushed off the path", {-8.f, 0.f, -3.f}, {5.f, 0.f, 5.f}},
  };
  int plans = route.plans();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    route.Toward(c.here, c.goal);
    EXPECT_EQ(route.plans(), plans + 1);
    plans = route.plans();
  }

  // The wall goes: the rebuilt graph leaves the way open.
  wall->SetActive(false);
  ASSERT_TRUE(graph->Scan());
  const Vector3 open = route.Toward(start, goal);
  EXPECT_EQ(route.plans(), plans + 1);
  EXPECT_LT(Flat(open, goal), 0.1f);
}

}  // namespace
}  // namespace lido
