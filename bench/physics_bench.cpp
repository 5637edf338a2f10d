/*
 * Times one fixed physics step of a crowded scene together with a few spatial queries. The scene
 * is built once; after that a lambda places the moving bodies from a running time t, the step
 * runs, the queries read the result and t advances by the step's length. The engine's own frame is
 * not run, so other per-frame work stays out of the figure. Ten untimed steps come first, and the
 * allocation counts start only after them.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/allocation_counter.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/bullet_allocator.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "game/engine_names.h"

namespace lido {
namespace {

// Gives the seats a receiver for trigger callbacks, so that delivering them is part of the
// measured step.
struct Counter : Behaviour {
  int heard = 0;
  void OnTriggerStay(Collider&) override { ++heard; }
  void OnTriggerEnter(Collider&) override { ++heard; }
};

// The club at its busiest: 60 lounger volumes, 120 walking guests and helpers, 200 money
// pieces in flight and the player's character, one physics step and the queries the character
// makes every frame (a ground probe and two rays).
void BM_PhysicsStep_Club(benchmark::State& state) {
  LogCapture quiet;
  Engine engine;
  std::vector<Transform*> money, walkers;
  Rigidbody* player = nullptr;
  engine.LoadScene([&] {
    GameObject& ground = engine.CreateObject("ground");
    ground.transform().localPosition = {0.f, -0.5f, 0.f};
    ground.AddComponent<BoxCollider>().size = {60.f, 1.f, 60.f};
    for (int i = 0; i < 60; ++i) {
      GameObject& seat = engine.CreateObject("seat");
      // Ten columns by six rows: x runs from -25 to 20 and z from -20 to 15.
      seat.transform().localPosition = {-25.f + 5.f * static_cast<float>(i % 10), 0.5f,
                                        -20.f + 7.f * static_cast<float>(i / 10)};
      auto& box = seat.AddComponent<BoxCollider>();
      box.size = {2.f, 1.f, 3.f};
      box.isTrigger = true;
      seat.AddComponent<Counter>();
    }
    for (int i = 0; i < 120; ++i) {
      GameObject& guest = engine.CreateObject("guest");
      auto& capsule = guest.AddComponent<CapsuleCollider>();
      capsule.center = {0.f, 0.9f, 0.f};
      capsule.radius = 0.3f;
      capsule.height = 1.8f;
      // Kinematic bodies are not driven by forces or gravity; place() sets their positions
      // directly.
      guest.AddComponent<Rigidbody>().isKinematic = true;
      walkers.push_back(&guest.transform());
    }
    for (int i = 0; i < 200; ++i) {
      GameObject& piece = engine.CreateObject("money");
      piece.AddComponent<BoxCollider>().size = {0.4f, 0.1f, 0.2f};
      piece.AddComponent<Rigidbody>().isKinematic = true;
      money.push_back(&piece.transform());
    }
    GameObject& avatar = engine.CreateObject("player");
    auto& capsule = avatar.AddComponent<CapsuleCollider>();
    capsule.center = {0.f, 1.f, 0.f};
    auto& pickup = avatar.AddComponent<SphereCollider>();
    pickup.radius = 1.5f;
    pickup.isTrigger = true;
    player = &avatar.AddComponent<Rigidbody>();
    // Keeps the upright capsule from tipping over when it touches something.
    player->constraints = RigidbodyConstraints::FreezeRotation;
  });
  PhysicsWorld& physics = PhysicsWorld::Get(engine);
  float t = 0.f;
  // Runs inside the timed loop too, so the cost of moving 120 walkers, 200 pieces and the player
  // is part of the result.
  auto place = [&] {
    for (size_t i = 0; i < walkers.size(); ++i) {
      // Walkers start 0.37 radians apart and turn at 0.2 radians per second on circles of radius 5
      // to 24, six walkers to each radius.
      const float a = t * 0.2f + static_cast<float>(i) * 0.37f;
      walkers[i]->localPosition = {std::cos(a) * (5.f + static_cast<float>(i % 20)), 0.f,
                                   std::sin(a) * (5.f + static_cast<float>(i % 20))};
    }
    for (size_t i = 0; i < money.size(); ++i) {
      // Each piece repeats a one-second flight, shifted by 0.05 s from the one before, so any 20
      // in a row cover the whole flight.
      const float phase = std::fmod(t + static_cast<float>(i) * 0.05f, 1.f);
      const float x = -25.f + 5.f * static_cast<float>(i % 10);
      // The 200 pieces share the 60 seat positions: the modulo sends piece 60 back to the first
      // row.
      const float z = -20.f + 7.f * static_cast<float>((i / 10) % 6);
      // The height is a parabola: 0.6 at both ends of the flight and 0.6 + 2 * 0.5 * 0.5 = 1.1
      // halfway.
      money[i]->localPosition = {x + phase, 0.6f + 2.f * phase * (1.f - phase), z + phase};
    }
    // Asks for 0.1 m per step in a slowly turning direction, which is 5 m/s at steps of 0.02 s.
    player->MovePosition(player->position() + Vector3{std::cos(t), 0.f, std::sin(t)} * 0.1f);
  };
  // Lets contacts and pools build up before anything is counted.
  for (int i = 0; i < 10; ++i) {
    place();
    physics.PhysicsStep(0.02f);
    t += 0.02f;
  }
  FrameAllocations allocations;
  const uint64_t bulletBefore = BulletAllocator::allocations();
  int grounded = 0;
  for (auto _ : state) {
    place();
    physics.PhysicsStep(0.02f);
    const Vector3 feet = player->position();
    // Triggers are ignored here, so the player's own pickup sphere and the seat volumes cannot
    // count as ground.
    grounded += Physics::CheckSphere(feet, 0.3f, LayerMask::Everything(), QueryTriggerInteraction::Ignore) ? 1 : 0;
    grounded += Physics::Raycast(feet + Vector3{0.f, 0.2f, 0.f}, Vector3::forward(), 1.f) ? 1 : 0;
    grounded += Physics::Raycast(feet + Vector3{0.f, 0.6f, 0.f}, Vector3::forward(), 1.f) ? 1 : 0;
    t += 0.02f;
  }
  // Keeps the query results in use, so the compiler cannot drop the queries.
  benchmark::DoNotOptimize(grounded);
  allocations.Report(state);
  const double steps = static_cast<double>(state.iterations());
  // Bullet's own calls to its allocator: its pools answer them, and only the blocks they take
  // from the heap show in allocsPerFrame.
  state.counters["bulletAllocsPerStep"] =
      steps > 0 ? static_cast<double>(BulletAllocator::allocations() - bulletBefore) / steps : 0.0;
  // A snapshot after the last step, not an average over the run.
  state.counters["pairs"] = static_cast<double>(physics.triggerPairCount());
}
BENCHMARK(BM_PhysicsStep_Club)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lido
