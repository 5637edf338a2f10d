// The settings page on the real club: each choice is applied to the running game and
// remembered across a restart, keys can be rebound, reduced motion keeps the camera and the
// drum still, and the main menu's prompt names what the player last played with.
#include <gtest/gtest.h>

#include "engine/camera/virtual_camera.h"
#include "engine/core/engine.h"
#include "engine/core/skinned_mesh_renderer.h"
#include "engine/core/log.h"
#include "engine/platform/audio_listener.h"
#include "engine/platform/input_mapper.h"
#include "engine/platform/prefs.h"
#include "engine/platform/scoped_data_folder.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/engine_names.h"
#include "game/club/washing_machine.h"
#include "game/core/language.h"
#include "game/core/game_manager.h"
#include "game/level/club_scene.h"
#include "game/presentation/settings_panel.h"
#include "game/presentation/sound_button.h"
#include "game/presentation/tap_to_play.h"
#include "game/presentation/ui_motion.h"
#include "tests/support/beach_club.h"
#include "tests/support/headless_options.h"
#include "tools/lido/headless_run.h"

namespace lido {
namespace {

using Row = SettingsPanel::Row;

constexpr int kGuidePriority = 20;

class SettingsPage : public ::testing::Test {
 protected:
  void Frames(Engine& engine, int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.f / 60.f);
  }
  // A tap on the row's button, through its click as a finger's would raise it.
  static void Tap(const ClubScene& club, Row row) {
    club.pages.settingsPanel->buttons[static_cast<size_t>(row)]->onClick.Invoke();
  }
  static std::string Shown(const Ref<Text>& text) { return text ? text->text : "(none)"; }

  ScopedDataFolder folder;
  LogCapture log;
};

TEST_F(SettingsPage, EveryChoiceIsAppliedAndRememberedAcrossARestart) {
  {
    Engine engine;
    ClubScene club = BuildClubScene(engine, test::BeachClub());
    Frames(engine, 5);
    SettingsPanel& page = *club.pages.settingsPanel;
    EXPECT_EQ(page.options(), PlayerOptions{}) << "a new player starts with the defaults";
    page.Open();
    Tap(club, Row::TextSize);
    Tap(club, Row::TextSize);
    Tap(club, Row::Motion);
    Tap(club, Row::Effects);
    Tap(club, Row::Music);
    Tap(club, Row::Music);
    // Up onto Q; then Left onto D, which Right had: Right takes A, Left's old key.
    Tap(club, Row::KeyUp);
    EXPECT_EQ(Shown(page.footer), "Press a key for Up");
    engine.input().PressKey(KeyCode::Escape);  // not a steering key: still waiting
    Frames(engine, 1);
    EXPECT_EQ(page.rebinding(), 0);
    engine.input().PressKey(KeyCode::Q);
    Frames(engine, 1);
    Tap(club, Row::KeyLeft);
    engine.input().PressKey(KeyCode::D);
    Frames(engine, 1);
    // The sound switch of the fanned-out settings, as today.
    club.pages.soundButton->GetComponent<Button>()->onClick.Invoke();
    Frames(engine, 2);

    EXPECT_FLOAT_EQ(engine.textScale, 1.5f);
    EXPECT_TRUE(engine.reducedMotion);
    EXPECT_FLOAT_EQ(engine.effectsVolume, 0.75f);
    EXPECT_FLOAT_EQ(engine.musicVolume, 0.5f);
    const std::array<KeyCode, 4> keys{KeyCode::Q, KeyCode::S, KeyCode::D, KeyCode::A};
    EXPECT_EQ(engine.input().steerKeys, keys);
    EXPECT_EQ(Shown(page.keyValues[2]), "D");
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.f);
  }
  Engine engine;  // the next start of the game, on the same data folder
  ClubScene club = BuildClubScene(engine, test::BeachClub());
  Frames(engine, 5);
  const SettingsPanel& page = *club.pages.settingsPanel;
  EXPECT_FLOAT_EQ(engine.textScale, 1.5f);
  EXPECT_TRUE(engine.reducedMotion);
  EXPECT_FLOAT_EQ(engine.effectsVolume, 0.75f);
  EXPECT_FLOAT_EQ(engine.musicVolume, 0.5f);
  EXPECT_EQ(engine.input().steerKeys[0], KeyCode::Q);
  EXPECT_EQ(engine.input().steerKeys[3], KeyCode::A);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.f) << "the sound switch is remembered as before";
  EXPECT_EQ(Shown(page.textSizeValue), "150 %");
  EXPECT_EQ(Shown(page.motionValue), "On");
  EXPECT_EQ(Shown(page.effectsValue), "75 %");
  EXPECT_EQ(Shown(page.musicValue), "50 %");
}

TEST_F(SettingsPage, ValuesTheGameDoesNotOfferFallBackToTheDefaults) {
  // A hand-edited prefs file.
  Prefs::SetInt("textSize", 400);
  Prefs::SetInt("effectsVolume", -3);
  Prefs::SetInt("keyUp", static_cast<int>(KeyCode::F12));
  Prefs::SetInt("musicVolume", 25);
  const PlayerOptions o = PlayerOptions::Load();
  EXPECT_EQ(o.textSize, 100);
  EXPECT_EQ(o.effectsVolume, 100);
  EXPECT_EQ(o.steerKeys[0], KeyCode::W);
  EXPECT_EQ(o.musicVolume, 25);
}

