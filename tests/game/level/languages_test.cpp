// The club in every language: each text it shows comes from the language's catalogue and fits
// the box it is laid out in, portrait and landscape, with the settings and the shop open.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/scoped_data_folder.h"
#ifdef LIDO_HAS_DESKTOP
#include "engine/render/ui_atlas.h"
#include "engine/render/ui_batcher.h"
#endif
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/engine_names.h"
#include "game/core/game_manager.h"
#include "game/core/language.h"
#include "game/level/club_scene.h"
#include "game/presentation/config_button.h"
#include "game/presentation/rising_text.h"
#include "game/presentation/settings_panel.h"
#include "game/progression/upgrade_ui.h"
#include "tests/support/beach_club.h"
#include "tests/support/headless_options.h"
#include "tools/lido/headless_run.h"

namespace lido {
namespace {

bool HasWords(const std::string& text) {
  int letters = 0;
  for (unsigned char c : text) letters += std::isalpha(c) || c >= 0x80 ? 1 : 0;
  return letters >= 2;
}

// What a club showed: its texts, and those too big for their boxes (with where and how big).
struct Shown {
  std::set<std::string> texts;
  std::map<std::string, std::string> tooBig;
};

class Looker {
 public:
  explicit Looker(Shown& shown) : shown_(shown) {}

  void Look(Engine& engine, [[maybe_unused]] const char* moment) {
    for (Text* text : engine.FindObjectsOfType<Text>()) {
      if (!text->gameObject().activeInHierarchy() || !text->enabled() || !HasWords(text->text)) continue;
      shown_.texts.insert(text->text);
#ifdef LIDO_HAS_DESKTOP  // the renderer lays out the text; a build without it checks the words only
      const RectTransform* box = text->rectTransform();
      // Rising words grow and sway over the beach with no box around them.
      if (!box || text->GetComponentInParent<RisingText>()) continue;
      const Rect rect = box->rect();
      const Vector2 block = batcher_.TextBlock(*text, rect.width);
      // A single line may reach past a low box (its line height includes the gap below it and a
      // large title is set in a low band); lines wrapped past the box's height are cut.
      const float oneLine = batcher_.TextBlock(*text, 1e9f).y;
      if (block.x > rect.width * 1.02f || block.y > std::max(rect.height * 1.2f, oneLine * 1.01f)) {
        shown_.tooBig.try_emplace(
            text->text, std::string(moment) + ", " + std::to_string(int(block.x)) + "x" + std::to_string(int(block.y)) +
                            " in " + std::to_string(int(rect.width)) + "x" + std::to_string(int(rect.height)));
      }
#endif
    }
  }

 private:
  Shown& shown_;
#ifdef LIDO_HAS_DESKTOP
  const UiAtlas atlas_;
  UiBatcher batcher_{atlas_};
#endif
};

// The menu, play, the settings, the settings page and both tabs of the shop in a built club, then every text of a
// seeded game's first minutes (tutorial and free play).
Shown ClubShows(Vector2 screen) {
  ScopedDataFolder folder;
  LogCapture log;
  Shown shown;
  Looker looker(shown);
  {
    Engine engine;
    engine.input().screenSize = screen;
    ClubScene club = BuildClubScene(engine, test::BeachClub());
    auto frames = [&](int n, const char* moment) {
      for (int i = 0; i < n; ++i) engine.Frame(1.f / 60.f);
      looker.Look(engine, moment);
    };
    frames(10, "menu");
    club.gameManager->StartGame();
    frames(30, "play");
    club.pages.configBtn->OpenConfig();
    frames(30, "settings");
    club.pages.configBtn->CloseConfig();
    club.pages.settingsPanel->Open();
    frames(2, "settings page");
    club.pages.settingsPanel->Press(SettingsPanel::Row::KeyUp);  // the footer asks for a key
    frames(1, "settings page");
    club.pages.settingsPanel->Close();
    UpgradeUI* shop = club.upgradeStand->GetComponentInChildren<UpgradeUI>(true);
    club.upgradeStand->SetActive(true);
    shop->gameObject().SetActive(true);
    frames(30, "shop");
    shop->ShowUI(1);
    frames(30, "shop's second tab");
  }
  Options options = test::BotOptions(6.0, 3);
  options.windowWidth = static_cast<int>(screen.x);
  options.windowHeight = static_cast<int>(screen.y);
  int frame = 0;
  HeadlessRun(test::BeachClub(), options).Run(nullptr, [&] {
    Engine& engine = Engine::Current();
    engine.input().screenSize = screen;
    if (++frame % 10 == 0) looker.Look(engine, "a game");
    return false;
  });
  return shown;
}

// Whether the current language's catalogue writes `text` as English does: the text itself, or a
// text with values ("{0}") that reads as its translation filled in.
bool TheSameInBoth(const std::string& text) {
  if (const std::string* translation = Language::Find(text)) return *translation == text;
  for (const std::string& english : Language::SameAsEnglish()) {
    const size_t hole = english.find("{0}");
    if (hole == std::string::npos) continue;
    const std::string before = english.substr(0, hole), after = english.substr(hole + 3);
    if (text.size() > before.size() + after.size() && text.starts_with(before) && text.ends_with(after)) return true;
  }
  return false;
}

class Languages : public ::testing::TestWithParam<Vector2> {};

TEST_P(Languages, EveryTextTheClubShowsIsTranslatedAndFits) {
  const Vector2 screen = GetParam();
  const Shown english = ClubShows(screen);
  ASSERT_GT(english.texts.size(), 30u);
  for (const auto& [text, where] : english.tooBig) ADD_FAILURE() << "en: \"" << text << "\" is too big: " << where;
  for (const char* code : {"de", "es"}) {
    ScopedLanguage language(code);
    ASSERT_EQ(Language::Current(), code);
    const Shown shown = ClubShows(screen);
    for (const std::string& missing : Language::Missing()) ADD_FAILURE() << code << " lacks \"" << missing << "\"";
    // A text shown the same in English and here went past the catalogue, unless its translation
    // is the English text itself (or it was filled in from such a translation: "Level {0}").
    for (const std::string& text : shown.texts) {
      if (english.texts.count(text) && !TheSameInBoth(text))
        ADD_FAILURE() << code << " shows the English \"" << text << "\"";
    }
    for (const auto& [text, where] : shown.tooBig)
      ADD_FAILURE() << code << ": \"" << text << "\" is too big: " << where;
  }
}

INSTANTIATE_TEST_SUITE_P(PortraitAndLandscape, Languages,
                         ::testing::Values(Vector2{540.f, 960.f}, Vector2{960.f, 540.f}), [](const auto& info) {
                           return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                  std::to_string(static_cast<int>(info.param.y));
                         });

}  // namespace
}  // namespace lido
