// The largest text size on the real club in each language, portrait and landscape and in small windows (where
// the labels also grow towards 9 pixels), with the shop and the settings page open: every
// label's letters lie inside its box (none runs over into its neighbour or off its button), and
// the labels do grow where their boxes leave room.
// Built with the desktop libraries only.
#ifdef LIDO_HAS_DESKTOP

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/scoped_data_folder.h"
#include "engine/render/ui_atlas.h"
#include "engine/render/ui_batcher.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/engine_names.h"
#include "game/core/game_manager.h"
#include "game/core/language.h"
#include "game/level/club_scene.h"
#include "game/presentation/config_button.h"
#include "game/presentation/settings_panel.h"
#include "game/progression/upgrade_ui.h"
#include "tests/support/beach_club.h"

namespace lido {
namespace {

const UiAtlas& FontAtlas() {
  static const UiAtlas atlas;
  return atlas;
}

struct Fit {
  std::vector<std::string> spilled;  // labels whose letters leave their box
  int grown = 0;                     // labels drawn at the full text size
  int drawn = 0;
};

// Every overlay label shown now, laid out by the renderer's own batcher at the text size.
Fit Check(Engine& engine, float textScale) {
  UiBatcher batcher(FontAtlas());
  batcher.SetTextScale(textScale);
  batcher.SetLeastPixels(UiBatcher::kLeastOverlayPixels);
  Fit fit;
  for (const Text* t : engine.FindObjectsOfType<Text>()) {
    if (t->text.empty() || t->color.a <= 0.01f || !t->canvas()) continue;
    const Canvas* root = t->canvas();
    while (const Canvas* above = root->parentCanvas()) root = above;
    if (root->renderMode != Canvas::RenderMode::ScreenSpaceOverlay) continue;
    batcher.SetCanvasScale(root->scaleFactor());
    const RectTransform* rect = t->rectTransform();
    Vector3 c[4];
    rect->GetWorldCorners(c);
    const Vector2 size = rect->rect().size();
    std::vector<UiVertex> v;
    batcher.AddText(*t, c, size, v);
    ++fit.drawn;
    if (batcher.DrawnSize(*t, size, root->scaleFactor()) >= t->fontSize * textScale - 1e-3f) ++fit.grown;
    // A glyph's ink may reach a pixel past its advance.
    const float slack = 1.5f;
    for (const UiVertex& u : v) {
      if (u.x < c[0].x - slack || u.x > c[2].x + slack || u.y < c[0].y - slack || u.y > c[2].y + slack) {
        fit.spilled.push_back(t->transform().parent()->gameObject().name + "/" + t->gameObject().name + " \"" +
                              t->text + "\"");
        break;
      }
    }
  }
  return fit;
}

void CheckEverySize(Vector2 screen);

class LargestText : public ::testing::TestWithParam<Vector2> {
 protected:
  ScopedDataFolder folder;
  LogCapture log;
};

// In each language, as its texts are longer or shorter than English.
TEST_P(LargestText, NothingIsCutInTheShopOrTheSettings) {
  ASSERT_TRUE(FontAtlas().hasFont()) << "fonts-dejavu-core is needed";
  for (const Language::Choice& choice : Language::Choices()) {
    SCOPED_TRACE(choice.code);
    ScopedLanguage language(choice.code);
    ASSERT_EQ(Language::Current(), choice.code);
    CheckEverySize(GetParam());
  }
}

void CheckEverySize(Vector2 screen) {
  Engine engine;
  engine.input().screenSize = screen;
  ClubScene club = BuildClubScene(engine, test::BeachClub());
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.f / 60.f);
  };
  frames(10);
  for (float scale : {1.f, 1.25f, 1.5f}) {
    EXPECT_EQ(Check(engine, scale).spilled, std::vector<std::string>{}) << "main menu at " << scale;
  }
  club.gameManager->StartGame();
  club.pages.configBtn->OpenConfig();
  frames(30);
  club.pages.settingsPanel->Open();
  frames(2);
  const Fit settings = Check(engine, 1.5f);
  EXPECT_EQ(settings.spilled, std::vector<std::string>{}) << "settings";
  // The page's rows are made for the largest size: nearly all of it is drawn at 150 % in
  // English; German and Spanish write longer words, a few of which shrink back to fit.
  const int most = Language::Current() == "en" ? settings.drawn * 3 / 4 : settings.drawn * 3 / 5;
  EXPECT_GE(settings.grown, most) << settings.grown << " of " << settings.drawn;
  club.pages.settingsPanel->Close();

  UpgradeUI* shop = club.upgradeStand->GetComponentInChildren<UpgradeUI>(true);
  ASSERT_NE(shop, nullptr);
  club.upgradeStand->SetActive(true);
  shop->gameObject().SetActive(true);
  frames(30);
  for (float scale : {1.25f, 1.5f}) {
    EXPECT_EQ(Check(engine, scale).spilled, std::vector<std::string>{}) << "shop at " << scale;
  }
}

INSTANTIATE_TEST_SUITE_P(PortraitAndLandscape, LargestText,
                         ::testing::Values(Vector2{540.f, 960.f}, Vector2{960.f, 540.f}, Vector2{1280.f, 800.f},
                                           Vector2{800.f, 480.f}, Vector2{360.f, 360.f}),
                         [](const auto& info) {
                           return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                  std::to_string(static_cast<int>(info.param.y));
                         });

}  // namespace
}  // namespace lido
#endif
