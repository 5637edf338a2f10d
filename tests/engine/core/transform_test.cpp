/*
 * Checks that cached world poses in Transform agree with poses computed from scratch, and that
 * poseVersion changes when a pose does. The Fresh functions recompute a pose by walking up the
 * parents, and ExpectFresh compares every way of asking a transform for its pose with them. Chain
 * supplies a three-level hierarchy and a second parent. The tests write straight to the local
 * fields or change parents, then look again, so a stale cache shows up as a mismatch.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/engine_names.h"

namespace lido {
namespace {

// The world pose worked out afresh from the local fields, by the same formulas the transform
// uses, with nothing kept: what a cached look-up must match bit for bit.
Quaternion FreshRotation(const Transform& t) {
  // The parent's rotation goes on the left, since quaternion products depend on the order.
  return t.parent() ? FreshRotation(*t.parent()) * t.localRotation : t.localRotation;
}
// Multiplies the scales axis by axis and ignores rotation, so it cannot express the shear of a
// turned child under an uneven scale; FreshPoint can.
Vector3 FreshScale(const Transform& t) {
  return t.parent() ? Vector3::Scale(FreshScale(*t.parent()), t.localScale) : t.localScale;
}
// Scales, turns and then moves the point, and hands the result to the parent as a point in its
// space. With scale 2, no turn and position (0, 1, 0), the point (1, 0, 0) becomes (2, 1, 0).
Vector3 FreshPoint(const Transform& t, Vector3 local) {
  const Vector3 inParent = t.localPosition + t.localRotation * Vector3::Scale(t.localScale, local);
  return t.parent() ? FreshPoint(*t.parent(), inParent) : inParent;
}
// The local position is already a point in the parent's space, so the transform's own rotation and
// scale play no part and the walk starts at the parent.
Vector3 FreshPosition(const Transform& t) {
  return t.parent() ? FreshPoint(*t.parent(), t.localPosition) : t.localPosition;
}

// The pose itself is compared exactly, both through the single getters and through GetWorldPose.
// The message names the write that came before, so a failure tells which change was missed.
void ExpectFresh(const Transform& t, const std::string& after) {
  EXPECT_EQ(t.position(), FreshPosition(t)) << after;
  EXPECT_EQ(t.rotation(), FreshRotation(t)) << after;
  EXPECT_EQ(t.lossyScale(), FreshScale(t)) << after;
  Vector3 position, scale;
  Quaternion rotation;
  t.GetWorldPose(position, rotation, scale);
  EXPECT_EQ(position, FreshPosition(t)) << after;
  EXPECT_EQ(rotation, FreshRotation(t)) << after;
  EXPECT_EQ(scale, FreshScale(t)) << after;
  // Many points at once go through the kept placement: the same point, up to rounding, also
  // where a parent's uneven scale shears a turned child.
  Vector3 points[3] = {{}, {1.f, -2.f, 0.5f}, {-3.f, 0.25f, 4.f}};
  // TransformPoints overwrites its input, so the local points are kept for the comparison.
  const Vector3 locals[3] = {points[0], points[1], points[2]};
  t.TransformPoints(points, 3);
  for (int i = 0; i < 3; ++i) {
    const Vector3 fresh = FreshPoint(t, locals[i]);
    EXPECT_NEAR(points[i].x, fresh.x, 1e-4f) << after;
    EXPECT_NEAR(points[i].y, fresh.y, 1e-4f) << after;
    EXPECT_NEAR(points[i].z, fresh.z, 1e-4f) << after;
  }
}

// The hierarchy is top, middle, leaf, with other as a separate root. The poses are written after
// the scene is loaded, and scales not set here keep their defaults.
struct Chain {
  Engine engine;
  Transform* top = nullptr;
  Transform* middle = nullptr;
  Transform* leaf = nullptr;
  Transform* other = nullptr;  // a second parent to move things under
  Chain() {
    engine.LoadScene([&] {
      top = &engine.CreateObject("top").transform();
      middle = &engine.CreateObject("middle", &top->gameObject()).transform();
      leaf = &engine.CreateObject("leaf", &middle->gameObject()).transform();
      other = &engine.CreateObject("other").transform();
    });
    top->localPosition = {1.f, 2.f, 3.f};
    top->localRotation = Quaternion::Euler({10.f, 20.f, 30.f});
    top->localScale = {2.f, 2.f, 2.f};
    middle->localPosition = {0.5f, 0.f, -1.f};
    middle->localRotation = Quaternion::Euler({0.f, 45.f, 0.f});
    leaf->localPosition = {0.f, 1.f, 0.25f};
    other->localPosition = {-4.f, 0.f, 7.f};
    other->localRotation = Quaternion::Euler({0.f, -90.f, 5.f});
  }
};

TEST(TransformCache, WorldPoseFollowsDirectWritesToEveryLevelAndNewParents) {
  Chain c;
  // The writes add up: each one starts from the state the earlier ones left, so their order
  // matters. For example, the leaf must be at the root before it is put under the top again. The
  // negative zero is listed because it changes the bits of a value that still compares equal to
  // the old one.
  const std::vector<std::pair<std::string, std::function<void(Chain&)>>> writes = {
      {"leaf position", [](Chain& c) { c.leaf->localPosition.x += 0.75f; }},
      {"leaf rotation",
       [](Chain& c) {
         c.leaf->localRotation = Quaternion::Euler({5.f, 0.f, 0.f});
       }},
      {"leaf scale",
       [](Chain& c) {
         c.leaf->localScale = {1.f, 3.f, 1.f};
       }},
      {"middle position", [](Chain& c) { c.middle->localPosition.z = 4.f; }},
      {"middle rotation", [](Chain& c) { c.middle->localRotation.y = -c.middle->localRotation.y; }},
      {"middle scale", [](Chain& c) { c.middle->localScale.x = 0.5f; }},
      {"top position",
       [](Chain& c) {
         c.top->localPosition = {-3.f, 0.f, 0.f};
       }},
      {"top rotation",
       [](Chain& c) {
         c.top->Rotate({0.f, 15.f, 0.f});
       }},
      {"top scale", [](Chain& c) { c.top->localScale.y = 4.f; }},
      {"zero turned negative", [](Chain& c) { c.middle->localPosition.y = -0.f; }},
      {"middle moved under another parent", [](Chain& c) { c.middle->SetParent(c.other); }},
      {"middle moved keeping its local pose", [](Chain& c) { c.middle->SetParent(c.top, false); }},
      {"leaf moved to the root", [](Chain& c) { c.leaf->SetParent(nullptr); }},
      {"leaf under the top again", [](Chain& c) { c.leaf->SetParent(c.top, false); }},
      {"world position set",
       [](Chain& c) {
         // Asks for a world position under a parent that is turned and unevenly scaled by now, so
         // the local position has to be worked back from it.
         c.leaf->SetPosition({1.f, 1.f, 1.f});
       }},
  };
  // Looks once before any write, so the first change already meets a pose that has been asked for.
  ExpectFresh(*c.leaf, "start");
  for (const auto& [name, write] : writes) {
    write(c);
    // The leaf is asked before the middle, so it has to notice a change higher up by itself rather
    // than profit from the middle's look-up.
    ExpectFresh(*c.leaf, name);
    ExpectFresh(*c.middle, name);
  }
}

TEST(TransformCache, PoseVersionChangesExactlyWhenThePoseMayHave) {
  Chain c;
  const uint64_t leaf = c.leaf->poseVersion();
  const uint64_t middle = c.middle->poseVersion();
  EXPECT_NE(leaf, middle) << "no two objects share a version";
  EXPECT_EQ(c.leaf->poseVersion(), leaf) << "looked at again, nothing written";
  // Assigning an equal value must not count as a change.
  c.leaf->localPosition = c.leaf->localPosition;
  EXPECT_EQ(c.leaf->poseVersion(), leaf) << "the same value written back";

  // Two levels above the leaf, and nothing is called on the leaf or the middle to announce it.
  c.top->localScale.z = 5.f;
  const uint64_t afterTop = c.leaf->poseVersion();
  EXPECT_NE(afterTop, leaf) << "a grandparent's write reaches the leaf";
  EXPECT_NE(c.middle->poseVersion(), middle);

  // With false the local fields stay as they are, so the parent is the only thing that differs.
  c.leaf->SetParent(c.other, false);
  EXPECT_NE(c.leaf->poseVersion(), afterTop) << "a new parent";
}

TEST(TransformCache, PosesHeldStillKeepVersionsOnlyWhileTheScopeLasts) {
  Chain c;
  uint64_t inFirst = 0;
  {
    // The scope lasts as long as this object. The test makes its writes between scopes and only
    // reads inside them.
    const Transform::PosesHeldStill still;
    inFirst = c.leaf->poseVersion();
    EXPECT_EQ(c.middle->poseVersion(), c.middle->poseVersion());
    EXPECT_EQ(c.leaf->poseVersion(), inFirst);
  }
  EXPECT_EQ(c.leaf->poseVersion(), inFirst) << "nothing written: the same version outside";

  // A parent's write between scopes reaches the leaf in the next scope, first read or not.
  c.middle->localPosition.x += 1.f;
  // Worked out without asking the leaf. The middle's scale is left out of the formula because
  // Chain does not set it.
  const Vector3 expected =
      c.top->TransformPoint(c.middle->localPosition + c.middle->localRotation * c.leaf->localPosition);
  {
    const Transform::PosesHeldStill still;
    EXPECT_NE(c.leaf->poseVersion(), inFirst);
    EXPECT_EQ(c.leaf->position(), expected);
  }
  c.top->localRotation = Quaternion::Euler({0.f, 90.f, 0.f});
  // Read after the turn, so the turn is already accounted for and only the scale written next can
  // explain a new version.
  const uint64_t beforeTop = c.leaf->poseVersion();
  c.top->localScale = {3.f, 3.f, 3.f};
  {
    const Transform::PosesHeldStill still;
    EXPECT_NE(c.middle->poseVersion(), 0u);  // the parent checked first, the leaf after it
    // The middle has taken note of the top's change by now, and the leaf must still see that its
    // own version is out of date.
    EXPECT_NE(c.leaf->poseVersion(), beforeTop) << "a grandparent's write";
  }
  c.leaf->SetParent(c.other, false);
  {
    const Transform::PosesHeldStill still;
    // What was held in the earlier scopes belonged to the old parent and must not be used here.
    EXPECT_EQ(c.leaf->position(), c.other->TransformPoint(c.leaf->localPosition)) << "a new parent";
  }
}

}  // namespace
}  // namespace lido
