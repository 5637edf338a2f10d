/*
 * Checks component look-ups on one object, down and up its tree and across the scene, by exact
 * type, base class and interface. The first test builds a small tree with an inactive branch and
 * runs a table of look-ups twice, comparing addresses, so that an answer remembered from an
 * earlier query must still be right. The second destroys a component and looks again before and
 * after the next step, because a destroyed component has to vanish from look-ups at once.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/headless_world.h"

namespace lido {
namespace {

struct Shape : Component {};
struct Box : Shape {};
struct Mover : Behaviour {};
struct Label : Component {};
// An interface beside Component, as the pointer handlers are.
struct Highlightable {
  virtual ~Highlightable() = default;
};
// Highlightable is a second base, so its part of a Lamp sits at a different address from the
// Component part. A look-up by interface must adjust the pointer and not just reinterpret it.
struct Lamp : Behaviour, Highlightable {};

// A lounger-like tree: each look-up must give what dynamic_cast would, by the type the component
// was made as, whatever was asked before.
TEST(ComponentLookup, FindsByExactTypeBaseAndInterface) {
  test::HeadlessWorld world;
  GameObject *root = nullptr, *child = nullptr, *hidden = nullptr, *plain = nullptr;
  Box* box = nullptr;
  Mover* mover = nullptr;
  Lamp* lamp = nullptr;
  Label* hiddenLabel = nullptr;
  Shape* plainShape = nullptr;
  world.Build([&] {
    root = &world.Object("root");
    box = &root->AddComponent<Box>();
    mover = &root->AddComponent<Mover>();
    child = &world.Object("child", root);
    lamp = &child->AddComponent<Lamp>();
    hidden = &world.Object("hidden", child);
    hiddenLabel = &hidden->AddComponent<Label>();
    hidden->SetActive(false);
    plain = &world.Object("plain");
    plainShape = &plain->AddComponent<Shape>();
  });

  // Results of different types are compared as plain addresses. That is why the interface row
  // casts its expected lamp to Highlightable first: converting a Lamp pointer straight to void
  // would give another address.
  struct Case {
    std::string what;
    std::function<const void*()> lookUp;
    const void* expected;
  };
  // Must come after Build: the expected column copies the pointers as they are now, while the
  // lambdas read them by reference when called.
  const std::vector<Case> cases = {
      {"exact type", [&] { return root->GetComponent<Box>(); }, box},
      {"base type", [&] { return root->GetComponent<Shape>(); }, box},
      {"any component", [&] { return root->GetComponent<Component>(); }, box},
      {"any behaviour", [&] { return root->GetComponent<Behaviour>(); }, mover},
      {"not one", [&] { return root->GetComponent<Label>(); }, nullptr},
      {"a base is not its derived type", [&] { return plain->GetComponent<Box>(); }, nullptr},
      {"the base on its own", [&] { return plain->GetComponent<Shape>(); }, plainShape},
      {"an interface", [&] { return child->GetComponent<Highlightable>(); }, static_cast<Highlightable*>(lamp)},
      {"no interface", [&] { return root->GetComponent<Highlightable>(); }, nullptr},
      {"the transform", [&] { return child->GetComponent<Transform>(); }, &child->transform()},
      {"in children, own first", [&] { return root->GetComponentInChildren<Behaviour>(); }, mover},
      {"in children, below", [&] { return root->GetComponentInChildren<Lamp>(); }, lamp},
      {"in children, not inactive", [&] { return root->GetComponentInChildren<Label>(); }, nullptr},
      {"in children, inactive asked", [&] { return root->GetComponentInChildren<Label>(true); }, hiddenLabel},
      {"in parent", [&] { return hidden->GetComponentInParent<Shape>(); }, box},
      {"in parent, own first", [&] { return child->GetComponentInParent<Behaviour>(); }, lamp},
      {"in the scene", [&] { return FindObjectOfType<Lamp>(); }, lamp},
      {"in the scene, not inactive", [&] { return FindObjectOfType<Label>(); }, nullptr},
  };
  // Twice: the second round answers from what the first one learnt.
  for (int round = 0; round < 2; ++round) {
    for (const Case& c : cases) EXPECT_EQ(c.lookUp(), c.expected) << c.what << ", round " << round;
  }
  EXPECT_EQ(root->GetComponentsInChildren<Behaviour>().size(), 2u);
  // Box, mover, lamp and the hidden label make 4; the transforms are not counted, though
  // GetComponent can find one when asked for Transform.
  EXPECT_EQ(root->GetComponentsInChildren<Component>(true).size(), 4u);
  // Vector equality also checks the order: the box was created before the plain shape. The box
  // counts because it derives from Shape.
  EXPECT_EQ(FindObjectsOfType<Shape>(), (std::vector<Shape*>{box, plainShape}));
}

TEST(ComponentLookup, AComponentOnItsWayOutIsNotFound) {
  test::HeadlessWorld world;
  GameObject* lounger = nullptr;
  Box* first = nullptr;
  Shape* second = nullptr;
  world.Build([&] {
    lounger = &world.Object("lounger");
    first = &lounger->AddComponent<Box>();
    second = &lounger->AddComponent<Shape>();
  });
  // No step has run yet, so the checks up to the next Step cover the time between the request and
  // the end of the frame. The Shape look-up must pass over the box, which was added first and
  // would otherwise win.
  Destroy(*first);
  EXPECT_EQ(lounger->GetComponent<Shape>(), second);
  EXPECT_EQ(lounger->GetComponent<Box>(), nullptr);
  EXPECT_EQ(FindObjectsOfType<Shape>(), (std::vector<Shape*>{second}));
  world.Step();
  EXPECT_EQ(lounger->GetComponent<Shape>(), second);
  // After the step only the second shape is left in the list, which does not hold the transform.
  // The first pointer is not used again.
  EXPECT_EQ(lounger->components().size(), 1u);
}

}  // namespace
}  // namespace lido
