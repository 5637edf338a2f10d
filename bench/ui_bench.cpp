/*
 * Measures pointer hit-testing on a nested tree of images and buttons, alone and as part of a
 * whole frame. Both benchmarks build the same kind of overlay; the first asks the event system
 * directly, the second feeds pointer input to the engine and lets the frame process it.
 */
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/engine_names.h"

namespace lido {
namespace {

// A shop-sized overlay: panels of buttons with icons and labels, a few hundred elements.
void BuildShop(Engine& engine, int panels) {
  engine.LoadScene([&] {
    GameObject& root = engine.CreateObject("Canvas");
    root.AddComponent<Canvas>();
    for (int p = 0; p < panels; ++p) {
      GameObject& panel = engine.CreateObject("Panel", &root);
      panel.AddComponent<Image>();
      auto* rt = panel.GetComponent<RectTransform>();
      rt->anchorMin = {0.f, 0.f};
      rt->anchorMax = {1.f, 1.f};
      // With the anchors at opposite corners the size is relative to the parent, so each panel is
      // 40 units smaller than the canvas on both axes.
      rt->sizeDelta = {-40.f, -40.f};
      for (int b = 0; b < 8; ++b) {
        GameObject& button = engine.CreateObject("Button", &panel);
        button.AddComponent<Image>();
        button.AddComponent<Button>();
        // Eight buttons in a column, from -700 to 700 in steps of 200.
        button.GetComponent<RectTransform>()->anchoredPosition = {0.f, -700.f + 200.f * b};
        GameObject& icon = engine.CreateObject("Icon", &button);
        icon.AddComponent<Image>();
      }
    }
  });
}

void BM_RaycastAll_Shop(benchmark::State& state) {
  LogCapture quiet;
  Engine engine;
  BuildShop(engine, static_cast<int>(state.range(0)));
  EventSystem* events = engine.GetModule<EventSystem>();
  for (auto _ : state) benchmark::DoNotOptimize(events->RaycastAll({540.f, 960.f}));
}
// One panel holds 17 images (itself, 8 buttons, 8 icons) and eight hold 136, which shows how the
// cost grows.
BENCHMARK(BM_RaycastAll_Shop)->Arg(1)->Arg(8);

// A frame with a finger dragging over the shop: the event system's share of a frame.
void BM_Frame_DraggingOverShop(benchmark::State& state) {
  LogCapture quiet;
  Engine engine;
  BuildShop(engine, 8);
  // Pressed once and never released, so every later move counts as a drag.
  engine.input().PointerDown({540.f, 960.f});
  float x = 540.f;
  for (auto _ : state) {
    // Moves 3 units a frame and jumps back to 100 once past 900, so the pointer stays over the
    // overlay however long the run is.
    x = x > 900.f ? 100.f : x + 3.f;
    engine.input().PointerMove({x, 960.f});
    engine.Frame(1.f / 60.f);
  }
}
BENCHMARK(BM_Frame_DraggingOverShop);

}  // namespace
}  // namespace lido
