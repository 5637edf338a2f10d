/*
 * Compares the engine's direct overlap test with Bullet's own contact test on random placements.
 * Each ordered pair of four shapes gets 300 of them: the first shape is turned at the origin, the
 * second turned and shifted around it. Both answers are taken for the same two objects and the
 * disagreements counted.
 */
#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>

#include <memory>
#include <random>

#include "engine/physics/shape_overlap.h"
#include "game/engine_names.h"

namespace lido {
namespace {

// Bullet's own contact test, the reference the direct tests must agree with.
bool BulletSaysTouching(btCollisionObject& a, btCollisionObject& b) {
  // These are kept for all the calls. The world points to the three objects before it, and statics
  // are destroyed in reverse order, so it goes first.
  static btDefaultCollisionConfiguration config;
  static btCollisionDispatcher dispatcher(&config);
  static btDbvtBroadphase broadphase;
  static btCollisionWorld world(&dispatcher, &broadphase, &config);
  struct Result : btCollisionWorld::ContactResultCallback {
    // Overlap gives a negative distance. The large start value stands for no contact at all, since
    // it fails the test against zero when nothing is reported.
    btScalar deepest = 1e9f;
    btScalar addSingleResult(btManifoldPoint& p, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
      deepest = std::min(deepest, p.getDistance());
      return 0.f;
    }
  } result;
  world.contactPairTest(&a, &b, result);
  return result.deepest <= 0.f;
}

std::unique_ptr<btCollisionShape> MakeShape(int kind) {
  switch (kind) {
    case 0: return std::make_unique<btSphereShape>(0.5f);
    case 1: {
      // The physics world gives boxes a thin margin; Bullet rounds box corners by it.
      auto box = std::make_unique<btBoxShape>(btVector3(0.6f, 0.3f, 1.f));
      box->setMargin(0.002f);
      return box;
    }
    // Bullet's capsule height leaves out the round ends: this one is 1.2 + 2 * 0.3 = 1.8 long
    // along y, the next 0.8 + 2 * 0.4 = 1.6 along z.
    case 2: return std::make_unique<btCapsuleShape>(0.3f, 1.2f);
    default: return std::make_unique<btCapsuleShapeZ>(0.4f, 0.8f);
  }
}

TEST(ShapeOverlap, AgreesWithBulletOnRandomPlacements) {
  const char* names[] = {"sphere", "box", "capsule", "capsuleZ"};
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> pos(-1.6f, 1.6f), angle(-3.14f, 3.14f);
  for (int ka = 0; ka < 4; ++ka) {
    for (int kb = 0; kb < 4; ++kb) {
      SCOPED_TRACE(std::string(names[ka]) + " and " + names[kb]);
      auto sa = MakeShape(ka), sb = MakeShape(kb);
      int touching = 0, disagreements = 0;
      for (int i = 0; i < 300; ++i) {
        btCollisionObject a, b;
        a.setCollisionShape(sa.get());
        b.setCollisionShape(sb.get());
        a.setWorldTransform(btTransform(btQuaternion(angle(rng), angle(rng), angle(rng)), btVector3(0.f, 0.f, 0.f)));
        b.setWorldTransform(
            btTransform(btQuaternion(angle(rng), angle(rng), angle(rng)), btVector3(pos(rng), pos(rng), pos(rng))));
        const bool expected = BulletSaysTouching(a, b);
        touching += expected;
        // Grazing contacts may fall either way within Bullet's tolerances.
        if (ShapeOverlap::Touching(a, b) != expected) ++disagreements;
      }
      // Both answers must turn up often enough, or a test that gave the same answer each time
      // could pass.
      EXPECT_GT(touching, 20);
      EXPECT_LT(touching, 290);
      EXPECT_LE(disagreements, 2);
    }
  }
}

}  // namespace
}  // namespace lido
