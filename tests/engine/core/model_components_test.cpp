/*
 * Pins down the behaviour of bounds, mesh renderers, the animator, particle effects and render
 * settings. The component tests each build a HeadlessWorld, add the component to an object and
 * read results back through its public interface, stepping the world only where time matters. Box
 * supplies the small meshes whose bounds and deformed positions can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/animator.h"
#include "engine/core/bounds.h"
#include "engine/core/mesh.h"
#include "engine/core/mesh_renderer.h"
#include "engine/core/particle_effect.h"
#include "engine/core/render_settings.h"
#include "engine/core/skinned_mesh_renderer.h"
#include "game/engine_names.h"
#include "tests/support/headless_world.h"

namespace lido {
namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Each of the low three bits of c picks lo or hi for one axis, which gives the eight corners: c =
// 5 is (hi.x, lo.y, hi.z). Only positions are filled in.
std::shared_ptr<Mesh> Box(Vector3 lo, Vector3 hi) {
  auto mesh = std::make_shared<Mesh>();
  for (int c = 0; c < 8; ++c)
    mesh->positions.push_back({c & 1 ? hi.x : lo.x, c & 2 ? hi.y : lo.y, c & 4 ? hi.z : lo.z});
  return mesh;
}

TEST(Bounds, EncapsulateContainsIntersects) {
  Bounds b(Vector3{0, 0, 0}, Vector3{2, 2, 2});
  ExpectNear(b.min(), {-1, -1, -1});
  ExpectNear(b.max(), {1, 1, 1});
  // Only the x side has to grow: it now runs from -1 to 3, so the centre moves to 1 and the size
  // becomes 4.
  b.Encapsulate(Vector3{3, 0, 0});
  ExpectNear(b.min(), {-1, -1, -1});
  ExpectNear(b.max(), {3, 1, 1});
  ExpectNear(b.center, {1, 0, 0});
  ExpectNear(b.size(), {4, 2, 2});

  struct Case {
    Vector3 point;
    bool inside;
  } points[] = {{{3, 1, 1}, true}, {{3.01f, 0, 0}, false}, {{-1, 0, 0}, true}, {{0, -1.5f, 0}, false}};
  for (const Case& c : points) EXPECT_EQ(b.Contains(c.point), c.inside) << c.point.x << "," << c.point.y;

  // A shared corner counts as an overlap, just as Contains takes in points on the surface.
  EXPECT_TRUE(b.Intersects(Bounds::FromMinMax({3, 1, 1}, {4, 2, 2})));  // touching corners
  EXPECT_FALSE(b.Intersects(Bounds::FromMinMax({3.1f, 0, 0}, {4, 1, 1})));
}

TEST(MeshRenderer, WorldBoundsFollowTheTransform) {
  test::HeadlessWorld world;
  GameObject& parent = world.Object("parent");
  parent.transform().localPosition = {10, 0, 0};
  parent.transform().localScale = {2, 2, 2};
  GameObject& child = world.Object("child", &parent);
  child.transform().SetLocalEulerAngles({0, 90, 0});
  auto& renderer = child.AddComponent<MeshRenderer>();
  renderer.mesh = Box({0, 0, 0}, {1, 0.5f, 2});

  // Turned a quarter about y, the 1 x 2 footprint lies along x: z = 0..2 maps onto x = 0..2
  // before the parent's doubling.
  const Bounds b = renderer.bounds();
  // The turn sends the width x = 0..1 to z = 0..-1. Doubled and moved by 10, the box covers x =
  // 10..14, z = -2..0, and its height of 0.5 becomes 1.
  ExpectNear(b.min(), {10, 0, -2});
  ExpectNear(b.max(), {14, 1, 0});

  renderer.mesh.reset();
  // Without a mesh the renderer answers with a unit box at its world position; the parent's scale
  // of 2 does not enlarge it.
  const Bounds fallback = renderer.bounds();
  ExpectNear(fallback.center, {10, 0, 0});
  ExpectNear(fallback.size(), {1, 1, 1});
}

TEST(SkinnedMeshRenderer, WeightsClampAndBadIndicesAreIgnored) {
  test::HeadlessWorld world;
  auto& parasol = world.Object("parasol").AddComponent<SkinnedMeshRenderer>();
  parasol.mesh = Box({0, 0, 0}, {1, 1, 1});
  // One offset for each of the box's eight vertices. The first shape gets index 0, which the calls
  // below rely on.
  ASSERT_EQ(parasol.mesh->AddBlendShape("closed", std::vector<Vector3>(8, Vector3{0, 1, 0})), 0);

  struct Case {
    float set, read;
  } cases[] = {{50.f, 50.f}, {-5.f, 0.f}, {250.f, 100.f}};
  for (const Case& c : cases) {
    parasol.SetBlendShapeWeight(0, c.set);
    EXPECT_FLOAT_EQ(parasol.GetBlendShapeWeight(0), c.read);
  }
  // The last case left the weight at 100, so the whole offset applies: vertex 0 goes from y = 0 to
  // y = 1.
  EXPECT_EQ(parasol.DeformedPositions()[0].y, 1.f);

  // Cleared so that the count below covers just the two calls with a bad index, one past the end
  // and one negative.
  world.log().Clear();
  parasol.SetBlendShapeWeight(1, 10.f);
  EXPECT_FLOAT_EQ(parasol.GetBlendShapeWeight(-1), 0.f);
  EXPECT_EQ(world.log().ErrorCount(), 2);
  EXPECT_FLOAT_EQ(parasol.GetBlendShapeWeight(0), 100.f);

  // A blend shape that does not fit the mesh is refused.
  EXPECT_EQ(parasol.mesh->AddBlendShape("bad", {Vector3{}}), -1);
  // The refused shape had one offset for eight vertices and must not take up an index.
  EXPECT_EQ(parasol.blendShapeCount(), 1);
}

TEST(Animator, ParametersByNameAndId) {
  test::HeadlessWorld world;
  auto& animator = world.Object("guest").AddComponent<Animator>();
  // The same name has to give the same id, because values are set by id below and read by name,
  // and the other way round.
  const int walk = Animator::StringToHash("walkSpeed");
  EXPECT_EQ(walk, Animator::StringToHash("walkSpeed"));
  EXPECT_NE(walk, Animator::StringToHash("stackAmount"));

  // A parameter that was never set reads as zero or false.
  EXPECT_EQ(animator.GetFloat(walk), 0.f);
  EXPECT_FALSE(animator.GetBool("chill"));
  animator.SetFloat(walk, 0.5f);
  animator.SetInteger("stackAmount", 3);
  animator.SetBool(Animator::StringToHash("chill"), true);
  EXPECT_EQ(animator.GetFloat("walkSpeed"), 0.5f);
  EXPECT_EQ(animator.GetInteger(Animator::StringToHash("stackAmount")), 3);
  EXPECT_TRUE(animator.GetBool("chill"));
  // Parameters of different kinds do not share values.
  EXPECT_EQ(animator.GetInteger("walkSpeed"), 0);
}

TEST(ParticleEffect, OneShotEndsAfterItsParticlesDie) {
  test::HeadlessWorld world;
  auto& effect = world.Object("clean").AddComponent<ParticleEffect>();
  effect.duration = 0.5f;
  effect.lifetime = 0.5f;
  EXPECT_FALSE(effect.isPlaying());
  effect.Play();
  // Emission lasts 0.5 s and a particle another 0.5 s, so the effect ends at about 1 s: still
  // playing at 0.9, over at 1.1.
  world.StepSeconds(0.9f);
  EXPECT_TRUE(effect.isPlaying());
  world.StepSeconds(0.2f);
  EXPECT_FALSE(effect.isPlaying());

  effect.loop = true;
  effect.Play();
  world.StepSeconds(5.f);
  EXPECT_TRUE(effect.isPlaying());
  effect.Stop();
  // Stop takes effect at once, with no step in between.
  EXPECT_FALSE(effect.isPlaying());
  // Counts the calls to Play, not the rounds of the loop.
  EXPECT_EQ(effect.playCount(), 2);
}

TEST(RenderSettings, OnePerEngine) {
  test::HeadlessWorld world;
  RenderSettings::Current().fog = true;
  RenderSettings::Current().fogEndDistance = 42.f;
  EXPECT_TRUE(world.engine().renderSettings().fog);
  EXPECT_EQ(world.engine().renderSettings().fogEndDistance, 42.f);
  // A second world brings its own engine, and Current() then answers with that engine's settings,
  // where fog is still off.
  test::HeadlessWorld other;
  EXPECT_FALSE(RenderSettings::Current().fog);
}

}  // namespace
}  // namespace lido
