#include <gtest/gtest.h>

#include <set>

#include "engine/core/particle_effect.h"
#include "engine/physics/layer_table.h"
#include "engine/physics/physics_world.h"
#include "game/engine_names.h"
#include "game/level/effects_prefab.h"
#include "game/util/particle_pool.h"
#include "game/level/layers.h"
#include "tests/support/headless_world.h"

namespace lido {
namespace {

// Money pieces lie in heaps and never need to hear of each other, as the level's trigger
// matrix says too.
constexpr int kMoneyLayer = Layers::Money;

struct PoolScene {
  test::HeadlessWorld world;
  ParticlePool* pool = nullptr;

  PoolScene() {
    PhysicsWorld::Get(world.engine()).layers().SetTrigger(kMoneyLayer, kMoneyLayer, false);
    world.Build([&] { pool = ParticlePoolPrefab()(nullptr)->GetComponent<ParticlePool>(); });
    world.Step();
  }
};

TEST(ParticlePoolTest, MakesEveryPieceOnceAndRegistersItself) {
  PoolScene s;
  EXPECT_EQ(ParticlePool::Instance.get(), s.pool);
  EXPECT_EQ(s.pool->cleaningPool.size(), 20u);
  EXPECT_EQ(s.pool->finishPool.size(), 20u);
  ASSERT_EQ(s.pool->moneyPieces().size(), 200u);
  for (GameObject* piece : s.pool->moneyPieces()) EXPECT_FALSE(piece->activeSelf());
  for (ParticleEffect* effect : s.pool->cleaningPool) EXPECT_TRUE(effect->gameObject().activeSelf());
  EXPECT_EQ(s.pool->transform().childCount(), 240);

  // A second pool removes itself and leaves the first one registered.
  ParticlePool* second = s.world.engine().Instantiate(ParticlePoolPrefab())->GetComponent<ParticlePool>();
  const Ref<ParticlePool> secondRef(second);
  s.world.Step();
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(ParticlePool::Instance.get(), s.pool);
}

TEST(ParticlePoolTest, MoneyThrowsRotateThroughTheWholePool) {
  PoolScene s;
  const Vector3 from{0.f, 1.f, 0.f};
  const Vector3 to{2.f, 0.f, 1.f};
  GameObject* first = s.pool->ThrowMoney(from, to);
  GameObject* second = s.pool->ThrowMoney(from, to);
  EXPECT_NE(first, second);  // two throws in one frame, two pieces
  std::set<GameObject*> used{first, second};
  for (int i = 2; i < 200; ++i) used.insert(s.pool->ThrowMoney(from, to));
  EXPECT_EQ(used.size(), 200u);

  // The 201st throw takes the first piece again and restarts its flight from the new point,
  // while its first flight has not landed yet.
  s.world.Step(10);
  const Vector3 elsewhere{-6.f, 0.f, -6.f};
  EXPECT_EQ(s.pool->ThrowMoney(elsewhere, elsewhere + Vector3(1.f, 0.f, 0.f)), first);
  EXPECT_EQ(first->transform().position(), elsewhere);
  s.world.StepSeconds(1.2f);
  EXPECT_NEAR(Vector3::Distance(first->transform().position(), elsewhere + Vector3(1.f, 0.f, 0.f)), 0.f, 0.1f);
}

TEST(ParticlePoolTest, MoneyFliesAParabolaOfHeightOneForAboutASecond) {
  PoolScene s;
  const Vector3 point{3.f, 0.5f, -2.f};
  GameObject* piece = s.pool->ThrowMoney(point, point);
  EXPECT_TRUE(piece->activeSelf());
  float highest = point.y;
  int frames = 0;
  while (s.pool->runningRoutineCount() > 0 && frames < 200) {
    s.world.Step();
    highest = std::max(highest, piece->transform().position().y);
    ++frames;
  }
  EXPECT_NEAR(frames, 60, 1);
  EXPECT_NEAR(highest, point.y + 1.f, 0.01f);
  // It rests at the last point below t = 1: back down, very nearly on the point.
  EXPECT_NEAR(piece->transform().position().y, point.y, 0.08f);
  EXPECT_GT(piece->transform().position().y, point.y);
  EXPECT_TRUE(piece->activeSelf());  // the money pick-up hides it, not the pool
}

TEST(ParticlePoolTest, TwentyFirstCleaningEffectMovesTheFirst) {
  PoolScene s;
  ParticleEffect* first = s.pool->CleanParticle({0.f, 0.f, 0.f});
  EXPECT_TRUE(first->isPlaying());
  for (int i = 1; i < 20; ++i) EXPECT_NE(s.pool->CleanParticle({float(i), 0.f, 0.f}), first);
  const Vector3 lounger21{20.f, 0.f, 0.f};
  EXPECT_EQ(s.pool->CleanParticle(lounger21), first);
  EXPECT_EQ(first->transform().position(), lounger21);
  EXPECT_EQ(first->playCount(), 2);

  // Hit plays the cleaning effects too; the finish queue turns on its own.
  ParticleEffect* next = s.pool->cleaningPool.front();
  s.pool->Hit({1.f, 2.f, 3.f});
  EXPECT_EQ(next->transform().position(), Vector3(1.f, 2.f, 3.f));
  ParticleEffect* finish = s.pool->finishPool.front();
  s.pool->PlayParticle({4.f, 0.f, 4.f}, s.pool->finishPool);
  EXPECT_TRUE(finish->isPlaying());
  EXPECT_EQ(s.pool->finishPool.back(), finish);
}

TEST(ParticlePoolTest, PoolWithoutTemplatesHandsOutNothing) {
  test::HeadlessWorld world;
  ParticlePool* pool = nullptr;
  world.Build([&] { pool = &world.Object("empty pool").AddComponent<ParticlePool>(); });
  EXPECT_EQ(pool->CleanParticle({}), nullptr);
  EXPECT_EQ(pool->ThrowMoney({}, {1.f, 0.f, 0.f}), nullptr);
  pool->PlayParticle({}, pool->finishPool);
}

}  // namespace
}  // namespace lido
