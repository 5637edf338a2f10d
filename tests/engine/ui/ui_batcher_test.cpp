// What the desktop build draws of the interface model. Built with the desktop libraries only.
#ifdef LIDO_HAS_DESKTOP
#include <gtest/gtest.h>

#include "engine/render/ui_atlas.h"
#include "engine/render/ui_batcher.h"
#include "game/engine_names.h"
#include "tests/engine/ui/ui_test_scene.h"

namespace lido {
namespace {

// Builds one overlay canvas holding a badge and a nested canvas, then compares the quads UiBatcher
// emits while the nested canvas is on, off and on again. Every count rebuilds the batches from the
// world as it stands, so each one reflects the latest SetEnabled call.
TEST(UiBatcherTest, ASwitchedOffNestedCanvasHidesItsPartOfTheTree) {
  test::HeadlessWorld world;
  Canvas* popup = nullptr;
  world.Build([&] {
    Canvas& hud = test::OverlayCanvas(world, "Hud");
    test::Box(world, "Badge", hud.gameObject(), {}, {100.f, 100.f});
    GameObject& holder = world.Object("Popup", &hud.gameObject());
    test::Place(holder, {0.f, 0.f}, {1.f, 1.f}, {}, {});
    popup = &holder.AddComponent<Canvas>();
    Image& panel = test::Fill(world, "Panel", holder);
    test::Box(world, "Close", panel.gameObject(), {}, {50.f, 50.f});
  });
  const UiAtlas atlas;
  UiBatcher batcher(atlas);
  UiBatcher::Batches batches;
  auto drawnQuads = [&] {
    batcher.Build(world.engine(), batches);
    return batches.overlay.size() / 6;
  };
  // Badge, Panel and Close give one quad each; the Popup holder has a canvas but no image and adds
  // none.
  EXPECT_EQ(drawnQuads(), 3u);
  popup->SetEnabled(false);
  EXPECT_EQ(drawnQuads(), 1u) << "only the badge outside the popup";
  popup->SetEnabled(true);
  EXPECT_EQ(drawnQuads(), 3u);
}

}  // namespace
}  // namespace lido
#endif
