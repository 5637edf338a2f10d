// The interface at the window shapes the game is played in, portrait and landscape: every
// element drawn on the screen overlay lies inside the screen on the main menu, during play,
// with the settings open and in the shop; and in the first minutes of a real game, nothing the
// player needs to read is drawn over another.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/scoped_data_folder.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/engine_names.h"
#include "game/club/unlockable_object.h"
#include "game/club/washing_machine.h"
#include "game/core/game_manager.h"
#include "game/level/club_scene.h"
#include "game/presentation/config_button.h"
#include "game/presentation/edge_pointer.h"
#include "game/presentation/screen_boxes.h"
#include "game/presentation/settings_panel.h"
#include "game/progression/tutorial_guide.h"
#include "game/progression/upgrade_ui.h"
#include "tests/support/beach_club.h"
#include "tests/support/headless_options.h"
#include "tools/lido/headless_run.h"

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

  club.pages.settingsPanel->Open();
  frames(2);
  EXPECT_EQ(OffScreen(engine, screen), std::vector<std::string>{}) << "settings page";
  EXPECT_EQ(OverlappingTexts(engine), std::vector<std::string>{}) << "settings page";
  club.pages.settingsPanel->Close();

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

// What the player needs to read while playing, as boxes on the screen (pixels, y up): the hint
// strip, the edge pointer, the open windows and the settings' switches (overlay), the price
// tags' digits and the washing machine's count (in the world, seen through the camera).
struct Needed {
  std::string name;
  Rect box;
  bool world = false;
};

std::optional<Rect> OverlayBox(const GameObject* object) {
  if (!object) return std::nullopt;
  // The pointer turns: its box is the one around its four corners.
  return ScreenBoxes::Overlay(object->GetComponent<RectTransform>());
}

// The screen box of a world text, when the camera shows it.
std::optional<Rect> WorldBox(const Text* text, const Camera& camera, Vector2 screen) {
  if (!text || !Drawn(*text)) return std::nullopt;
  return ScreenBoxes::World(text, &camera, screen);
}

std::vector<Needed> NeededOnScreen(Engine& engine, Vector2 screen) {
  std::vector<Needed> out;
  for (const TutorialGuide* guide : engine.FindObjectsOfType<TutorialGuide>()) {
    if (auto box = OverlayBox(guide->hintPanel)) out.push_back({"hint strip", *box});
    if (guide->pointer && guide->pointer->arrow) {
      if (auto box = OverlayBox(&guide->pointer->arrow->gameObject())) out.push_back({"edge pointer", *box});
    }
    for (const Ref<GameObject>& panel : guide->panels) {
      if (auto box = OverlayBox(panel.get())) out.push_back({"panel " + panel->name, *box});
    }
  }
  for (const ConfigButton* settings : engine.FindObjectsOfType<ConfigButton>()) {
    for (const Ref<GameObject>& button : settings->buttons) {
      if (auto box = OverlayBox(button.get())) out.push_back({"settings " + button->name, *box});
    }
  }
  const Camera* camera = Camera::main();
  if (!camera) return out;
  for (const UnlockableObject* tag : engine.FindObjectsOfType<UnlockableObject>()) {
    if (auto box = WorldBox(tag->priceText, *camera, screen))
      out.push_back({"tag " + tag->gameObject().name + " " + tag->priceText->text, *box, true});
  }
  for (const WashingMachine* machine : engine.FindObjectsOfType<WashingMachine>()) {
    if (auto box = WorldBox(machine->capacityText.get(), *camera, screen)) out.push_back({"machine count", *box, true});
  }
  return out;
}

// Pairs of needed things drawn over each other. A window or the settings, opened by the player,
// cover the beach by design: only the screen's own things must keep clear of them.
std::vector<std::string> Covered(const std::vector<Needed>& needed) {
  constexpr float kTouch = 2.f;
  std::vector<std::string> out;
  for (size_t i = 0; i < needed.size(); ++i) {
    for (size_t j = i + 1; j < needed.size(); ++j) {
      const Needed& a = needed[i];
      const Needed& b = needed[j];
      auto opened = [](const Needed& n) { return n.name.starts_with("panel") || n.name.starts_with("settings"); };
      const bool panel = opened(a) || opened(b);
      if (panel && (a.world || b.world)) continue;
      const float across = std::min(a.box.xMax(), b.box.xMax()) - std::max(a.box.xMin(), b.box.xMin());
      const float up = std::min(a.box.yMax(), b.box.yMax()) - std::max(a.box.yMin(), b.box.yMin());
      if (across > kTouch && up > kTouch) out.push_back(a.name + " / " + b.name);
    }
  }
  return out;
}

class FirstMinutesLayout : public ::testing::TestWithParam<Vector2> {
 protected:
  ScopedDataFolder folder;
  LogCapture log;
};

// The autoplay player plays the real club through the tutorial and into free play; every few
// frames nothing the player needs is drawn over another.
TEST_P(FirstMinutesLayout, NothingThePlayerNeedsCoversAnother) {
  const Vector2 screen = GetParam();
  Options options = test::BotOptions(8.0, 3);
  options.windowWidth = static_cast<int>(screen.x);
  options.windowHeight = static_cast<int>(screen.y);
  int frame = 0;
  int sampled = 0;
  std::map<std::string, int> firstSeen;
  std::map<std::string, int> frames;
  const RunStats stats = HeadlessRun(test::BeachClub(), options).Run(nullptr, [&] {
    // The run plays on the window's screen, as the game in that window does.
    Engine::Current().input().screenSize = screen;
    ++frame;
    // A player looks at the settings during the tutorial: the sound switch must show.
    if (frame == 1200 || frame == 1500) {
      for (ConfigButton* settings : Engine::Current().FindObjectsOfType<ConfigButton>()) {
        if (frame == 1200) {
          settings->OpenConfig();
        } else {
          settings->CloseConfig();
        }
      }
    }
    if (frame % 4 != 0) return false;
    ++sampled;
    for (const std::string& pair : Covered(NeededOnScreen(Engine::Current(), screen))) {
      firstSeen.try_emplace(pair, frame);
      ++frames[pair];
    }
    return false;
  });
  EXPECT_TRUE(stats.tutorialFinishedAt) << "the run should reach free play";
  EXPECT_GT(sampled, 1000);
  for (const auto& [pair, count] : frames) {
    ADD_FAILURE() << pair << ": " << count << " sampled frames, first at frame " << firstSeen[pair];
  }
}

INSTANTIATE_TEST_SUITE_P(PortraitAndLandscape, FirstMinutesLayout,
                         ::testing::Values(Vector2{540.f, 960.f}, Vector2{960.f, 540.f}), [](const auto& info) {
                           return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                  std::to_string(static_cast<int>(info.param.y));
                         });

}  // namespace
}  // namespace lido
