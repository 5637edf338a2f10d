// Handheld screens (1280x800, 1280x720) show the club small: every label the player reads, on
// the screen's overlay and in the world, stands at least 9 pixels tall there, the hint lines 12.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>
#include <string>

#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/scoped_data_folder.h"
#include "engine/ui/text.h"
#include "game/engine_names.h"
#include "game/core/game_manager.h"
#include "game/level/club_scene.h"
#include "game/presentation/config_button.h"
#include "game/presentation/screen_boxes.h"
#include "game/presentation/settings_panel.h"
#include "game/progression/upgrade_ui.h"
#include "tests/support/beach_club.h"
#include "tests/support/headless_options.h"
#include "tools/lido/headless_run.h"

namespace lido {
namespace {

constexpr float kLeast = 9.f;
constexpr float kLeastHint = 12.f;

std::string NameOf(const Text& t) {
  const Transform* parent = t.transform().parent();
  return (parent ? parent->gameObject().name + "/" : std::string()) + t.gameObject().name;
}

struct Seen {
  std::string name;
  std::vector<float> heights;
  // Half the looks saw the letters at least this tall: a label that pops up or grows for a
  // moment is read at its usual size, and one the camera shows at many distances at its typical one.
  float usual() const {
    std::vector<float> sorted = heights;
    std::sort(sorted.begin(), sorted.end());
    return sorted[sorted.size() / 2];
  }
};
using Labels = std::map<const Text*, Seen>;

// How tall every label drawn now stands.
void Measure(Labels& labels) {
  const Camera* camera = Camera::main();
  for (const Text* t : Engine::Current().FindObjectsOfType<Text>()) {
    if (t->text.empty() || t->color.a <= 0.01f) continue;
    const float px = ScreenBoxes::LetterHeight(t, camera);
    if (px <= 0.f) continue;
    Seen& seen = labels[t];
    seen.name = NameOf(*t) + " \"" + t->text + "\"";
    seen.heights.push_back(px);
  }
}

bool Has(const Labels& labels, const std::string& name) {
  return std::any_of(labels.begin(), labels.end(), [&](const auto& l) { return l.second.name.starts_with(name); });
}

void ExpectReadable(const Labels& labels, const std::string& where) {
  for (const auto& [label, seen] : labels) {
    const float least = seen.name.find("hint") != std::string::npos ? kLeastHint : kLeast;
    EXPECT_GE(seen.usual(), least) << where << ": " << seen.name;
  }
}

class HandheldText : public ::testing::TestWithParam<Vector2> {
 protected:
  ScopedDataFolder folder;
  LogCapture log;
};

// The overlay in each of its states: the main menu, play, the settings fanned out, the
// settings page and the shop.
TEST_P(HandheldText, TheInterfaceReads) {
  const Vector2 screen = GetParam();
  Engine engine;
  engine.input().screenSize = screen;
  ClubScene club = BuildClubScene(engine, test::BeachClub());
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.f / 60.f);
  };
  Labels tallest;
  frames(10);
  Measure(tallest);
  ASSERT_TRUE(Has(tallest, "tap panel/tap hint"));
  club.gameManager->StartGame();
  frames(30);
  Measure(tallest);
  club.pages.configBtn->OpenConfig();
  frames(30);
  Measure(tallest);
  club.pages.settingsPanel->Open();
  frames(5);
  Measure(tallest);
  EXPECT_TRUE(Has(tallest, "setting value Reduced motion/value"));
  club.pages.settingsPanel->Close();
  UpgradeUI* shop = club.upgradeStand->GetComponentInChildren<UpgradeUI>(true);
  ASSERT_NE(shop, nullptr);
  club.upgradeStand->SetActive(true);
  shop->gameObject().SetActive(true);
  frames(30);
  Measure(tallest);
  ExpectReadable(tallest, "overlay");
}

// The labels in the world in free play, as the autoplay player meets them once the tutorial's
// camera has drawn back to the whole club: the price tags, the washer's count, the counts over
// the hands and the table.
TEST_P(HandheldText, TheClubsLabelsRead) {
  const Vector2 screen = GetParam();
  Options options = test::BotOptions(9.0, 3);
  constexpr int kFreePlay = 7 * 60 * 60;
  Labels tallest;
  int frame = 0;
  HeadlessRun(test::BeachClub(), options).Run(nullptr, [&] {
    Engine::Current().input().screenSize = screen;
    if (++frame % 20 != 0 || frame < kFreePlay) return false;
    Measure(tallest);
    return false;
  });
  EXPECT_GT(frame, 30000) << "the run should play on into free play";
  EXPECT_TRUE(Has(tallest, "PriceCanvas/PriceText"));
  EXPECT_TRUE(Has(tallest, "Card/Load"));
  ExpectReadable(tallest, "world");
}

INSTANTIATE_TEST_SUITE_P(Handhelds, HandheldText, ::testing::Values(Vector2{1280.f, 800.f}, Vector2{1280.f, 720.f}),
                         [](const auto& info) {
                           return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                  std::to_string(static_cast<int>(info.param.y));
                         });

}  // namespace
}  // namespace lido
