#include <gtest/gtest.h>

#include <vector>

#include "engine/nav/destination_setter.h"
#include "engine/nav/moving_obstacle.h"
#include "engine/nav/nav_graph.h"
#include "engine/nav/nav_obstacle.h"
#include "engine/nav/path_agent.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/engine_names.h"
#include "tests/support/headless_world.h"

namespace lido {
namespace {

// Keeps the game time of each arrival report, so that tests can count the reports and also measure
// the time between them.
struct CountingAgent : PathAgent {
  std::vector<float> reachedAt;
  void OnTargetReached() override { reachedAt.push_back(Time::time()); }
};

// A 20 x 20 beach with a wall across the middle, from z = -6 to 6.
class PathAgentTest : public ::testing::Test {
 protected:
  test::HeadlessWorld world;
  NavGraph* graph = nullptr;
  GameObject* wall = nullptr;

  void SetUp() override {
    graph = &NavGraph::Get(world.engine());
    graph->walkableAreas = {{{0.f, 0.f, 0.f}, {20.f, 0.f, 20.f}}};
  }
  // The wall covers z from -6 to 6 on ground that runs from -10 to 10, which leaves a gap of 4
  // units at either end to walk through. The centre height of 0.5 stands the 1 unit high box on
  // the ground.
  void BuildWall() {
    wall = &world.Object("wall");
    wall->transform().localPosition = {0.f, 0.5f, 0.f};
    wall->AddComponent<BoxCollider>().size = {1.f, 1.f, 12.f};
    wall->AddComponent<NavObstacle>();
  }
  CountingAgent& Agent(const char* name, Vector3 at) {
    GameObject& o = world.Object(name);
    o.transform().localPosition = at;
    auto& agent = o.AddComponent<CountingAgent>();
    agent.maxSpeed = 4.f;
    return agent;
  }
  // Walks until the agent reports arrival; false if it never does.
  bool WalkUntilReached(CountingAgent& agent, int frames = 600) {
    // Counting from the reports already made lets a test wait for a second walk; an earlier
    // arrival does not satisfy the wait.
    const size_t before = agent.reachedAt.size();
    return world.StepUntil([&] { return agent.reachedAt.size() > before; }, frames);
  }
};

TEST_F(PathAgentTest, WalksAroundAnObstacleAndReportsArrivalOncePerRepath) {
  CountingAgent* agent = nullptr;
  world.Build([&] {
    BuildWall();
    agent = &Agent("guest", {-5.f, 0.f, 0.f});
  });
  ASSERT_TRUE(graph->Scan());
  agent->destination = {5.f, 0.f, 0.f};
  float widest = 0.f;
  const bool reached = world.StepUntil(
      [&] {
        const Vector3 p = agent->transform().position();
        // Only positions near the wall's plane count. The wall is 0.5 thick to each side of x = 0,
        // so |x| < 0.9 takes in the crossing and leaves out the way there and back.
        if (std::abs(p.x) < 0.9f) widest = std::max(widest, std::abs(p.z));
        return !agent->reachedAt.empty();
      },
      600);
  ASSERT_TRUE(reached);
  EXPECT_GT(widest, 6.f) << "went round the wall's end, not through it";
  EXPECT_LE(Vector3::Distance(agent->transform().position(), {5.f, 0.f, 0.f}), agent->endReachedDistance + 0.01f);
  EXPECT_TRUE(agent->reachedEndOfPath());
  const Vector3 forward = agent->transform().forward();
  EXPECT_GT(forward.x, 0.5f) << "faces the way it walked";
  // Resting at the goal: told once, then once more after each repath.
  world.StepSeconds(0.2f);
  EXPECT_EQ(agent->reachedAt.size(), 1u);
  world.StepSeconds(1.1f);
  ASSERT_EQ(agent->reachedAt.size(), 3u);
  // The gap is taken between the second and third reports. The first one marks the arrival itself,
  // which may fall anywhere between two repaths.
  EXPECT_NEAR(agent->reachedAt[2] - agent->reachedAt[1], agent->repathRate, 0.02f);
  EXPECT_LT(agent->velocity().magnitude(), 0.01f);
}

TEST_F(PathAgentTest, StoppedAgentStaysPutButKeepsReporting) {
  CountingAgent* agent = nullptr;
  world.Build([&] { agent = &Agent("guest", {-5.f, 0.f, 3.f}); });
  ASSERT_TRUE(graph->Scan());
  agent->isStopped = true;
  agent->destination = {5.f, 0.f, 3.f};
  world.StepSeconds(1.f);
  EXPECT_NEAR(agent->transform().position().x, -5.f, 1e-4f);
  EXPECT_EQ(agent->velocity().magnitude(), 0.f);
  EXPECT_FALSE(agent->reachedEndOfPath());
  // A stopped agent still plans its path: from x = -5 to x = 5 with no wall built is a straight 10
  // units.
  EXPECT_NEAR(agent->remainingDistance(), 10.f, 0.1f);
  // Stopped at its goal, it is still told after every repath.
  agent->destination = agent->transform().position();
  world.StepSeconds(1.05f);
  EXPECT_GE(agent->reachedAt.size(), 2u);
  EXPECT_NEAR(agent->transform().position().x, -5.f, 1e-4f);
}

// A stopped agent keeps its corners and distance while nothing moves it; every change to its
// goal or its place must still show, also long after the last one (past the corners' refresh
// and a few repaths).
TEST_F(PathAgentTest, AStoppedAgentsRemainingDistanceFollowsItsGoalAndWhereItIsPut) {
  CountingAgent* agent = nullptr;
  world.Build([&] {
    BuildWall();
    agent = &Agent("guest", {-5.f, 0.f, 3.f});
  });
  ASSERT_TRUE(graph->Scan());
  agent->isStopped = true;
  struct Step {
    const char* name;
    Vector3 destination;
    bool move;  // put the agent at `to` first
    Vector3 to;
  };
  const Step steps[] = {
      {"a goal behind the wall", {5.f, 0.f, 3.f}, false, {}},
      {"nudged a little by other code", {5.f, 0.f, 3.f}, true, {-4.f, 0.f, 4.f}},
      {"a goal on its own side", {-5.f, 0.f, -5.f}, false, {}},
      {"put far off", {-5.f, 0.f, -5.f}, true, {8.f, 0.f, -8.f}},
      {"a goal round the wall's end again", {-8.f, 0.f, 0.f}, false, {}},
  };
  for (const Step& step : steps) {
    if (step.move) agent->transform().SetPosition(step.to);
    agent->destination = step.destination;
    for (float seconds : {0.1f, 1.3f}) {
      world.StepSeconds(seconds);
      std::vector<Vector3> corners;
      ASSERT_TRUE(graph->FindPath(agent->transform().position(), step.destination, corners)) << step.name;
      EXPECT_NEAR(agent->remainingDistance(), NavGraph::PathLength(corners), 0.05f) << step.name << " after " << seconds;
    }
    if (step.move) {
      EXPECT_LT(Vector3::Distance(agent->transform().position(), step.to), 1e-4f) << step.name;
    }
  }
}

// On open sand the way is straight: the distance left, measured before the frame's step, is the
// distance to the goal from where the step began, frame by frame.
TEST_F(PathAgentTest, AWalkersRemainingDistanceShrinksWithEveryStep) {
  CountingAgent* agent = nullptr;
  world.Build([&] { agent = &Agent("guest", {-6.f, 0.f, -6.f}); });
  ASSERT_TRUE(graph->Scan());
  agent->destination = {6.f, 0.f, 6.f};
  world.Step(2);
  for (int frame = 0; frame < 60; ++frame) {
    const Vector3 at = agent->transform().position();
    world.Step();
    EXPECT_NEAR(agent->remainingDistance(), Vector3::Distance({at.x, 0.f, at.z}, {6.f, 0.f, 6.f}), 0.05f)
        << "frame " << frame;
  }
}

// Resting, the agent stands still to the bit; sent on, pushed off or nudged aside, it walks.
TEST_F(PathAgentTest, AnAgentRestingAtItsGoalStandsStillUntilItHasToMove) {
  CountingAgent* agent = nullptr;
  world.Build([&] { agent = &Agent("guest", {-3.f, 0.f, -3.f}); });
  ASSERT_TRUE(graph->Scan());
  agent->destination = {3.f, 0.f, 3.f};
  ASSERT_TRUE(WalkUntilReached(*agent));
  world.Step(5);
  const Vector3 rest = agent->transform().position();
  world.StepSeconds(1.2f);
  EXPECT_EQ(agent->transform().position().x, rest.x);
  EXPECT_EQ(agent->transform().position().y, rest.y);
  EXPECT_EQ(agent->transform().position().z, rest.z);
  EXPECT_EQ(agent->velocity().magnitude(), 0.f);
  // Nudged well off its goal by other code, it walks back.
  agent->transform().SetPosition(rest + Vector3{1.5f, 0.f, 0.f});
  world.StepSeconds(1.5f);
  EXPECT_TRUE(agent->reachedEndOfPath());
  EXPECT_LT(Vector3::Distance(agent->transform().position(), agent->destination), agent->endReachedDistance + 0.05f);
  // Another walker arriving at the same goal pushes the resting one aside.
  CountingAgent& other = Agent("other", {-3.f, 0.f, 3.f});
  other.destination = agent->destination;
  world.StepSeconds(3.f);
  const Vector3 moved = agent->transform().position();
  EXPECT_GT(Vector3::Distance(moved, other.transform().position()), agent->radius * 1.5f);
  // Sent on, it leaves.
  agent->destination = {-3.f, 0.f, -3.f};
  ASSERT_TRUE(WalkUntilReached(*agent));
  EXPECT_LT(Vector3::Distance(agent->transform().position(), {-3.f, 0.f, -3.f}), agent->endReachedDistance + 0.01f);
}

// A goal inside a block is taken to the nearest point of the mesh, on the block's edge. Where
// that edge runs along the seam between two of the mesh's tiles (16 m apart from the beach's
// corner: x = -8 on this one), the walker used to rock on the spot where it reached the seam,
// stepping between the tiles' polygons without ever getting nearer. The blocks whose edges lie
// off the seam check that the way there still works as before.
TEST(PathAgentSeamTest, AWalkerAlongATileSeamReachesAGoalOnIt) {
  for (float blockLeft : {-7.9f, -7.7f, -8.2f, -8.9f}) {
    SCOPED_TRACE(blockLeft);
    test::HeadlessWorld seam;
    NavGraph& mesh = NavGraph::Get(seam.engine());
    mesh.walkableAreas = {{{0.f, 0.f, 1.f}, {48.f, 0.f, 62.f}}};
    CountingAgent* agent = nullptr;
    seam.Build([&] {
      GameObject& block = seam.Object("block");
      block.transform().localPosition = {blockLeft + 0.75f, 0.35f, 3.95f};
      block.AddComponent<BoxCollider>().size = {1.5f, 0.7f, 1.9f};
      block.AddComponent<NavObstacle>();
      GameObject& o = seam.Object("guest");
      o.transform().localPosition = {-6.f, 0.f, -5.5f};
      agent = &o.AddComponent<CountingAgent>();
      agent->maxSpeed = 4.f;
      agent->endReachedDistance = 0.3f;
    });
    ASSERT_TRUE(mesh.Scan());
    agent->destination = {blockLeft + 0.4f, 0.45f, 4.f};
    EXPECT_TRUE(seam.StepUntil([&] { return !agent->reachedAt.empty(); }, 600))
        << "stuck at " << agent->transform().position().x << ", " << agent->transform().position().z
        << " with " << agent->remainingDistance() << " m to go";
  }
}

TEST_F(PathAgentTest, RescanAfterAnObstacleGoesGivesAShorterPathAndWalkersReplan) {
  CountingAgent* agent = nullptr;
  world.Build([&] {
    BuildWall();
    agent = &Agent("helper", {-5.f, 0.f, 0.f});
  });
  ASSERT_TRUE(graph->Scan());
  std::vector<Vector3> corners;
  ASSERT_TRUE(graph->FindPath({-5.f, 0.f, 0.f}, {5.f, 0.f, 0.f}, corners));
  const float around = NavGraph::PathLength(corners);
  // Even the tightest way round is longer than 15: from (-5, 0) to the wall's corner at (-0.5, 6)
  // is 7.5 units, then 1 along the end and 7.5 back, 16 in all.
  EXPECT_GT(around, 15.f);
  agent->destination = {5.f, 0.f, 0.f};
  world.StepSeconds(0.5f);  // under way towards a wall end
  wall->SetActive(false);
  ASSERT_TRUE(graph->Scan());
  ASSERT_TRUE(graph->FindPath({-5.f, 0.f, 0.f}, {5.f, 0.f, 0.f}, corners));
  EXPECT_NEAR(NavGraph::PathLength(corners), 10.f, 0.1f);
  // Read after the rescan but before the next frame. At 4 units a second a drop of 2 units takes
  // half a second of walking, so a single frame can show it only through a new path.
  const float before = agent->remainingDistance();
  world.Step(1);
  EXPECT_LT(agent->remainingDistance(), before - 2.f) << "re-planned straight across at once";
  EXPECT_TRUE(WalkUntilReached(*agent));
}

TEST_F(PathAgentTest, DestinationOffTheMeshIsTakenToTheNearestPointWithOneLogLine) {
  CountingAgent* agent = nullptr;
  world.Build([&] { agent = &Agent("guest", {0.f, 0.f, 0.f}); });
  ASSERT_TRUE(graph->Scan());
  agent->destination = {30.f, 0.f, 0.f};  // 20 units beyond the beach's edge
  ASSERT_TRUE(WalkUntilReached(*agent));
  const Vector3 p = agent->transform().position();
  Vector3 edge;
  ASSERT_TRUE(graph->NearestPoint({30.f, 0.f, 0.f}, edge));
  EXPECT_GT(edge.x, 9.f) << "the beach's edge, less the agents' clearance";
  EXPECT_LE(Vector3::Distance(p, edge), agent->endReachedDistance + 0.01f);
  // Two seconds span several repaths, and the message must still have been logged just once.
  world.StepSeconds(2.f);
  EXPECT_EQ(world.log().Count("destination lies off the navigation mesh"), 1);
  // A destination that is not a number is refused and leaves the agent where it stood, which the
  // exact comparison of x below confirms.
  agent->destination = {std::nanf(""), 0.f, 0.f};
  world.StepSeconds(2.f);
  EXPECT_EQ(world.log().Count("refused a destination that is not a number"), 1);
  EXPECT_EQ(agent->transform().position().x, p.x);
}

TEST_F(PathAgentTest, GuestsSentToOnePointDoNotStack) {
  std::vector<CountingAgent*> guests;
  world.Build([&] {
    for (int i = 0; i < 6; ++i) guests.push_back(&Agent("guest", {-6.f + static_cast<float>(i) * 0.5f, 0.f, -6.f}));
  });
  ASSERT_TRUE(graph->Scan());
  for (CountingAgent* g : guests) g->destination = {4.f, 0.f, 4.f};
  // The longest walk, from (-6, -6) to (4, 4), is about 14 units or 3.5 seconds at full speed; the
  // rest is time for the crowd to settle.
  world.StepSeconds(8.f);
  for (size_t i = 0; i < guests.size(); ++i) {
    EXPECT_FALSE(guests[i]->reachedAt.empty());
    // Those that came last stand around the first ones, touching them.
    EXPECT_LT(Vector3::Distance(guests[i]->transform().position(), {4.f, 0.f, 4.f}),
              guests[i]->endReachedDistance + 7.f * guests[i]->radius);
    for (size_t j = i + 1; j < guests.size(); ++j) {
      const float apart = Vector3::Distance(guests[i]->transform().position(), guests[j]->transform().position());
      // Two guests that just touch stand 2 radii apart. The limit of 1.5 lets them press into each
      // other a little, but not share a spot.
      EXPECT_GT(apart, guests[i]->radius * 1.5f) << i << " and " << j;
    }
  }
}

struct PassingCase {
  const char* name;
  Vector3 from;      // where the obstacle stands when the agent sets off
  Vector3 velocity;  // how it walks meanwhile
  bool agentRests;   // the agent is already at its goal, and the obstacle walks through it
};

// The agent walks from (-5, 0, 0) to (5, 0, 0); the obstacle is the player's character.
TEST_F(PathAgentTest, AMovingObstacleIsWalkedRoundOrMadeWayForNeverWalkedThrough) {
  const PassingCase cases[] = {
      {"standing on the way", {0.f, 0.f, 0.f}, {}, false},
      {"standing a little to one side", {0.f, 0.f, 0.25f}, {}, false},
      {"standing a little to the other side", {0.f, 0.f, -0.25f}, {}, false},
      {"coming head-on along the way", {4.f, 0.f, 0.f}, {-5.f, 0.f, 0.f}, false},
      {"crossing the way", {0.f, 0.f, -6.25f}, {0.f, 0.f, 5.f}, false},
      {"walking through the resting agent", {5.f, 0.f, -4.f}, {0.f, 0.f, 5.f}, true},
      {"overtaking it from behind", {-7.f, 0.f, 0.f}, {5.f, 0.f, 0.f}, false},
  };
  for (const PassingCase& c : cases) {
    test::HeadlessWorld w;
    NavGraph& g = NavGraph::Get(w.engine());
    g.walkableAreas = {{{0.f, 0.f, 0.f}, {20.f, 0.f, 20.f}}};
    CountingAgent* agent = nullptr;
    MovingObstacle* player = nullptr;
    w.Build([&] {
      GameObject& a = w.Object("helper");
      a.transform().localPosition = c.agentRests ? Vector3{5.f, 0.f, 0.f} : Vector3{-5.f, 0.f, 0.f};
      agent = &a.AddComponent<CountingAgent>();
      agent->maxSpeed = 4.f;
      GameObject& p = w.Object("player");
      p.transform().localPosition = c.from;
      player = &p.AddComponent<MovingObstacle>();
    });
    ASSERT_TRUE(g.Scan());
    agent->destination = {5.f, 0.f, 0.f};
    const float touch = agent->radius + player->radius;
    float closest = 1e9f;
    for (int frame = 0; frame < 360; ++frame) {
      Transform& t = player->transform();
      if (t.position().x > -9.f && t.position().x < 9.f && t.position().z < 9.f) {
        t.SetPosition(t.position() + c.velocity * test::HeadlessWorld::kFrame);
      }
      w.Step();
      const Vector3 apart = agent->transform().position() - player->transform().position();
      closest = std::min(closest, Vector3(apart.x, 0.f, apart.z).magnitude());
    }
    EXPECT_GE(closest, touch) << c.name;
    EXPECT_FALSE(agent->reachedAt.empty()) << c.name;
    EXPECT_LT(Vector3::Distance(agent->transform().position(), {5.f, 0.f, 0.f}), agent->endReachedDistance + 0.05f)
        << c.name << ": back at its goal once the way is free";
  }
}

TEST_F(PathAgentTest, AMovingObstacleStandingOnTheGoalFillsItLikeACrowd) {
  CountingAgent* agent = nullptr;
  MovingObstacle* player = nullptr;
  world.Build([&] {
    agent = &Agent("helper", {-5.f, 0.f, 0.f});
    GameObject& p = world.Object("player");
    p.transform().localPosition = {5.f, 0.f, 0.f};
    player = &p.AddComponent<MovingObstacle>();
  });
  ASSERT_TRUE(graph->Scan());
  agent->destination = {5.f, 0.f, 0.f};
  ASSERT_TRUE(WalkUntilReached(*agent));
  const float apart = Vector3::Distance(agent->transform().position(), player->transform().position());
  EXPECT_GE(apart, agent->radius + player->radius);
  EXPECT_LT(apart, (agent->radius + player->radius) * 1.5f) << "waits beside it, not far off";
}

struct CrossingCase {
  const char* name;
  Vector3 aFrom, aTo, bFrom, bTo;
};

TEST_F(PathAgentTest, AgentsWhoseWaysCrossPassEachOtherAndBothArrive) {
  // Exactly head-on, or reaching the crossing at the same moment, they used to push into each
  // other and stand there for good.
  const CrossingCase cases[] = {
      {"head-on", {-5.f, 0.f, 0.f}, {5.f, 0.f, 0.f}, {5.f, 0.f, 0.f}, {-5.f, 0.f, 0.f}},
      {"nearly head-on", {-5.f, 0.f, 0.1f}, {5.f, 0.f, 0.1f}, {5.f, 0.f, 0.f}, {-5.f, 0.f, 0.f}},
      {"at the crossing at once", {-5.f, 0.f, 0.f}, {5.f, 0.f, 0.f}, {0.f, 0.f, -5.f}, {0.f, 0.f, 5.f}},
      {"side by side", {-5.f, 0.f, 0.f}, {5.f, 0.f, 0.f}, {-5.f, 0.f, 0.8f}, {5.f, 0.f, 0.8f}},
  };
  for (const CrossingCase& c : cases) {
    test::HeadlessWorld w;
    NavGraph::Get(w.engine()).walkableAreas = {{{0.f, 0.f, 0.f}, {20.f, 0.f, 20.f}}};
    CountingAgent* a = nullptr;
    CountingAgent* b = nullptr;
    w.Build([&] {
      for (auto [agent, at] : {std::pair{&a, c.aFrom}, std::pair{&b, c.bFrom}}) {
        GameObject& o = w.Object("helper");
        o.transform().localPosition = at;
        *agent = &o.AddComponent<CountingAgent>();
        (*agent)->maxSpeed = 3.5f;
      }
    });
    ASSERT_TRUE(NavGraph::Get(w.engine()).Scan());
    a->destination = c.aTo;
    b->destination = c.bTo;
    float closest = 1e9f;
    for (int frame = 0; frame < 300; ++frame) {
      w.Step();
      const Vector3 apart = a->transform().position() - b->transform().position();
      closest = std::min(closest, Vector3(apart.x, 0.f, apart.z).magnitude());
    }
    EXPECT_GE(closest, (a->radius + b->radius) * 0.95f) << c.name;
    EXPECT_FALSE(a->reachedAt.empty()) << c.name;
    EXPECT_FALSE(b->reachedAt.empty()) << c.name;
  }
}

struct NarrowWayCase {
  const char* name;
  float wayWidth;    // the strip of sand, along x from -10 to 10
  float standingAt;  // the character's distance from the strip's near edge
  bool roomToPass;
};

TEST_F(PathAgentTest, ACharacterStandingInANarrowWayIsPassedOnItsOpenSideOrSqueezedPast) {
  const NarrowWayCase cases[] = {
      {"close to the edge: round its open side", 10.f, 0.4f, true},
      {"a little off the edge", 10.f, 0.7f, true},
      {"in a passage too narrow to go round", 1.f, 0.5f, false},
  };
  for (const NarrowWayCase& c : cases) {
    test::HeadlessWorld w;
    NavGraph::Get(w.engine()).walkableAreas = {{{0.f, 0.f, c.wayWidth * 0.5f}, {20.f, 0.f, c.wayWidth}}};
    CountingAgent* agent = nullptr;
    MovingObstacle* player = nullptr;
    w.Build([&] {
      GameObject& a = w.Object("helper");
      a.transform().localPosition = {5.f, 0.f, 0.3f};
      agent = &a.AddComponent<CountingAgent>();
      agent->maxSpeed = 3.5f;
      GameObject& p = w.Object("player");
      p.transform().localPosition = {0.f, 0.f, c.standingAt};
      player = &p.AddComponent<MovingObstacle>();
    });
    ASSERT_TRUE(NavGraph::Get(w.engine()).Scan());
    agent->destination = {-5.f, 0.f, 0.3f};
    float closest = 1e9f;
    for (int frame = 0; frame < 60 * 6; ++frame) {
      w.Step();
      const Vector3 apart = agent->transform().position() - player->transform().position();
      closest = std::min(closest, Vector3(apart.x, 0.f, apart.z).magnitude());
    }
    EXPECT_FALSE(agent->reachedAt.empty()) << c.name;
    if (c.roomToPass) {
      EXPECT_GE(closest, agent->radius + player->radius) << c.name;
    }
  }
}

TEST_F(PathAgentTest, DestinationFollowsItsMarkerAndTeleportsAreFollowed) {
  CountingAgent* agent = nullptr;
  GameObject* marker = nullptr;
  world.Build([&] {
    marker = &world.Object("marker");
    marker->transform().localPosition = {3.f, 0.f, 3.f};
    agent = &Agent("guest", {-3.f, 0.f, -3.f});
    // This test never writes the agent's destination itself; it reaches the agent from the marker
    // through this component.
    agent->gameObject().AddComponent<DestinationSetter>().target = &marker->transform();
    auto& capsule = agent->gameObject().AddComponent<CapsuleCollider>();
    capsule.center = {0.f, 1.f, 0.f};
    agent->gameObject().AddComponent<Rigidbody>().isKinematic = true;
  });
  ASSERT_TRUE(graph->Scan());
  ASSERT_TRUE(WalkUntilReached(*agent));
  EXPECT_LT(Vector3::Distance(agent->transform().position(), {3.f, 0.f, 3.f}), 0.25f);
  // The spawner puts the guest back at the entrance and moves its marker.
  agent->transform().SetPosition({-8.f, 0.f, 8.f});
  marker->transform().localPosition = {-8.f, 0.f, -8.f};
  world.Step(1);
  // From z = 8 straight to z = -8 is 16 units, so after one frame both the agent's new place and
  // the marker's must be in the path. The tolerance takes in what that frame walks.
  EXPECT_NEAR(agent->remainingDistance(), 16.f, 0.3f);
  ASSERT_TRUE(WalkUntilReached(*agent));
  EXPECT_LT(Vector3::Distance(agent->transform().position(), {-8.f, 0.f, -8.f}), 0.25f);
}

TEST_F(PathAgentTest, BadWalkableAreasAreLeftOutWithALogLine) {
  // The first area has no width and the second has a centre that is not a number. Each gets its
  // own log line, and with both left out there is nothing to scan.
  graph->walkableAreas = {{{0.f, 0.f, 0.f}, {0.f, 0.f, 5.f}}, {{std::nanf(""), 0.f, 0.f}, {5.f, 0.f, 5.f}}};
  EXPECT_FALSE(graph->Scan());
  EXPECT_EQ(world.log().Count("needs a finite centre and a positive size"), 2);
  EXPECT_TRUE(world.log().Contains("there is no walkable area to scan"));
  EXPECT_FALSE(graph->ready());
  Vector3 p;
  // After a failed scan there is no mesh, so a look-up reports failure.
  EXPECT_FALSE(graph->NearestPoint({0.f, 0.f, 0.f}, p));
}

}  // namespace
}  // namespace lido
