/*
 * Drives a GameManager through whole levels in a small scene and checks what the player would see,
 * hear and keep. Values go into SceneValues, Build makes the scene from them, and stepping the
 * world runs frames; the first frame brings up the main menu. StartGame must come before
 * LevelFinish, or the finish is ignored. Events are watched with counters that see what is raised
 * after Count is called, so where Count stands in a test decides what it measures. Saves end up in
 * a file on disk, and tests of the autosave wait for the background write before they look.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "engine/platform/atomic_file.h"
#include "engine/platform/audio_listener.h"
#include "game/engine_names.h"
#include "game/core/save_file.h"
#include "game/core/save_system.h"
#include "tests/support/game_flow_scene.h"

namespace lido {
namespace {

class GameManagerTest : public test::GameFlowTest {};
using test::SceneValues;
using PageState = GameManager::PageState;

TEST_F(GameManagerTest, CreationSetsFramePacingAndShowsTheSavedMoney) {
  PlayerData saved;
  saved.money = 120;
  // The save has to be on disk before Build, because the coins text is expected to read 120
  // without a frame having run.
  ASSERT_TRUE(SaveFile().Write(saved));
  SceneValues v;
  v.highscore = 7;
  auto& s = Build(v);

  EXPECT_EQ(s.world.engine().vSyncCount, 0);
  EXPECT_EQ(s.world.engine().targetFrameRate, 60);
  EXPECT_EQ(GameManager::Instance.get(), s.manager);
  EXPECT_TRUE(s.manager->gameOver());
  EXPECT_TRUE(s.loadingScreen->activeSelf());
  EXPECT_EQ(s.coinsText->text, "120");
  EXPECT_EQ(s.highscoreText->text, "7");
}

TEST_F(GameManagerTest, FirstFrameShowsTheMainMenu) {
  SceneValues v;
  v.level = 3;
  auto& s = Build(v);
  // Counting begins after Build, so the single event expected below is the one of the first frame.
  auto prepared = Count(GameManager::OnPrepareLevel);
  s.world.Step();

  EXPECT_EQ(s.levelText->text, "Level 3");
  EXPECT_TRUE(s.Shown("TapToPlay"));
  EXPECT_TRUE(s.Shown("MainMenu"));
  EXPECT_EQ(*prepared, 1);
  // An ASSERT, since the next line would read past the end of an empty list.
  ASSERT_EQ(analytics.events().size(), 1u);
  EXPECT_EQ(analytics.events()[0].kind, AnalyticsEvent::Kind::GameStarted);
}

// One page with what must be visible on it. The two optional members are compared with the value
// set beforehand when they hold nothing.
struct PageCase {
  PageState state;
  bool mainMenu, progress, levelWin, gameOverPage, tapToPlay;
  std::optional<bool> title;     // nullopt: left as it was
  std::optional<bool> gameOver;  // nullopt: left as it was
};

TEST_F(GameManagerTest, EveryPageChangeShowsItsPageAndHidesTheOthers) {
  const PageCase cases[] = {
      {PageState::MainMenu, true, false, false, false, true, true, true},
      {PageState::Play, false, true, false, false, false, std::nullopt, false},
      {PageState::LevelWin, false, false, true, false, false, false, std::nullopt},
      {PageState::GameOver, false, true, false, true, false, false, std::nullopt},
  };
  // The two values lie on either side of the skip button's limit: it is hidden at 1 and shown at
  // 2.
  for (int failCounter : {1, 2}) {
    SceneValues v;
    v.failCounter = failCounter;
    auto& s = Build(v);
    s.world.Step();
    for (const PageCase& c : cases) {
      // Entering each page from both starting values tells "left alone" from "set". Play has no
      // title value, so a title shown before must stay shown and a hidden one hidden; LevelWin
      // must hide it either way.
      for (bool before : {false, true}) {
        SCOPED_TRACE(testing::Message() << "page " << static_cast<int>(c.state) << ", failCounter " << failCounter
                                        << ", title and gameOver before " << before);
        s.Page("Title").SetActive(before);
        s.manager->SetGameOver(before);
        // These three start out wrong on purpose: the menu root hidden, the high score page shown
        // and the settings open. A page change that forgot one of them would fail below.
        s.Page("MenuUI").SetActive(false);
        s.Page("NewHighScore").SetActive(true);
        s.configBtn->OpenConfig();

        s.manager->SetPageState(c.state);

        EXPECT_TRUE(s.Shown("MenuUI"));
        EXPECT_EQ(s.Shown("MainMenu"), c.mainMenu);
        EXPECT_EQ(s.Shown("Progress"), c.progress);
        EXPECT_EQ(s.Shown("LevelWin"), c.levelWin);
        EXPECT_EQ(s.Shown("GameOver"), c.gameOverPage);
        EXPECT_EQ(s.Shown("TapToPlay"), c.tapToPlay);
        EXPECT_FALSE(s.Shown("NewHighScore"));
        EXPECT_FALSE(s.configBtn->isOpen());
        EXPECT_EQ(s.Shown("SkipLevel"), failCounter > 1);
        EXPECT_EQ(s.Shown("Title"), c.title.value_or(before));
        EXPECT_EQ(s.manager->gameOver(), c.gameOver.value_or(before));
      }
    }
  }
}

TEST_F(GameManagerTest, StartGameEntersPlay) {
  auto& s = Build();
  s.world.Step();
  // StartGame is the call that raises OnNextLevel.
  auto started = Count(GameManager::OnNextLevel);
  s.manager->StartGame();
  EXPECT_EQ(*started, 1);
  EXPECT_FALSE(s.manager->gameOver());
  EXPECT_TRUE(s.Shown("Progress"));
  EXPECT_FALSE(s.Shown("MainMenu"));
}

// Two inputs, then the state expected after finishing from level 4 with a fail counter of 2.
struct FinishCase {
  bool win;
  bool tutorialPlayed;
  int levelAfter;
  int failCounterAfter;
  const char* page;
  HapticType pulse;
};

TEST_F(GameManagerTest, LevelFinishIsAcceptedOncePerLevel) {
  // From level 4 a win goes to 5 only when the tutorial was already played, and either win sets
  // the fail counter to 0. A loss keeps the level and raises the counter from 2 to 3.
  const FinishCase cases[] = {
      {true, false, 4, 0, "LevelWin", HapticType::Success},  // the first win only marks the tutorial played
      {true, true, 5, 0, "LevelWin", HapticType::Success},
      {false, false, 4, 3, "GameOver", HapticType::Failure},
  };
  for (const FinishCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "win " << c.win << ", tutorialPlayed " << c.tutorialPlayed);
    SceneValues v;
    v.level = 4;
    v.failCounter = 2;
    auto& s = Build(v);
    s.world.Step();
    s.player->tutorialPlayed = c.tutorialPlayed;
    auto ended = Count(GameManager::OnLevelEnd);
    auto won = Count(GameManager::OnLevelWin);
    auto failed = Count(GameManager::OnLevelFail);

    s.manager->LevelFinish(c.win);  // still on the main menu: no level is being played
    EXPECT_EQ(*ended, 0);
    s.manager->StartGame();
    // Forgets earlier pulses, so that the one found at the end belongs to the accepted finish.
    haptics.Clear();
    // The first result counts. The same result again, and then the opposite one, must add no
    // event, level, failure or pulse.
    s.manager->LevelFinish(c.win);
    s.manager->LevelFinish(c.win);
    s.manager->LevelFinish(!c.win);

    EXPECT_EQ(*ended, 1);
    EXPECT_EQ(*won, c.win ? 1 : 0);
    EXPECT_EQ(*failed, c.win ? 0 : 1);
    EXPECT_EQ(s.player->level, c.levelAfter);
    // A win must leave the tutorial marked as played; after a loss this line demands nothing.
    EXPECT_TRUE(s.player->tutorialPlayed || !c.win);
    EXPECT_EQ(s.player->failCounter, c.failCounterAfter);
    // The manager's own counter starts at 0 here, while the one in the player's record started at
    // 2, so the two differ after a loss: 1 and 3.
    EXPECT_EQ(s.manager->levelFailCounter, c.win ? 0 : 1);
    EXPECT_TRUE(s.Shown(c.page));
    EXPECT_TRUE(s.manager->gameOver());
    ASSERT_EQ(haptics.played().size(), 1u);
    EXPECT_EQ(haptics.played()[0], c.pulse);
  }
}

TEST_F(GameManagerTest, NextLevelPreparesTwiceAndSetsStatsOnce) {
  auto& s = Build();
  s.world.Step();
  s.manager->StartGame();
  auto prepared = Count(GameManager::OnPrepareLevel);
  auto stats = Count(GameManager::OnSetLevelStats);
  // One call raises OnPrepareLevel twice, so its listeners must bear being run again for the same
  // level change.
  s.manager->NextLevel();
  EXPECT_EQ(*prepared, 2);
  EXPECT_EQ(*stats, 1);
  EXPECT_TRUE(s.Shown("MainMenu"));
  EXPECT_TRUE(s.manager->gameOver());
}

TEST_F(GameManagerTest, LevelFailedAndDebugLevelChangeTheRecord) {
  SceneValues v;
  v.failCounter = 1;
  v.level = 2;
  auto& s = Build(v);
  // No frame has run yet: both calls work on the record straight after Build. The failure takes
  // the counter from 1 to 2, then DEBUGlevel clears it and moves level 2 to 3.
  s.manager->LevelFailed();
  EXPECT_EQ(s.player->failCounter, 2);
  s.manager->DEBUGlevel();
  EXPECT_EQ(s.player->failCounter, 0);
  EXPECT_EQ(s.player->level, 3);
}

TEST_F(GameManagerTest, CoinsChangeMoneyAndTheLevelTotal) {
  SceneValues v;
  v.money = 50;
  auto& s = Build(v);
  s.world.Step();
  s.manager->StartGame();
  auto collected = Count(GameManager::OnCollectCoin);

  // A negative amount is a payment: 50 + 12 - 2 = 60. The level total takes both as well and
  // stands at 10.
  s.manager->OnCoinCollect(12);
  s.manager->OnCoinCollect(-2);
  EXPECT_EQ(s.player->money, 60);
  EXPECT_EQ(s.coinsText->text, "60");
  EXPECT_EQ(*collected, 2);
  EXPECT_EQ(haptics.Count(HapticType::RigidImpact), 2);  // payments buzz too

  // The level total is multiplied, but its coins are already in the purse, so just the extra is
  // added. Times 1 shows 10 and adds 0; times 3 shows 30 and adds 20, from 60 to 80.
  s.manager->LevelEndingCoins(1);
  EXPECT_EQ(s.levelEndingCoins->text, "10");
  EXPECT_EQ(s.player->money, 60);
  s.manager->LevelEndingCoins(3);
  EXPECT_EQ(s.levelEndingCoins->text, "30");
  EXPECT_EQ(s.player->money, 80);
  EXPECT_EQ(s.coinsText->text, "80");

  s.manager->StartGame();  // a new level counts from 0
  s.manager->LevelEndingCoins(3);
  EXPECT_EQ(s.levelEndingCoins->text, "0");
}

TEST_F(GameManagerTest, MoneyStopsAtTheLimitsInsteadOfWrappingAround) {
  SceneValues v;
  // Leaves room for 47 coins below the largest 32-bit value, so collecting 100 has to stop at the
  // limit.
  v.money = 2147483600;
  auto& s = Build(v);
  s.world.Step();
  s.manager->StartGame();
  s.manager->OnCoinCollect(100);
  EXPECT_EQ(s.player->money, 2147483647);
  // The multiplied level total is also far beyond 32 bits, so the text must stop at the same limit
  // as the money.
  s.manager->LevelEndingCoins(1000000000);
  EXPECT_EQ(s.player->money, 2147483647);
  EXPECT_EQ(s.levelEndingCoins->text, "2,147,483,647");
}

TEST_F(GameManagerTest, ChangeSoundTogglesTheVolumeAtOneHalf) {
  // Exactly one half counts as on and goes to 0; anything lower goes to full volume.
  const struct { float before, after; } cases[] = {{0.5f, 0.f}, {0.4f, 1.f}, {0.f, 1.f}, {1.f, 0.f}};
  auto& s = Build();
  for (const auto& c : cases) {
    AudioListener::SetVolume(c.before);
    s.manager->ChangeSound();
    EXPECT_EQ(AudioListener::volume(), c.after) << "from " << c.before;
  }
}

TEST_F(GameManagerTest, OnNoVibrationTogglesHaptics) {
  auto& s = Build();
  // Switching off must be silent, while switching on again answers with one Success pulse.
  s.manager->OnNoVibration();
  EXPECT_FALSE(Haptics::hapticsActive());
  EXPECT_TRUE(haptics.played().empty());
  s.manager->OnNoVibration();
  EXPECT_TRUE(Haptics::hapticsActive());
  EXPECT_EQ(haptics.Count(HapticType::Success), 1);
}

TEST_F(GameManagerTest, AutosaveFiresOnTheFirstFramePastSixtySeconds) {
  SceneValues v;
  v.money = 75;
  auto& s = Build(v);
  const SaveFile save;
  const float dt = 0.25f;  // exact in binary: 240 frames make exactly 60 s
  // The second round shows that the timer restarts from zero. The save comes at 60.25 s; if the
  // extra 0.25 s were carried over, the next one would already come at the 240th frame.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    s.world.Step(240, dt);
    // Without this wait a save still being written could be missed, and the check for no file
    // would pass wrongly.
    SaveSystem::WaitForBackgroundSave();
    EXPECT_FALSE(save.Exists()) << "saved at exactly 60 s";
    s.world.Step(1, dt);
    SaveSystem::WaitForBackgroundSave();
    ASSERT_TRUE(save.Exists());
    EXPECT_EQ(save.Read().data->money, 75);
    // The next round must again start without a file.
    std::filesystem::remove(save.path());
  }
}

// The autosave is written in the background: a failure reaches the player (and the log) on a
// later frame, and the next good autosave clears it.
TEST_F(GameManagerTest, AFailedAutosaveIsToldOnALaterFrame) {
  auto& s = Build();
  const SaveFile save;
  const float dt = 0.25f;
  // A folder in the temporary file's place cannot be opened as a file, even by an administrator.
  const std::filesystem::path blocker = AtomicFile::TemporaryPathFor(save.path());
  std::filesystem::create_directory(blocker);
  // 241 frames make 60.25 s, which starts the autosave that is going to fail.
  s.world.Step(241, dt);
  SaveSystem::WaitForBackgroundSave();
  // The outcome is picked up during a frame, so one more is needed after the write has ended.
  s.world.Step(1, dt);
  EXPECT_TRUE(s.player->lastSaveFailed());
  EXPECT_EQ(s.world.log().Count("Save failed: "), 1);
  EXPECT_FALSE(save.Exists());

  std::filesystem::remove(blocker);
  // The frame before already counted 0.25 s of the new period, so 240 more reach 60.25 s and start
  // the next autosave.
  s.world.Step(240, dt);
  SaveSystem::WaitForBackgroundSave();
  s.world.Step(1, dt);
  EXPECT_FALSE(s.player->lastSaveFailed());
  EXPECT_TRUE(save.Exists());
  // Still one entry: the failure was logged once and the good save added none.
  EXPECT_EQ(s.world.log().Count("Save failed: "), 1);
}

TEST_F(GameManagerTest, SavesWhenTheAppGoesToTheBackgroundOrQuits) {
  const struct {
    const char* what;
    void (*act)(Engine&);
    bool saved;
  } cases[] = {
      {"pause", [](Engine& e) { e.ApplicationPause(true); }, true},
      {"resume", [](Engine& e) { e.ApplicationPause(false); }, false},
      {"quit", [](Engine& e) { e.ApplicationQuit(); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto& s = Build();
    s.world.Step();
    // Removes any save left by the start, so that a file found below comes from the action alone.
    std::filesystem::remove(SaveFile().path());
    c.act(s.world.engine());
    // There is no wait here: on pause and quit the save must be on disk when the call returns.
    EXPECT_EQ(SaveFile().Exists(), c.saved);
  }
}

TEST_F(GameManagerTest, ASecondManagerRemovesItself) {
  auto& s = Build();
  GameManager* second = nullptr;
  s.world.engine().LoadScene([&] {
    second = &s.world.Object("SecondManager").AddComponent<GameManager>();
    second->player = s.player;
  });
  // Taken while the second manager still exists, so that the reference can turn empty when it
  // goes. The raw pointer must not be used after the next frame.
  Ref<GameManager> secondRef(second);
  auto prepared = Count(GameManager::OnPrepareLevel);
  s.world.Step();
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(*prepared, 1);
  EXPECT_EQ(analytics.events().size(), 1u);
  EXPECT_EQ(GameManager::Instance.get(), s.manager);
  // Both managers share this player, so a second one that had started its work could show up here
  // as another routine.
  EXPECT_EQ(s.player->runningRoutineCount(), 1u);
}

}  // namespace
}  // namespace lido
