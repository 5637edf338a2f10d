/*
 * Checks the menu and feedback components in two settings. The TapToPlay tests build the whole
 * club on an engine and send touches through its input; the others put a few objects in a
 * HeadlessWorld, whose Build callback creates and wires them before the test steps time.
 * Components that react to the game's events get a GameManager, driven through calls such as
 * StartGame, LevelFinish and Prepare, and the results are read from active flags, texts and fills.
 * Where player records or settings are involved, a ScopedDataFolder is declared ahead of the
 * world, so it is in place before anything loads.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/audio_listener.h"
#include "engine/platform/audio_source.h"
#include "engine/platform/haptics.h"
#include "engine/platform/prefs.h"
#include "engine/platform/scoped_data_folder.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/engine_names.h"
#include "game/core/game_manager.h"
#include "game/core/player.h"
#include "game/level/club_scene.h"
#include "game/presentation/animate_to_corner.h"
#include "game/presentation/disable_on_level_end.h"
#include "game/presentation/disable_on_prepare_level.h"
#include "game/presentation/level_win_page.h"
#include "game/presentation/rising_scores_pool.h"
#include "game/presentation/rising_text.h"
#include "game/presentation/score_counter.h"
#include "game/presentation/sound_and_vibration_memory.h"
#include "game/presentation/sound_button.h"
#include "game/presentation/sound_manager.h"
#include "game/presentation/tap_to_play.h"
#include "game/presentation/update_progress_bar.h"
#include "tests/support/beach_club.h"
#include "tests/support/club_kit.h"
#include "tests/support/headless_world.h"

namespace lido {
namespace {

using test::HeadlessWorld;

// A full-screen overlay canvas with an element of the given size at the centre.
GameObject& Element(GameObject& parent, const std::string& name, Vector2 size) {
  GameObject& object = GameObject::Create(name, &parent);
  auto& rect = object.AddComponent<RectTransform>();
  rect.sizeDelta = size;
  return object;
}

// The anchors span the parent from corner to corner and sizeDelta adds nothing to that, so the
// canvas takes the full screen size.
GameObject& OverlayCanvas() {
  GameObject& canvas = GameObject::Create("canvas");
  auto& rect = canvas.AddComponent<RectTransform>();
  rect.anchorMin = {0.f, 0.f};
  rect.anchorMax = {1.f, 1.f};
  rect.sizeDelta = {0.f, 0.f};
  canvas.AddComponent<Canvas>();
  return canvas;
}

TEST(TapToPlay, StartsOnlyWhenTheTouchLandsOnTheSurfaceItself) {
  ScopedDataFolder data;
  LogCapture log;
  Engine engine;
  const ClubScene club = BuildClubScene(engine, test::BeachClub());
  for (int frame = 0; frame < 10; ++frame) engine.Frame(1.f / 60.f);
  ASSERT_TRUE(club.gameManager->gameOver());
  ASSERT_TRUE(club.pages.tapToPlay->activeInHierarchy());
  // Touches the centre of the element, with one frame while the pointer is down and one after it
  // is lifted. What lies on top at that point gets the touch, so the same helper serves the button
  // and the surface.
  const auto press = [&](const GameObject& element) {
    const RectTransform& rect = *element.GetComponent<RectTransform>();
    engine.input().PointerDown(rect.LocalToScreen(rect.rect().center()));
    engine.Frame(1.f / 60.f);
    engine.input().PointerUp();
    engine.Frame(1.f / 60.f);
  };

  // A button drawn over the surface's top-right corner takes the touch.
  GameObject& button = Element(*club.pages.mainMenuCanvas, "button", {200.f, 200.f});
  button.GetComponent<RectTransform>()->anchoredPosition = {400.f, 800.f};
  button.AddComponent<Image>();
  press(button);
  EXPECT_TRUE(club.gameManager->gameOver());
  EXPECT_TRUE(club.pages.tapToPlay->activeInHierarchy());

  press(*club.pages.tapToPlay);
  EXPECT_FALSE(club.gameManager->gameOver());
  EXPECT_FALSE(club.pages.tapToPlay->activeInHierarchy());
  EXPECT_EQ(log.ErrorCount(), 1);  // only the missing save
}

// A quick tap, pressed and released between two frames, starts the game like a longer one; a
// tap on the button over the surface still does not.
TEST(TapToPlay, ATapPressedAndReleasedInOneFrameStartsTheGame) {
  for (const bool onSurface : {true, false}) {
    ScopedDataFolder data;
    LogCapture log;
    Engine engine;
    const ClubScene club = BuildClubScene(engine, test::BeachClub());
    for (int frame = 0; frame < 10; ++frame) engine.Frame(1.f / 60.f);
    GameObject& button = Element(*club.pages.mainMenuCanvas, "button", {200.f, 200.f});
    button.GetComponent<RectTransform>()->anchoredPosition = {400.f, 800.f};
    button.AddComponent<Image>();
    const GameObject& target = onSurface ? *club.pages.tapToPlay : button;
    const RectTransform& rect = *target.GetComponent<RectTransform>();
    engine.input().PointerDown(rect.LocalToScreen(rect.rect().center()));
    // Lifted before a frame has run, so no frame sees the pointer held down; the press has to be
    // remembered until the next one.
    engine.input().PointerUp();
    engine.Frame(1.f / 60.f);
    engine.Frame(1.f / 60.f);
    // Both values are true before the tap: on the button they must stay true, on the surface both
    // must turn false.
    EXPECT_EQ(club.gameManager->gameOver(), !onSurface) << (onSurface ? "on the surface" : "on the button");
    EXPECT_EQ(club.pages.tapToPlay->activeInHierarchy(), !onSurface);
  }
}

struct VolumeCase {
  float volume;
  bool onIcon;
  bool offIcon;
};

TEST(SoundButton, IconsFollowTheVolumeAndBothHideAtExactlyHalf) {
  const VolumeCase cases[] = {{1.f, true, false}, {0.f, false, true}, {0.5f, false, false}};
  for (const auto& c : cases) {
    HeadlessWorld world;
    // Set before the button exists, so that it takes its icons from this volume when it starts.
    AudioListener::SetVolume(c.volume);
    GameObject *on = nullptr, *off = nullptr;
    SoundButton* button = nullptr;
    world.Build([&] {
      GameObject& b = world.Object("sound");
      on = &world.Object("on", &b);
      off = &world.Object("off", &b);
      button = &b.AddComponent<SoundButton>();
      button->activeObject = on;
      button->disableObject = off;
    });
    EXPECT_EQ(on->activeSelf(), c.onIcon) << c.volume;
    EXPECT_EQ(off->activeSelf(), c.offIcon) << c.volume;
    // Each icon is flipped by itself, not set from the volume: at 0.5 both are hidden, and one
    // toggle shows both.
    button->ToggleButton();
    EXPECT_EQ(on->activeSelf(), !c.onIcon);
    EXPECT_EQ(off->activeSelf(), !c.offIcon);
  }
}

// What the page shows for a level. fullImages is how many fills from the left are full, effectOn
// the index of the one effect that is on. In the cases both equal fillIndex, so the fill at
// fillIndex itself is still empty.
struct LevelWinCase {
  int level;
  int fillIndex;
  int fullImages;
  int effectOn;
  std::string current;
  std::string next;
};

TEST(LevelWinPage, FillsTheGroupOfFourAndShowsTheStages) {
  // Levels go in groups of four: the expected fillIndex is (level - 1) % 4 and the current
  // sprite's index is (level - 1) / 4. Level 6 gives 5 % 4 = 1 and 5 / 4 = 1, so "s1" with "s2"
  // next; level 16 gives 3 and 3, and the next sprite wraps round to "s0".
  const LevelWinCase cases[] = {
      {1, 0, 0, 0, "s0", "s1"},   // SetImages(1)
      {4, 3, 3, 3, "s0", "s1"},   // SetImages(1)
      {5, 0, 0, 0, "s1", "s2"},   // SetImages(2)
      {6, 1, 1, 1, "s1", "s2"},   // SetImages(2)
      {16, 3, 3, 3, "s3", "s0"},  // SetImages(0): next the first stage, current the last
  };
  for (const auto& c : cases) {
    HeadlessWorld world;
    LevelWinPage* page = nullptr;
    std::vector<Image*> fills;
    std::vector<GameObject*> effects;
    Image *current = nullptr, *next = nullptr;
    Text* label = nullptr;
    world.Build([&] {
      GameObject& playerObject = world.Object("player");
      auto& player = playerObject.AddComponent<Player>();
      player.level = c.level;
      GameObject& pageObject = world.Object("level win");
      // Kept off while its fields are wired, since the page fills itself in when it is switched
      // on; the checks follow SetActive with no step between.
      pageObject.SetActive(false);
      page = &pageObject.AddComponent<LevelWinPage>();
      page->player = &player;
      page->levelImages = {"s0", "s1", "s2", "s3"};
      current = &world.Object("current", &pageObject).AddComponent<Image>();
      next = &world.Object("next", &pageObject).AddComponent<Image>();
      label = &world.Object("label", &pageObject).AddComponent<Text>();
      page->currentLevelImage = current;
      page->nextLevelImage = next;
      page->levelText = label;
      for (int i = 0; i < 4; ++i) {
        fills.push_back(&world.Object("fill", &pageObject).AddComponent<Image>());
        page->fillImages.push_back(fills.back());
        effects.push_back(&world.Object("effect", &pageObject));
        page->particles.push_back(effects.back());
      }
    });
    page->gameObject().SetActive(true);
    EXPECT_EQ(page->fillIndex(), c.fillIndex) << "level " << c.level;
    for (int i = 0; i < 4; ++i) {
      EXPECT_FLOAT_EQ(fills[static_cast<size_t>(i)]->fillAmount, i < c.fullImages ? 1.f : 0.f)
          << "level " << c.level << " fill " << i;
      EXPECT_EQ(effects[static_cast<size_t>(i)]->activeSelf(), i == c.effectOn) << "level " << c.level;
    }
    EXPECT_EQ(current->sprite, c.current) << "level " << c.level;
    EXPECT_EQ(next->sprite, c.next) << "level " << c.level;
    EXPECT_EQ(label->text, "On to level " + std::to_string(c.level));
  }
}

// A rising text template: a label with its floating behaviour.
GameObject* RisingTextTemplate(GameObject* parent) {
  GameObject& object = GameObject::Create("rising", parent);
  object.AddComponent<Text>();
  auto& text = object.AddComponent<RisingText>();
  // The times are short, but the pool test steps no time after scoring, so these labels are still
  // showing when it counts them.
  text.riseDuration = 0.1f;
  text.duration = 0.1f;
  return &object;
}

TEST(RisingScoresPool, EveryEleventhScoreAlsoShowsAPraiseWordAndNegativesShowNoScore) {
  HeadlessWorld world;
  RisingScoresPool* pool = nullptr;
  world.Build([&] {
    pool = &world.Object("pool").AddComponent<RisingScoresPool>();
    // The pool is given functions that make a text under a parent, not ready objects. It fills
    // itself from them, and the world is stepped before its size is read.
    pool->risingScore = RisingTextTemplate;
    pool->wordsScore = [](GameObject* parent) {
      GameObject* object = RisingTextTemplate(parent);
      object->name = "word";
      object->GetComponent<RisingText>()->words = true;
      return object;
    };
  });
  world.Step();
  ASSERT_EQ(pool->scorePoolSize(), 100u);
  // Idle texts of the pool are inactive children, so the name alone is not enough to count the
  // ones showing.
  auto activeNamed = [&](const std::string& name) {
    int n = 0;
    for (Transform* child : pool->transform().children()) {
      if (child->gameObject().activeSelf() && child->gameObject().name == name) ++n;
    }
    return n;
  };
  for (int i = 0; i < 10; ++i) pool->Score(5);
  EXPECT_EQ(activeNamed("rising"), 10);
  EXPECT_EQ(activeNamed("word"), 0);
  // The eleventh call moves the counter to 11 and brings the praise word, but as a negative amount
  // it adds no number.
  pool->Score(-1);
  EXPECT_EQ(activeNamed("rising"), 10);
  EXPECT_EQ(activeNamed("word"), 1);
  EXPECT_EQ(pool->helpCounter(), 11);
}

TEST(AnimateToCorner, APieceThatNeverReachesTheMeterStillCreditsOneAfterTwoHundredFrames) {
  ScopedDataFolder data;  // the player record loads from an empty folder
  HeadlessWorld world;
  world.engine().input().screenSize = {1080.f, 1920.f};
  GameManager* game = nullptr;
  GameObject* piece = nullptr;
  Player* player = nullptr;
  world.Build([&] {
    GameObject& canvas = OverlayCanvas();
    GameObject& meter = Element(canvas, "meter", {50.f, 50.f});
    meter.GetComponent<RectTransform>()->anchoredPosition = {400.f, 800.f};
    piece = &Element(canvas, "piece", {10.f, 10.f});
    // Off until game time is frozen, so that its flight does not begin during the first step while
    // that time still runs.
    piece->SetActive(false);
    piece->AddComponent<AnimateToCorner>().meter = meter.GetComponent<RectTransform>();
    player = &world.Object("player").AddComponent<Player>();
    game = &test::ClubKit::MakeGameManager(*player);
  });
  world.Step();
  const int before = player->money;
  world.engine().time().timeScale = 0.f;  // game time stands still: the lerp never moves it
  piece->SetActive(true);
  // Real time still runs: 0.5 s, 25 frames, 0.5 s, then 200 frames of flight.
  world.Step(30 + 25 + 30 + 190);
  EXPECT_TRUE(piece->activeSelf());
  world.Step(15);
  EXPECT_FALSE(piece->activeSelf());
  EXPECT_EQ(player->money, before + 1);
}

TEST(ScoreCounter, BonusesGrowTheMultiplierAndPreparingResetsBoth) {
  ScopedDataFolder data;  // the player record loads from an empty folder
  HeadlessWorld world;
  ScoreCounter* counter = nullptr;
  Text *label = nullptr, *bonus = nullptr;
  GameManager* game = nullptr;
  world.Build([&] {
    GameObject& object = world.Object("score");
    counter = &object.AddComponent<ScoreCounter>();
    label = &world.Object("label", &object).AddComponent<Text>();
    counter->scoreText = label;
    GameObject& extra = world.Object("extra", &object);
    bonus = &extra.AddComponent<Text>();
    counter->extraScore.push_back(&extra);
    game = &test::ClubKit::MakeGameManager(world.Object("player").AddComponent<Player>());
  });
  world.Step();
  game->StartGame();
  // The multiplier starts at 1 and grows with each bonus: 10 x 1 = 10, then 10 x 2 = 20, which
  // makes 30 in all.
  counter->ExtraScore(10, true);
  EXPECT_EQ(bonus->text, "+10");
  counter->ExtraScore(10, false);
  EXPECT_EQ(bonus->text, "+20");
  EXPECT_EQ(counter->score, 30);
  EXPECT_EQ(label->text, "30");
  game->Prepare();
  EXPECT_EQ(counter->score, 0);
  EXPECT_FALSE(bonus->gameObject().activeSelf());
  // Worth 10 again, not 30, because the multiplier went back to 1 together with the score.
  counter->ExtraScore(10, true);
  EXPECT_EQ(counter->score, 10);
}

TEST(UpdateProgressBar, WithoutAGoalTheBarStaysEmptyAndSearchesTwiceASecond) {
  ScopedDataFolder data;  // the player record loads from an empty folder
  HeadlessWorld world;
  Image* bar = nullptr;
  GameManager* game = nullptr;
  GameObject* runner = nullptr;
  world.Build([&] {
    runner = &world.Object("runner");
    auto& progress = runner->AddComponent<UpdateProgressBar>();
    bar = &world.Object("bar").AddComponent<Image>();
    progress.progressFillbar = bar;
    game = &test::ClubKit::MakeGameManager(world.Object("player").AddComponent<Player>());
  });
  world.Step();
  game->StartGame();
  world.Step(20);
  EXPECT_FLOAT_EQ(bar->fillAmount, 0.f);
  GameObject& goal = world.Object("goal");
  // The goal appears only after the game has begun, so a single search at the start would miss it.
  goal.tag = "Meta";
  goal.transform().localPosition = {0.f, 0.f, 100.f};
  runner->transform().localPosition = {0.f, 0.f, 25.f};
  // 35 frames are about 0.58 s, longer than the half second between two searches, so one falls
  // inside wherever the count stood. The runner is then 25 of 100 units along, hence 0.25.
  world.Step(35);  // the next search finds it
  EXPECT_NEAR(bar->fillAmount, 0.25f, 1e-5f);
}

TEST(SelfDisablingObjects, SwitchOffOnTheirEventAndStayOff) {
  ScopedDataFolder data;  // the player record loads from an empty folder
  HeadlessWorld world;
  GameObject *endOnly = nullptr, *prepareOnly = nullptr;
  GameManager* game = nullptr;
  world.Build([&] {
    endOnly = &world.Object("end");
    endOnly->AddComponent<DisableOnLevelEnd>();
    prepareOnly = &world.Object("prepare");
    prepareOnly->AddComponent<DisableOnPrepareLevel>();
    game = &test::ClubKit::MakeGameManager(world.Object("player").AddComponent<Player>());
  });
  world.Step();  // the main menu raises OnPrepareLevel
  EXPECT_FALSE(prepareOnly->activeSelf());
  EXPECT_TRUE(endOnly->activeSelf());
  game->StartGame();
  game->LevelFinish(true);
  EXPECT_FALSE(endOnly->activeSelf());
  // Both are switched on by hand and then only the prepare event follows: the object that reacts
  // to the level's end must ignore it, and the other must answer a second time after having been
  // switched off once.
  endOnly->SetActive(true);
  prepareOnly->SetActive(true);
  game->Prepare();
  EXPECT_FALSE(prepareOnly->activeSelf());
  EXPECT_TRUE(endOnly->activeSelf());
}

TEST(SoundManager, WobblesAreRateLimitedAndShotsPlayInTurn) {
  HeadlessWorld world;
  HapticsRecorder haptics;
  SoundManager* sounds = nullptr;
  std::vector<AudioSource*> shots;
  AudioSource* wobble = nullptr;
  world.Build([&] {
    GameObject& object = world.Object("sounds");
    sounds = &object.AddComponent<SoundManager>();
    for (int i = 0; i < 2; ++i) {
      shots.push_back(&world.Object("shot", &object).AddComponent<AudioSource>());
      sounds->shotSounds.push_back(shots.back());
    }
    wobble = &world.Object("wobble", &object).AddComponent<AudioSource>();
    sounds->wobbleSounds.push_back(wobble);
  });
  // Puts the first wobble well after the start, so that the rate limit does not hold it back.
  world.StepSeconds(1.f);
  sounds->PlayWobbleSound();
  world.StepSeconds(0.05f);
  // This comes 0.05 s after the first and is dropped whole, with neither sound nor haptic.
  sounds->PlayWobbleSound();
  EXPECT_EQ(wobble->playCount(), 1);
  EXPECT_EQ(haptics.Count(HapticType::SoftImpact), 1);
  world.StepSeconds(0.0667f);
  // Now 0.05 + 0.0667 = about 0.117 s have passed since the wobble that played, which is long
  // enough.
  sounds->PlayWobbleSound();
  EXPECT_EQ(wobble->playCount(), 2);

  // Three shots over two sources go 0, 1, 0, so the first source plays twice. Shots are not rate
  // limited: three in the same instant give three haptics.
  for (int i = 0; i < 3; ++i) sounds->ShootSound();
  EXPECT_EQ(shots[0]->playCount(), 2);
  EXPECT_EQ(shots[1]->playCount(), 1);
  EXPECT_EQ(haptics.Count(HapticType::RigidImpact), 3);
}

TEST(SoundAndVibrationMemory, AMutedGameStaysMutedAfterARestart) {
  // Outlives both worlds below, so what the first one saves is there for the second to load; a
  // folder for each world would lose it.
  ScopedDataFolder data;
  {
    HeadlessWorld world;
    GameManager* game = nullptr;
    world.Build([&] {
      game = &test::ClubKit::MakeGameManager(world.Object("player").AddComponent<Player>());
      world.Object("memory").AddComponent<SoundAndVibrationMemory>();
    });
    world.Step();
    game->ChangeSound();
    game->OnNoVibration();
    world.Step();
  }
  {
    HeadlessWorld world;  // a new game starts loud and vibrating until the memory speaks
    GameManager* game = nullptr;
    world.Build([&] {
      game = &test::ClubKit::MakeGameManager(world.Object("player").AddComponent<Player>());
      world.Object("memory").AddComponent<SoundAndVibrationMemory>();
    });
    world.Step();
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.f);
    EXPECT_FALSE(Haptics::hapticsActive());
    // The call is a toggle, so the game manager must have taken over the stored state too: had it
    // still held vibration to be on, this press would have switched it off.
    game->OnNoVibration();  // one press switches it back on
    EXPECT_TRUE(Haptics::hapticsActive());
  }
}

}  // namespace
}  // namespace lido
