#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/nav/nav_graph.h"
#include "engine/core/random.h"
#include "engine/nav/nav_obstacle.h"
#include "engine/nav/path_agent.h"
#include "engine/physics/box_collider.h"
#include "game/engine_names.h"
#include "tests/support/headless_world.h"

namespace lido {
namespace {

class NavGraphTest : public ::testing::Test {
 protected:
  test::HeadlessWorld world;
  NavGraph* graph = nullptr;

  void SetUp() override { graph = &NavGraph::Get(world.engine()); }

  GameObject& Lounger(Vector3 at, float yaw = 0.f, Vector3 size = {1.f, 0.8f, 2.2f}) {
    GameObject& o = world.Object("lounger");
    o.transform().localPosition = at;
    o.transform().SetLocalEulerAngles({0.f, yaw, 0.f});
    o.AddComponent<BoxCollider>().size = size;
    o.AddComponent<NavObstacle>();
    return o;
  }
};

// Distance on the ground from p to the box x in [x0, x1], z in [z0, z1].
float DistanceToBox(Vector3 p, float x0, float x1, float z0, float z1) {
  const float dx = std::max({x0 - p.x, 0.f, p.x - x1});
  const float dz = std::max({z0 - p.z, 0.f, p.z - z1});
  return std::sqrt(dx * dx + dz * dz);
}

// The closest a path comes to the box, checked every few centimetres along it.
float ClosestApproach(const std::vector<Vector3>& corners, float x0, float x1, float z0, float z1) {
  float closest = 1e9f;
  for (size_t i = 1; i < corners.size(); ++i) {
    const float length = Vector3::Distance(corners[i - 1], corners[i]);
    const int steps = std::max(1, static_cast<int>(length / 0.02f));
    for (int s = 0; s <= steps; ++s) {
      const Vector3 p = Vector3::Lerp(corners[i - 1], corners[i], static_cast<float>(s) / static_cast<float>(steps));
      closest = std::min(closest, DistanceToBox(p, x0, x1, z0, z1));
    }
  }
  return closest;
}

// A rescan rebuilds only what changed; whatever it keeps, the mesh must be the one a first
// scan of the same scene gives: same polygons, same paths, same nearest points.
TEST_F(NavGraphTest, RescanAfterChangesGivesTheMeshOfAFirstScan) {
  graph->walkableAreas = {{{0.f, 0.f, 0.f}, {40.f, 0.f, 40.f}}, {{25.f, 0.2f, 0.f}, {10.f, 0.f, 8.f}}};
  GameObject* moved = nullptr;
  GameObject* removed = nullptr;
  world.Build([&] {
    for (int i = 0; i < 12; ++i) {
      GameObject& o = Lounger({-15.f + 6.f * static_cast<float>(i % 6), 0.4f, -10.f + 12.f * static_cast<float>(i / 6)},
                              static_cast<float>(i % 3) * 20.f);
      if (i == 2) moved = &o;
      if (i == 9) removed = &o;
    }
  });
  ASSERT_TRUE(graph->Scan());
  const std::vector<std::pair<Vector3, Vector3>> trips = {
      {{-18.f, 0.f, -18.f}, {18.f, 0.f, 18.f}}, {{-3.f, 0.f, -14.f}, {-3.f, 0.f, 14.f}},
      {{-16.f, 0.f, 2.f}, {27.f, 0.2f, 1.f}},   {{0.f, 0.f, -10.f}, {10.f, 0.f, 2.f}},
      {{-9.f, 0.f, -10.f}, {-9.f, 0.f, 9.f}},   {{19.f, 0.f, -19.f}, {-19.f, 0.f, 19.f}},
  };
  std::vector<Vector3> before;
  ASSERT_TRUE(graph->FindPath(trips[1].first, trips[1].second, before));

  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  const std::vector<Change> changes = {
      {"a lounger moved",
       [&] {
         moved->transform().localPosition = {-3.5f, 0.4f, -9.f};
       }},
      {"a lounger turned",
       [&] {
         moved->transform().SetLocalEulerAngles({0.f, 75.f, 0.f});
       }},
      {"a lounger taken away", [&] { removed->SetActive(false); }},
      {"a lounger bought", [&] { world.Build([&] {
                                   Lounger({8.f, 0.4f, 8.f}, 45.f);
                                 }); }},
      {"the obstacles padded",
       [&] {
         for (NavObstacle* o : world.engine().FindObjectsOfType<NavObstacle>()) o->padding = 0.2f;
       }},
      {"the ground grown",
       [&] {
         graph->walkableAreas[0].size = {44.f, 0.f, 40.f};
       }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    change.apply();
    ASSERT_TRUE(graph->Scan());
    NavGraph fresh;
    fresh.walkableAreas = graph->walkableAreas;
    ASSERT_TRUE(fresh.Scan());
    EXPECT_EQ(graph->polygonCount(), fresh.polygonCount());
    for (const auto& [from, to] : trips) {
      std::vector<Vector3> kept, rebuilt;
      ASSERT_EQ(graph->FindPath(from, to, kept), fresh.FindPath(from, to, rebuilt));
      EXPECT_EQ(kept, rebuilt);
      Vector3 a, b;
      ASSERT_TRUE(graph->NearestPoint(to + Vector3{0.3f, 1.f, -0.2f}, a));
      ASSERT_TRUE(fresh.NearestPoint(to + Vector3{0.3f, 1.f, -0.2f}, b));
      EXPECT_EQ(a, b);
    }
  }
  std::vector<Vector3> after;
  ASSERT_TRUE(graph->FindPath(trips[1].first, trips[1].second, after));
  EXPECT_NE(before, after) << "the moved lounger now stands across this trip";
}

// The mesh is built in pieces; an obstacle ending anywhere, also just past the edge of a piece,
// keeps agents their clearance around its end.
TEST_F(NavGraphTest, ObstaclesKeepTheirClearanceWhereverTheyEnd) {
  graph->walkableAreas = {{{0.f, 0.f, 0.f}, {20.f, 0.f, 20.f}}};
  GameObject* wall = nullptr;
  world.Build([&] { wall = &Lounger({0.f, 0.5f, 0.f}, 0.f, {1.f, 1.f, 1.f}); });
  for (float end = 3.f; end <= 8.f; end += 0.1f) {
    SCOPED_TRACE("wall ends at z = " + std::to_string(end));
    // From z = -6 to the end.
    wall->transform().localPosition = {0.f, 0.5f, (end - 6.f) * 0.5f};
    wall->GetComponent<BoxCollider>()->size = {1.f, 1.f, end + 6.f};
    ASSERT_TRUE(graph->Scan());
    std::vector<Vector3> corners;
    ASSERT_TRUE(graph->FindPath({-5.f, 0.f, end - 1.5f}, {5.f, 0.f, end - 1.5f}, corners));
    EXPECT_GT(ClosestApproach(corners, -0.5f, 0.5f, -6.f, end), 0.05f);
  }
}

// Neighbours come from the grid in a fixed order (cell by cell along x, then z, then in the
// order the agents came), which the agents' sums over them depend on: the grid must give
// exactly the agents of the cells a square touches, in that order, and forget one that leaves.
TEST_F(NavGraphTest, NeighboursAreTheAgentsOfTheTouchedCellsInGridOrder) {
  Random::InitState(3);
  std::vector<PathAgent*> agents;
  world.Build([&] {
    auto add = [&](Vector3 at) {
      GameObject& o = world.Object("agent");
      o.transform().localPosition = at;
      agents.push_back(&o.AddComponent<PathAgent>());
    };
    // Crowds in a few cells, others strewn about, some right on cell edges and below zero.
    for (int i = 0; i < 40; ++i) add({Random::Range(-1.5f, 1.5f), 0.f, Random::Range(2.1f, 3.9f)});
    for (int i = 0; i < 40; ++i) add({Random::Range(-20.f, 20.f), 0.f, Random::Range(-20.f, 20.f)});
    for (float edge : {-4.f, -2.f, 0.f, 2.f, 4.f}) add({edge, 0.f, edge});
    add({std::nanf(""), 0.f, 0.f});
  });
  const float cell = NavGraph::kGridCell;
  auto cellOf = [&](float v) { return static_cast<int>(std::floor(v / cell)); };
  auto expected = [&](Vector3 p, float range) {
    std::vector<const PathAgent*> inCells;
    for (const PathAgent* a : agents) {
      if (!a->isActiveAndEnabled()) continue;
      const Vector3 at = a->transform().position();
      if (!at.IsFinite()) continue;
      if (cellOf(at.x) < cellOf(p.x - range) || cellOf(at.x) > cellOf(p.x + range)) continue;
      if (cellOf(at.z) < cellOf(p.z - range) || cellOf(at.z) > cellOf(p.z + range)) continue;
      inCells.push_back(a);
    }
    std::stable_sort(inCells.begin(), inCells.end(), [&](const PathAgent* a, const PathAgent* b) {
      const Vector3 pa = a->transform().position(), pb = b->transform().position();
      return std::pair(cellOf(pa.x), cellOf(pa.z)) < std::pair(cellOf(pb.x), cellOf(pb.z));
    });
    return inCells;
  };
  auto check = [&] {
    for (int i = 0; i < 300; ++i) {
      const Vector3 p = i < 5 ? Vector3{-4.f + 2.f * static_cast<float>(i), 0.f, 0.f}
                              : Vector3{Random::Range(-26.f, 26.f), 0.f, Random::Range(-26.f, 26.f)};
      for (float range : {0.f, 0.84f, 2.5f, 7.f}) {
        std::vector<const PathAgent*> met;
        graph->ForEachNeighbour(p, range, [&](const NavGraph::Neighbour& n) {
          met.push_back(n.agent);
          EXPECT_EQ(n.position, n.agent->transform().position());
          EXPECT_EQ(n.radius, n.agent->radius);
        });
        ASSERT_EQ(met, expected(p, range)) << "around " << p.x << ", " << p.z << " within " << range;
      }
    }
    int calls = 0;
    graph->ForEachNeighbour({std::nanf(""), 0.f, 0.f}, 5.f, [&](const NavGraph::Neighbour&) { ++calls; });
    graph->ForEachNeighbour({1e30f, 0.f, -1e30f}, 5.f, [&](const NavGraph::Neighbour&) { ++calls; });
    EXPECT_EQ(calls, 0);
  };
  graph->BeforeUpdate();
  check();
  // Leaving in the middle of a frame: the agents after it must not meet it any more.
  agents[3]->gameObject().SetActive(false);
  agents[50]->SetEnabled(false);
  check();
}

}  // namespace
}  // namespace lido
