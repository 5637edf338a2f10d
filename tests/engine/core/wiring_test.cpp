#include "engine/core/wiring.h"

#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "game/engine_names.h"
#include "tests/support/headless_world.h"

namespace lido {
namespace {

struct Holder : Behaviour {
  Ref<GameObject> page;
  GameObject* child = nullptr;
};

TEST(Wired, AMissingReferenceIsNamedOnceAndAnyOtherPasses) {
  test::HeadlessWorld world;
  Holder* holder = nullptr;
  world.Build([&] { holder = &world.Object("menu").AddComponent<Holder>(); });

  // Never set: one error line naming the class, the field and the object, however often asked.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Wired(holder->page, *holder, "page"));
  EXPECT_FALSE(Wired(holder->child, *holder, "child"));
  ASSERT_EQ(world.log().ErrorCount(), 2);
  EXPECT_EQ(world.log().lines()[0].text, "missing wiring: Holder.page on 'menu' is not set");
  EXPECT_TRUE(world.log().Contains("Holder.child on 'menu'"));

  // Set: true and silent.
  world.log().Clear();
  GameObject& target = world.Object("page");
  holder->page = &target;
  holder->child = &target;
  EXPECT_TRUE(Wired(holder->page, *holder, "page"));
  EXPECT_TRUE(Wired(holder->child, *holder, "child"));
  SetActiveWired(holder->page, false, *holder, "page");
  EXPECT_FALSE(target.activeSelf());

  // Destroyed by the game on purpose: false, and no wiring fault.
  Destroy(target);
  world.Step();
  EXPECT_FALSE(Wired(holder->page, *holder, "page"));
  EXPECT_EQ(world.log().ErrorCount(), 0);
}

}  // namespace
}  // namespace lido
