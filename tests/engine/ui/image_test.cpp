/*
 * Checks which points of an image count as drawn when only a share of it is filled, from a table
 * of fill methods, origins, directions and amounts. One image serves the whole table: the loop
 * sets the four fill fields before each query, so no row inherits a setting from the row before.
 * Points are fractions of the rectangle with y growing upward.
 */
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "game/engine_names.h"
#include "tests/engine/ui/ui_test_scene.h"

namespace lido {
namespace {

struct FillCase {
  const char* name;
  Image::FillMethod method;
  int origin;
  bool clockwise;
  float amount;
  Vector2 point;  // in the rectangle's 0..1 coordinates
  bool filled;
};

TEST(ImageTest, FilledImagesDrawOnlyTheirShare) {
  using M = Image::FillMethod;
  // The ring rows can be checked by angle. Clockwise from the bottom, {0.2, 0.2} lies 45 degrees
  // round, 0.125 of a turn, so 0.26 covers it. {0.8, 0.8} lies at 0.625 and {0.8, 0.2} at 0.875,
  // so 0.74 covers the first and not the second.
  const FillCase cases[] = {
      {"horizontal from the left", M::Horizontal, Image::Left, true, 0.3f, {0.2f, 0.5f}, true},
      {"horizontal from the left, past the fill", M::Horizontal, Image::Left, true, 0.3f, {0.4f, 0.5f}, false},
      {"horizontal from the right", M::Horizontal, Image::Right, true, 0.3f, {0.8f, 0.5f}, true},
      {"vertical from the bottom", M::Vertical, Image::Bottom, true, 0.5f, {0.5f, 0.6f}, false},
      {"vertical from the top", M::Vertical, Image::Top, true, 0.5f, {0.5f, 0.6f}, true},
      // A ring from the bottom, clockwise: a quarter covers the lower-left.
      {"ring, lower left", M::Radial360, 0, true, 0.26f, {0.2f, 0.2f}, true},
      {"ring, lower right", M::Radial360, 0, true, 0.26f, {0.8f, 0.2f}, false},
      {"ring counter-clockwise, lower right", M::Radial360, 0, false, 0.26f, {0.8f, 0.2f}, true},
      {"ring from the top, upper right", M::Radial360, 2, true, 0.26f, {0.8f, 0.8f}, true},
      {"ring at three quarters, upper right", M::Radial360, 0, true, 0.74f, {0.8f, 0.8f}, true},
      {"ring at three quarters, lower right", M::Radial360, 0, true, 0.74f, {0.8f, 0.2f}, false},
      {"half circle from the bottom edge", M::Radial180, 0, true, 0.5f, {0.2f, 0.6f}, true},
      {"half circle from the bottom edge, right side", M::Radial180, 0, true, 0.5f, {0.8f, 0.6f}, false},
      {"quarter from the lower-left corner", M::Radial90, 0, true, 0.5f, {0.2f, 0.8f}, true},
      {"quarter from the lower-left corner, low", M::Radial90, 0, true, 0.5f, {0.8f, 0.2f}, false},
      {"empty", M::Radial360, 0, true, 0.f, {0.2f, 0.2f}, false},
      {"over-full is full", M::Horizontal, Image::Left, true, 3.f, {0.99f, 0.5f}, true},
      {"below empty is empty", M::Horizontal, Image::Left, true, -1.f, {0.01f, 0.5f}, false},
  };
  test::HeadlessWorld world;
  Image* image = nullptr;
  world.Build([&] { image = &world.Object("Ring").AddComponent<Image>(); });
  // Has to come before the type changes below, while the image still has the type it was created
  // with.
  EXPECT_TRUE(image->IsFilledAt({0.9f, 0.9f})) << "a simple image is drawn whole";
  image->type = Image::Type::Filled;
  for (const FillCase& c : cases) {
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->fillClockwise = c.clockwise;
    image->fillAmount = c.amount;
    EXPECT_EQ(image->IsFilledAt(c.point), c.filled) << c.name;
  }
  // The table sees clamping only through points; here the number itself is read, and 7 must come
  // back as exactly 1.
  image->fillAmount = 7.f;
  EXPECT_EQ(image->clampedFillAmount(), 1.f);
}

}  // namespace
}  // namespace lido
