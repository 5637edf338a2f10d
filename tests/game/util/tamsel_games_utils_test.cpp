/*
 * Checks the static game helpers against hand-worked numbers: arcs and launch velocities, a damped
 * wave, random enum picks, plotted flight paths, pointer movement and the scale bump. The pure
 * formulas are called directly, while tests that need gravity, frames, input or components first
 * build a HeadlessWorld and step it. Random results are checked by reseeding the engine's shared
 * generator and replaying the same draws, so no other draw may slip in between. The mouse and
 * instance tests go through the component that registers itself as Instance.
 */
#include "game/util/tamsel_games_utils.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/physics_world.h"
#include "game/engine_names.h"
#include "tests/support/headless_world.h"

namespace TamselGames::Utils {

// Declared outside the unnamed namespace because the EnumValues specialization below needs it and
// cannot itself be placed in there.
enum class Drink { Neg = -1, Zero = 0, Two = 2 };
template <>
struct EnumValues<Drink> {
  // Listed in neither signed nor unsigned order, so an index into this raw list would not give the
  // expected picks.
  static constexpr std::array values{Drink::Two, Drink::Neg, Drink::Zero};
};

namespace {

using engine::Vector3;

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(TamselGamesUtils, Parabola) {
  const Vector3 start{0, 1, 0}, end{4, 3, 8};
  // The wanted points fit a clamped line plus an arc of 4 * height * t * (1 - t). At t = 1.25 and
  // height 1 the line stays at y = 3 and the arc is 4 * 1.25 * -0.25 = -1.25, giving 1.75.
  struct Case {
    float t, height;
    Vector3 want;
  } cases[] = {
      {0.f, 2.f, start},           {1.f, 2.f, end}, {0.5f, 2.f, {2, 4, 4}},  // the midpoint raised by the height
      {1.25f, 1.f, {4, 1.75f, 8}},  // past the end only the arc goes on, downwards
      {-0.5f, 1.f, {0, -2.f, 0}},
  };
  for (const Case& c : cases) ExpectNear(TamselGamesUtils::Parabola(start, end, c.height, c.t), c.want);
}

TEST(TamselGamesUtils, BallisticVelocity) {
  lido::test::HeadlessWorld world;  // the world's gravity, (0, -9.81, 0)
  const Vector3 v = TamselGamesUtils::BallisticVel({0, 0, 0}, {10, 0, 0}, 45.f);
  // On level ground at 45 degrees the speed is sqrt(distance * g) = sqrt(10 * 9.81), about 9.90.
  EXPECT_NEAR(v.magnitude(), 9.90f, 0.01f);
  ExpectNear(v.normalized(), Vector3{1, 1, 0}.normalized());
  // Moving both ends by (2, 1, 3) changes nothing, since only the offset counts; the shorter
  // overload takes that offset directly.
  ExpectNear(TamselGamesUtils::BallisticVel({2, 1, 3}, {12, 1, 3}, 45.f), v);
  ExpectNear(TamselGamesUtils::BallisticVel({10, 0, 0}, 45.f), v);

  // Any heading on the ground: the same speed, turned.
  const Vector3 turned = TamselGamesUtils::BallisticVel({0, 0, -10}, 45.f);
  EXPECT_NEAR(turned.magnitude(), v.magnitude(), 1e-4f);
  ExpectNear(turned.normalized(), Vector3{0, 1, -1}.normalized());

  // The arguments are time, velocity, position: (1, 1, 1) + 2 * (1, 2, 3) = (3, 5, 7). The world's
  // gravity plays no part.
  ExpectNear(TamselGamesUtils::FutureRigidbodyPosition(2.f, {1, 2, 3}, {1, 1, 1}), {3, 5, 7});
}

TEST(TamselGamesUtils, DampedSineWave) {
  for (float r : {0.f, 1.f, 7.5f}) {
    for (float s : {0.f, 3.f}) EXPECT_FLOAT_EQ(TamselGamesUtils::DampedSineWave(0, r, s, 0), 1.f);
  }
  // Half a turn in, the cosine is -1, and the decay has shrunk it to exp(-1).
  EXPECT_NEAR(TamselGamesUtils::DampedSineWave(1, 1, engine::Mathf::PI, 0), -std::exp(-1.f), 1e-6f);
}

TEST(TamselGamesUtils, RandomEnumValueIndexesTheValuesSortedAsUnsigned) {
  // Unsigned, -1 sorts last: Zero, Two, Neg.
  const Drink sorted[] = {Drink::Zero, Drink::Two, Drink::Neg};
  // The indices are drawn first, then the same seed is set again, so call number i of
  // RandomEnumValue must use up exactly draw number i. The upper bound 3 is exclusive.
  engine::Random::InitState(11);
  std::vector<int> indices;
  for (int i = 0; i < 50; ++i) indices.push_back(engine::Random::Range(0, 3));
  engine::Random::InitState(11);
  for (int index : indices) EXPECT_EQ(TamselGamesUtils::RandomEnumValue<Drink>(), sorted[index]);
}

TEST(TamselGamesUtils, PlotBatchesOnAStraightLineWithoutGravity) {
  lido::test::HeadlessWorld world;
  auto& utils = world.Object("utils").AddComponent<TamselGamesUtils>();
  engine::PhysicsWorld::Current().SetGravity(Vector3::zero());

  // No batches: nothing drawn from the shared generator.
  engine::Random::InitState(3);
  EXPECT_TRUE(utils.Plot(0.f, {}, {1, 0, 0}, 5, 0).empty());
  // If Plot had drawn even once, this number would come from a later place in the sequence than
  // the one drawn after reseeding.
  const int next = engine::Random::Range(0, 1 << 30);
  engine::Random::InitState(3);
  EXPECT_EQ(engine::Random::Range(0, 1 << 30), next);

  const float dt = engine::Time::fixedDeltaTime();
  const auto points = utils.Plot(0.f, {0, 0, 0}, {1, 0, 0}, 4, 3);
  ASSERT_EQ(points.size(), 12u);
  int previousEnd = 0;
  for (int batch = 0; batch < 3; ++batch) {
    // At speed 1 without drag or gravity, each sub-step adds dt to x, so x / dt counts the
    // sub-steps; rounding removes the float error.
    const int first = static_cast<int>(std::lround(points[batch * 4].x / dt));  // sub-steps so far
    // Sub-steps passed over between two recorded points: a first batch starting at sub-step 41 has
    // skipped 40.
    const int skipped = first - previousEnd - 1;
    EXPECT_GE(skipped, 40);
    EXPECT_LT(skipped, 80);
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(points[batch * 4 + j].x, (first + j) * dt, 1e-4f);
    // The batch records four sub-steps in a row, so its last one is first + 3.
    previousEnd = first + 3;
  }
  // Drag slows the body down.
  EXPECT_LT(utils.Plot(5.f, {}, {1, 0, 0}, 1, 1)[0].x, utils.Plot(0.f, {}, {1, 0, 0}, 1, 1)[0].x);
}

TEST(TamselGamesUtils, GetMouseInput) {
  lido::test::HeadlessWorld world;
  TamselGamesUtils* utils = nullptr;
  world.Build([&] { utils = &world.Object("utils").AddComponent<TamselGamesUtils>(); });
  // A stale value, to show that a call with nothing pressed overwrites lastPos as well as
  // returning zero.
  utils->lastPos = {5, 5};
  EXPECT_EQ(TamselGamesUtils::GetMouseInput(), (std::array<float, 2>{0, 0}));
  EXPECT_EQ(utils->lastPos, engine::Vector2(0, 0));

  world.input().PointerDown({100, 100});
  world.Step();
  world.input().PointerMove({130, 90});
  // Set by hand so that the movement is measured from a known point: (130, 90) - (100, 100) = (30,
  // -10).
  utils->lastPos = {100, 100};
  EXPECT_EQ(TamselGamesUtils::GetMouseInput(), (std::array<float, 2>{30, -10}));
  EXPECT_EQ(utils->lastPos, engine::Vector2(100, 100));  // kept while held

  // Held without a touch: no movement.
  world.input().touches.clear();
  EXPECT_EQ(TamselGamesUtils::GetMouseInput(), (std::array<float, 2>{0, 0}));
}

// Hosts the Bump routine. It is a separate object from the icon, so destroying the icon does not
// take the routine's host with it.
struct Caller : engine::Behaviour {};

TEST(TamselGamesUtils, BumpGrowsShrinksAndSnapsBack) {
  lido::test::HeadlessWorld world;
  Caller* caller = nullptr;
  engine::GameObject* icon = nullptr;
  world.Build([&] {
    caller = &world.Object("caller").AddComponent<Caller>();
    icon = &world.Object("icon");
    icon->transform().localScale = {2, 1, 0.5f};
  });
  struct Case {
    float maxScale;
    float peakAtLeast;  // as a factor of the start
  } cases[] = {{1.5f, 1.5f}, {1.f, 1.f}, {0.5f, 1.f}};
  for (const Case& c : cases) {
    const auto routine = caller->StartRoutine(TamselGamesUtils::Bump(c.maxScale, *icon, 5.f, 0.1f));
    float peak = 1.f;
    world.Step(5);  // 0.083 s of the 0.1 s delay
    EXPECT_EQ(icon->transform().localScale, Vector3(2, 1, 0.5f)) << "untouched during the delay";
    // The limit of 120 frames turns a routine that never ends into a failed check below instead of
    // a hang.
    for (int f = 0; f < 120 && routine.IsRunning(); ++f) {
      world.Step();
      peak = std::max(peak, icon->transform().localScale.x / 2.f);
      // All three axes keep their proportions.
      EXPECT_NEAR(icon->transform().localScale.y * 2.f, icon->transform().localScale.x, 1e-4f);
    }
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_GE(peak, c.peakAtLeast) << c.maxScale;
    if (c.maxScale <= 1.f) {
      EXPECT_FLOAT_EQ(peak, 1.f) << "no growth";
    }
    // The cases share one icon, so each must end on the exact start scale for the next one's
    // factors to be right.
    EXPECT_EQ(icon->transform().localScale, Vector3(2, 1, 0.5f)) << c.maxScale;
  }

  // A target destroyed mid-bump just ends it.
  const auto routine = caller->StartRoutine(TamselGamesUtils::Bump(2.f, *icon, 1.f, 0.f));
  // With no delay, these steps bring the routine into the bump before its target goes.
  world.Step(3);
  lido::Destroy(*icon);
  world.Step(3);
  EXPECT_FALSE(routine.IsRunning());
}

TEST(TamselGamesUtils, ASecondInstanceRemovesItself) {
  lido::test::HeadlessWorld world;
  engine::Ref<engine::GameObject> second;
  TamselGamesUtils* first = nullptr;
  world.Build([&] {
    first = &world.Object("utils").AddComponent<TamselGamesUtils>();
    // The reference is to the object, not its component, so its turning empty shows that the whole
    // object was removed.
    second = world.Object("copy");
    second->AddComponent<TamselGamesUtils>();
  });
  world.Step();
  EXPECT_EQ(TamselGamesUtils::Instance.get(), first);
  EXPECT_FALSE(second);
}

}  // namespace
}  // namespace TamselGames::Utils
