/*
 * Checks where ClearBoxes puts a label's box on the screen as the label, the camera and the
 * label's visibility change. The fixture sets a world-space label 10 units in front of a camera;
 * the test then moves one or the other and reads the box's centre. A label's move may take up to
 * kRefreshFrames frames to show, while a camera's move shows in the next call of Labels().
 */
#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/engine_names.h"
#include "game/presentation/clear_boxes.h"
#include "tests/support/headless_world.h"

namespace lido {
namespace {

// A price tag's label standing in front of the camera, and the boxes kept clear of it.
struct TagInView {
  // Declared first and so destroyed last, after the boxes that refer to its camera and label.
  test::HeadlessWorld world;
  Camera* camera = nullptr;
  Canvas* canvas = nullptr;
  Text* label = nullptr;
  ClearBoxes boxes;

  TagInView() {
    world.engine().input().screenSize = {1080.f, 1920.f};
    world.Build([&] {
      GameObject& cam = world.Object("Main Camera");
      cam.tag = "MainCamera";
      cam.transform().localPosition = {0.f, 0.f, -10.f};
      camera = &cam.AddComponent<Camera>();
      GameObject& holder = world.Object("Tag");
      canvas = &holder.AddComponent<Canvas>();
      canvas->renderMode = Canvas::RenderMode::WorldSpace;
      holder.GetComponent<RectTransform>()->sizeDelta = {1.f, 1.f};
      GameObject& text = world.Object("Price", &holder);
      text.AddComponent<RectTransform>().sizeDelta = {1.f, 1.f};
      label = &text.AddComponent<Text>();
      label->text = "40";
    });
    boxes.camera = camera;
    boxes.labels = {label};
  }
  float centreX() { return boxes.Labels().at(0).center().x; }
};

TEST(ClearBoxes, ALabelIsBoxedWhereItIsWithinAFewFramesAndAtOnceWhenItComesOn) {
  TagInView s;
  s.world.Step();
  ASSERT_EQ(s.boxes.Labels().size(), 1u);
  const float before = s.centreX();
  EXPECT_NEAR(before, 540.f, 1.f) << "straight ahead of the camera";

  s.canvas->transform().localPosition.x = 2.f;
  bool followed = false;
  for (int i = 0; i < ClearBoxes::kRefreshFrames && !followed; ++i) {
    s.world.Step();
    followed = s.centreX() > before + 50.f;
  }
  EXPECT_TRUE(followed) << "the box follows the label it was measured from";

  // The camera's move is seen in the same frame.
  s.world.Step();
  const float placed = s.centreX();
  // Camera and label are now both at x = 2, so the label is straight ahead again and its centre
  // returns to 540, with no step in between.
  s.camera->transform().localPosition.x = 2.f;
  EXPECT_NEAR(s.centreX(), before, 1.f);
  EXPECT_LT(s.centreX(), placed);

  s.label->gameObject().SetActive(false);
  s.world.Step();
  EXPECT_TRUE(s.boxes.Labels().empty()) << "a hidden label keeps nothing clear";
  s.camera->transform().localPosition.x = 0.f;
  // The label comes back on the left while its last box was measured at x = 2, on the right, so a
  // centre left of about 490 needs a new measurement within one step.
  s.canvas->transform().localPosition.x = -2.f;
  s.label->gameObject().SetActive(true);
  s.world.Step();
  ASSERT_EQ(s.boxes.Labels().size(), 1u);
  EXPECT_LT(s.centreX(), before - 50.f) << "a label shown anew is placed at once";
}

}  // namespace
}  // namespace lido
