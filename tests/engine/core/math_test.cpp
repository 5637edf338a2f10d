/*
 * Checks the scalar and vector helpers, the seeded and cryptographic random sources, and the
 * transform hierarchy with its Euler angles. The helpers are compared with values worked out by
 * hand, the random sources by range and repeatability. The transform test is one running scenario:
 * its steps reuse the same parent and child, so their order matters.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/crypto_random.h"
#include "engine/core/mathf.h"
#include "engine/core/quaternion.h"
#include "engine/core/random.h"
#include "game/engine_names.h"
#include "tests/support/headless_world.h"

namespace lido {
namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Mathf, ScalarHelpers) {
  struct Case {
    const char* what;
    float got, want;
  } cases[] = {
      {"lerp clamps above", Mathf::Lerp(2, 4, 1.5f), 4},
      {"lerp clamps below", Mathf::Lerp(2, 4, -1), 2},
      {"lerp", Mathf::Lerp(2, 4, 0.25f), 2.5f},
      {"move towards steps", Mathf::MoveTowards(0, 10, 3), 3},
      {"move towards stops at the goal", Mathf::MoveTowards(9, 10, 3), 10},
      {"move towards downwards", Mathf::MoveTowards(0, -10, 4), -4},
      {"ping-pong rising", Mathf::PingPong(0.5f, 2), 0.5f},
      {"ping-pong falling", Mathf::PingPong(3, 2), 1},
      {"ping-pong negative", Mathf::PingPong(-1, 2), 1},
      {"clamp01", Mathf::Clamp01(7), 1},
      {"delta angle wraps", Mathf::DeltaAngle(350, 10), 20},
      {"delta angle backwards", Mathf::DeltaAngle(10, 350), -20},
      {"lerp angle through 0", Mathf::LerpAngle(350, 10, 0.5f), 360},
      {"move towards angle", Mathf::MoveTowardsAngle(350, 10, 5), 355},
  };
  // The angle helpers take the short way round and leave the result unwrapped: from 350 to 10 is
  // +20, so halfway is 360, not 0. PingPong(3, 2) has passed the top by 1 and comes back to 1.
  for (const Case& c : cases) EXPECT_NEAR(c.got, c.want, 1e-4f) << c.what;
  ExpectNear(Vector3::MoveTowards({0, 0, 0}, {0, 0, 10}, 4), {0, 0, 4});
  ExpectNear(Vector3::MoveTowards({0, 0, 0}, {0, 0, 1}, 4), {0, 0, 1});
}

TEST(Random, RangesAndSeeds) {
  Random::InitState(42);
  std::set<int> seen;
  // The integer range excludes its upper bound, leaving 3, 4, 5 and 6. With 2000 draws all four
  // turn up, hence the set size of 4 below.
  for (int i = 0; i < 2000; ++i) {
    const int v = Random::Range(3, 7);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 7);
    seen.insert(v);
    const float f = Random::Range(5.f, 2.f);  // bounds in either order
    ASSERT_GE(f, 2.f);
    ASSERT_LE(f, 5.f);
  }
  EXPECT_EQ(seen.size(), 4u);
  // An empty range gives back its lower bound.
  EXPECT_EQ(Random::Range(4, 4), 4);

  Random::InitState(7);
  const int a = Random::Range(0, 1000000);
  const float b = Random::value();
  Random::InitState(7);
  // Each draw advances the generator, so the calls must repeat in the same order as above, integer
  // first.
  EXPECT_EQ(Random::Range(0, 1000000), a);
  EXPECT_EQ(Random::value(), b);

  uint8_t bytes[64] = {};
  CryptoRandom::Fill(bytes, sizeof bytes);
  // The buffer started as zeros, so a fill that did nothing would leave one distinct value. Random
  // bytes all being equal is too unlikely to matter.
  EXPECT_NE(std::set<uint8_t>(std::begin(bytes), std::end(bytes)).size(), 1u);
}

TEST(Transform, HierarchyAndDirections) {
  test::HeadlessWorld world;
  GameObject& parent = world.Object("parent");
  GameObject& child = world.Object("child", &parent);
  parent.transform().localPosition = {1, 0, 0};
  parent.transform().SetEulerAngles({0, 90, 0});
  parent.transform().localScale = {2, 2, 2};
  child.transform().localPosition = {0, 0, 1};

  // A quarter turn about y points +z at +x: the frame is left-handed, y up.
  ExpectNear(parent.transform().forward(), {1, 0, 0});
  // Scale, then rotation, then position: (0, 0, 1) doubles to (0, 0, 2), turns to (2, 0, 0) and
  // moves to (3, 0, 0).
  ExpectNear(child.transform().position(), {3, 0, 0});
  ExpectNear(child.transform().lossyScale(), {2, 2, 2});
  ExpectNear(parent.transform().InverseTransformPoint({3, 0, 0}), {0, 0, 1});

  // Leaving the parent keeps the world placement.
  child.transform().SetParent(nullptr);
  ExpectNear(child.transform().position(), {3, 0, 0});
  ExpectNear(child.transform().eulerAngles(), {0, 90, 0});
  ExpectNear(child.transform().localScale, {2, 2, 2});
  // With false the local values are kept instead, so the child's world position changes.
  child.transform().SetParent(&parent.transform(), false);
  ExpectNear(child.transform().localPosition, {3, 0, 0});

  // A parent cannot go under its own child.
  world.log().Clear();
  // The call is refused with one logged error and the parent stays a root; the log was cleared so
  // that only this error counts.
  parent.transform().SetParent(&child.transform());
  EXPECT_EQ(parent.transform().parent(), nullptr);
  EXPECT_EQ(world.log().ErrorCount(), 1);

  child.transform().SetParent(nullptr);
  child.transform().SetPosition({0, 0, 0});
  child.transform().LookAt({0, 5, 5});
  ExpectNear(child.transform().forward(), Vector3{0, 1, 1}.normalized());
  // Looking up by 45 degrees is a pitch of -45, reported as 315 because angles come back from 0 up
  // to 360.
  ExpectNear(child.transform().eulerAngles(), {315, 0, 0});

  struct EulerCase {
    Vector3 deg;
  } eulers[] = {{{0, 0, 0}}, {{30, 0, 0}}, {{0, 270, 0}}, {{10, 20, 30}}, {{300, 45, 15}}};
  // The pitches stay away from 90 and 270, where different angles describe the same rotation and
  // the round trip would not be unique.
  for (const EulerCase& c : eulers) ExpectNear(Quaternion::Euler(c.deg).eulerAngles(), c.deg, 1e-2f);
}

}  // namespace
}  // namespace lido