TEST_F(SettingsPage, TheChoicesStepRound) {
  EXPECT_EQ(PlayerOptions::NextTextSize(100), 125);
  EXPECT_EQ(PlayerOptions::NextTextSize(150), 100);
  EXPECT_EQ(PlayerOptions::NextVolume(100), 75);
  EXPECT_EQ(PlayerOptions::NextVolume(0), 100);
}

TEST_F(SettingsPage, TheReboundKeysSteerAndTheArrowsStill) {
  Engine engine;
  engine.input().steerKeys = {KeyCode::I, KeyCode::K, KeyCode::J, KeyCode::L};
  InputMapper mapper(engine.input());
  engine.input().PressKey(KeyCode::L);
  EXPECT_GT(mapper.KeyboardSteering().x, 0.f);
  engine.input().ReleaseKey(KeyCode::L);
  engine.input().PressKey(KeyCode::D);  // the old key no longer steers
  EXPECT_EQ(mapper.KeyboardSteering().x, 0.f);
  engine.input().PressKey(KeyCode::UpArrow);
  EXPECT_GT(mapper.KeyboardSteering().y, 0.f);
}

// The tutorial's camera swings to each new tag and the drum shakes while it washes, unless the
// player asked for a still screen; the tutorial plays the same either way.
TEST_F(SettingsPage, ReducedMotionKeepsTheCameraAndTheDrumStill) {
  auto play = [](bool reduced, bool& swung, bool& shook) {
    ScopedDataFolder data;
    Prefs::SetInt("reducedMotion", reduced ? 1 : 0);
    swung = shook = false;
    const Options options = test::BotOptions(7.0, 3);
    int frame = 0;
    const RunStats stats = HeadlessRun(test::BeachClub(), options).Run(nullptr, [&] {
      Engine& engine = Engine::Current();
      if (++frame < 10) return false;  // the tutorial switches the guide's camera off as it starts
      // The guide's camera outranks the one behind the character, and is on only while it looks away.
      for (const VirtualCamera* camera : engine.FindObjectsOfType<VirtualCamera>()) {
        if (camera->Priority >= kGuidePriority) swung = true;
      }
      for (const WashingMachine* machine : engine.FindObjectsOfType<WashingMachine>()) {
        if (machine->blendShapes && machine->blendShapes->GetBlendShapeWeight(0) > 1.f) shook = true;
      }
      return false;
    });
    return stats.tutorialFinishedAt;
  };
  bool swung = false, shook = false;
  const auto lively = play(false, swung, shook);
  EXPECT_TRUE(swung);
  EXPECT_TRUE(shook);
  const auto still = play(true, swung, shook);
  EXPECT_FALSE(swung);
  EXPECT_FALSE(shook);
  ASSERT_TRUE(lively && still);
  EXPECT_NEAR(*still, *lively, 1.0) << "the tutorial keeps its timing";
}

// The language row steps from the system's language through each one and back; the choice is
// the one the next start reads, and the page says so.
TEST_F(SettingsPage, TheLanguageRowChoosesTheLanguageOfTheNextStart) {
  Engine engine;
  ClubScene club = BuildClubScene(engine, test::BeachClub());
  Frames(engine, 3);
  SettingsPanel& page = *club.pages.settingsPanel;
  page.Open();
  EXPECT_EQ(Shown(page.languageValue), "System");
  Tap(club, Row::Language);
  EXPECT_EQ(Prefs::GetInt(Language::kPrefsKey), 1);
  EXPECT_EQ(Shown(page.languageValue), Language::Choices()[0].name);
  EXPECT_EQ(Shown(page.footer), "The language changes at the next start");
  for (size_t i = 0; i < Language::Choices().size(); ++i) Tap(club, Row::Language);
  EXPECT_EQ(Prefs::GetInt(Language::kPrefsKey), 0);
  EXPECT_EQ(Shown(page.languageValue), "System");
}

// The interface's pops, pulses and shines all ask one switch, which follows the setting.
TEST_F(SettingsPage, ReducedMotionStillsTheInterfacesMotions) {
  Engine engine;
  ClubScene club = BuildClubScene(engine, test::BeachClub());
  Frames(engine, 3);
  EXPECT_TRUE(UiMotion::Allowed());
  club.pages.settingsPanel->Press(Row::Motion);
  EXPECT_FALSE(UiMotion::Allowed());
  club.pages.settingsPanel->Press(Row::Motion);
  EXPECT_TRUE(UiMotion::Allowed());
}

TEST_F(SettingsPage, ThePromptNamesWhatThePlayerLastPlayedWith) {
  EXPECT_EQ(TapToPlay::PromptFor(InputDevice::Pointer, "A"), "Tap to play");
  EXPECT_EQ(TapToPlay::PromptFor(InputDevice::Gamepad, "Cross"), "Press Cross to play");
  Engine engine;
  ClubScene club = BuildClubScene(engine, test::BeachClub());
  InputMapper mapper(engine.input());
  const Text* prompt = club.pages.tapToPlay->GetComponent<TapToPlay>()->prompt.get();
  ASSERT_NE(prompt, nullptr);
  Frames(engine, 3);
  EXPECT_EQ(prompt->text, "Tap to play");
  engine.input().lastDevice = InputDevice::Gamepad;  // as the window sets it for a pad's button
  engine.input().padConfirm = "B";
  Frames(engine, 1);
  EXPECT_EQ(prompt->text, "Press B to play");
  mapper.MouseDown({5.f, 5.f});  // the mouse takes over again (the corner misses the surface)
  EXPECT_EQ(engine.input().lastDevice, InputDevice::Pointer);
  mapper.MouseUp();
  Frames(engine, 1);
  EXPECT_EQ(prompt->text, "Tap to play");
}

}  // namespace
}  // namespace lido
