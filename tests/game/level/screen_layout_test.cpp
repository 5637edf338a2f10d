// The interface at the window shapes the game is played in, portrait and landscape: every
// element drawn on the screen overlay lies inside the screen on the main menu, during play,
// with the settings open and in the shop.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/scoped_data_folder.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/level/club_scene.h"
#include "game/presentation/config_button.h"
#include "game/progression/upgrade_ui.h"
#include "tests/support/beach_club.h"

namespace lido {
namespace {

using test::BeachClub;

bool Drawn(const Graphic& g) {
  if (!g.gameObject().activeInHierarchy() || !g.enabled() || g.color.a <= 0.01f) return false;
  if (const auto* text = dynamic_cast<const Text*>(&g)) return !text->text.empty();
  return true;
}

struct Placed {
  std::string name;
  const Canvas* root = nullptr;
  Rect rect;
};

// Where an element is drawn on the screen overlay, or nothing when it is not drawn there.
std::optional<Placed> OnOverlay(const Graphic& g) {
  const Canvas* canvas = g.canvas();
  if (!Drawn(g) || !canvas) return std::nullopt;
  const Canvas* root = canvas;
  while (!root->isRootCanvas()) root = root->transform().parent()->gameObject().GetComponentInParent<Canvas>();
  if (root->renderMode != Canvas::RenderMode::ScreenSpaceOverlay) return std::nullopt;
  Vector3 corners[4];
  g.rectTransform()->GetWorldCorners(corners);
  return Placed{g.gameObject().name, root,
                Rect{corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y}};
}

// Pairs of drawn texts on one overlay canvas whose boxes cross: one is written over the other.
// A page on a canvas of its own covers the canvases below it with its panel. Boxes may touch
// by a few canvas units: a label's words rarely fill its box.
std::vector<std::string> OverlappingTexts(Engine& engine) {
  constexpr float kTouch = 10.f;
  std::vector<Placed> texts;
  for (Text* t : engine.FindObjectsOfType<Text>()) {
    if (std::optional<Placed> p = OnOverlay(*t)) texts.push_back(*p);
  }
  std::vector<std::string> out;
  for (size_t i = 0; i < texts.size(); ++i) {
    for (size_t j = i + 1; j < texts.size(); ++j) {
      if (texts[i].root != texts[j].root) continue;
      const Rect& a = texts[i].rect;
      const Rect& b = texts[j].rect;
      const float touch = kTouch * texts[i].root->scaleFactor();
      const float across = std::min(a.xMax(), b.xMax()) - std::max(a.xMin(), b.xMin());
      const float up = std::min(a.yMax(), b.yMax()) - std::max(a.yMin(), b.yMin());
      if (across > touch && up > touch) out.push_back(texts[i].name + " / " + texts[j].name);
    }
  }
  return out;
}

// The drawn overlay elements that reach past the screen's edges, by name.
std::vector<std::string> OffScreen(Engine& engine, Vector2 screen) {
  std::vector<std::string> out;
  for (Graphic* g : engine.FindObjectsOfType<Graphic>()) {
    const std::optional<Placed> p = OnOverlay(*g);
    if (!p) continue;
    const Rect& r = p->rect;
    if (r.xMin() < -1.f || r.yMin() < -1.f || r.xMax() > screen.x + 1.f || r.yMax() > screen.y + 1.f)
      out.push_back(p->name);
  }
  return out;
}

class ScreenLayout : public ::testing::TestWithParam<Vector2> {
 protected:
  ScopedDataFolder folder;
  LogCapture log;
};

TEST_P(ScreenLayout, EveryElementStaysOnTheScreen) {
  const Vector2 screen = GetParam();
  Engine engine;
  engine.input().screenSize = screen;
  ClubScene club = BuildClubScene(engine, BeachClub());
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.f / 60.f);
  };
  frames(10);
  EXPECT_EQ(OffScreen(engine, screen), std::vector<std::string>{}) << "main menu";
  EXPECT_EQ(OverlappingTexts(engine), std::vector<std::string>{}) << "main menu";

  club.gameManager->StartGame();
  frames(30);
  EXPECT_EQ(OffScreen(engine, screen), std::vector<std::string>{}) << "playing";
  EXPECT_EQ(OverlappingTexts(engine), std::vector<std::string>{}) << "playing";

  club.pages.configBtn->OpenConfig();
  frames(30);
  EXPECT_EQ(OffScreen(engine, screen), std::vector<std::string>{}) << "settings open";
  EXPECT_EQ(OverlappingTexts(engine), std::vector<std::string>{}) << "settings open";
  club.pages.configBtn->CloseConfig();

  // The shop as it opens when the character stands at the stand.
  UpgradeUI* shop = club.upgradeStand->GetComponentInChildren<UpgradeUI>(true);
  ASSERT_NE(shop, nullptr);
  club.upgradeStand->SetActive(true);  // the stand, unlocked
  shop->gameObject().SetActive(true);
  frames(30);
  ASSERT_TRUE(shop->gameObject().activeInHierarchy());
  EXPECT_EQ(OffScreen(engine, screen), std::vector<std::string>{}) << "shop";
  EXPECT_EQ(OverlappingTexts(engine), std::vector<std::string>{}) << "shop";
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, ScreenLayout,
                         ::testing::Values(Vector2{540.f, 960.f}, Vector2{720.f, 1280.f}, Vector2{1280.f, 720.f},
                                           Vector2{1920.f, 1080.f}, Vector2{360.f, 360.f}),
                         [](const auto& info) {
                           return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                  std::to_string(static_cast<int>(info.param.y));
                         });

}  // namespace
}  // namespace lido
