// The interface at the window shapes the game is played in, portrait and landscape: every
// element drawn on the screen overlay lies inside the screen on the main menu, during play,
// with the settings open and in the shop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/scoped_data_folder.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/level/club_scene.h"
#include "game/level/level_loader.h"
#include "game/presentation/config_button.h"
#include "game/progression/upgrade_ui.h"

namespace lido {
namespace {

const Level& BeachClub() {
  static const Level level = [] {
    LevelLoader::Result loaded = LevelLoader::Load(LIDO_SOURCE_DIR "/assets/levels/beach_club.json");
    return std::move(*loaded.level);
  }();
  return level;
}

bool Drawn(const Graphic& g) {
  if (!g.gameObject().activeInHierarchy() || !g.enabled() || g.color.a <= 0.01f) return false;
  if (const auto* text = dynamic_cast<const Text*>(&g)) return !text->text.empty();
  return true;
}

// The drawn overlay elements that reach past the screen's edges, by name.
std::vector<std::string> OffScreen(Engine& engine, Vector2 screen) {
  std::vector<std::string> out;
  for (Graphic* g : engine.FindObjectsOfType<Graphic>()) {
    const Canvas* canvas = g->canvas();
    if (!Drawn(*g) || !canvas) continue;
    const Canvas* root = canvas;
    while (!root->isRootCanvas()) root = root->transform().parent()->gameObject().GetComponentInParent<Canvas>();
    if (root->renderMode != Canvas::RenderMode::ScreenSpaceOverlay) continue;
    Vector3 corners[4];
    g->rectTransform()->GetWorldCorners(corners);
    for (const Vector3& c : corners) {
      if (c.x < -1.f || c.y < -1.f || c.x > screen.x + 1.f || c.y > screen.y + 1.f) {
        out.push_back(g->gameObject().name);
        break;
      }
    }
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

  club.gameManager->StartGame();
  frames(30);
  EXPECT_EQ(OffScreen(engine, screen), std::vector<std::string>{}) << "playing";

  club.pages.configBtn->OpenConfig();
  frames(30);
  EXPECT_EQ(OffScreen(engine, screen), std::vector<std::string>{}) << "settings open";
  club.pages.configBtn->CloseConfig();

  // The shop as it opens when the character stands at the stand.
  UpgradeUI* shop = club.upgradeStand->GetComponentInChildren<UpgradeUI>(true);
  ASSERT_NE(shop, nullptr);
  club.upgradeStand->SetActive(true);  // the stand, unlocked
  shop->gameObject().SetActive(true);
  frames(30);
  ASSERT_TRUE(shop->gameObject().activeInHierarchy());
  EXPECT_EQ(OffScreen(engine, screen), std::vector<std::string>{}) << "shop";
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
