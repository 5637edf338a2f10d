/*
 * Builds a one-object scene, steps it three frames and expects the component's Update to have run
 * once per frame.
 */
#include <gtest/gtest.h>

#include "tests/support/headless_world.h"

namespace lido {
namespace {

struct Counter : Behaviour {
  int updates = 0;
  void Update() override { ++updates; }
};

TEST(Smoke, UpdatesRun) {
  test::HeadlessWorld world;
  Counter* c = nullptr;
  world.Build([&] { c = &world.Object("a").AddComponent<Counter>(); });
  world.Step(3);
  EXPECT_EQ(c->updates, 3);
}

}  // namespace
}  // namespace lido
