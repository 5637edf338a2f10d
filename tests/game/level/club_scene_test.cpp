/*
 * Starts the complete club on different data folders (empty, saved, damaged or self-contradicting)
 * and checks what the loading screen, the restored objects and the log show. A test first prepares
 * the folder, either by playing one club and saving it or by writing a file directly, then builds
 * the club under test, which reads the save while it is being built. Stepping frames does the
 * rest: the third frame applies the saved state to the scene and the fifth takes the loading
 * screen away. The checks therefore depend on exact frame counts, and adding a frame before one
 * can change its result.
 */
#include <fstream>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/scoped_data_folder.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/rect_transform.h"
#include "game/club/clean_towels_table.h"
#include "game/club/unlockable_object.h"
#include "game/core/game_manager.h"
#include "game/core/player.h"
#include "game/core/save_file.h"
#include "game/core/settings.h"
#include "game/guests/helper_manager.h"
#include "game/guests/seat.h"
#include "engine/ui/text.h"
#include "game/engine_names.h"
#include "game/club/unlockable_object.h"
#include "game/core/player.h"
#include "game/core/player_data_limits.h"
#include "game/level/club_scene.h"
#include "game/level/level_loader.h"
#include "game/progression/tutorial.h"
#include "tests/support/beach_club.h"

namespace lido {
namespace {

using test::BeachClub;

// The club as the game starts it: one engine, the real level, the data folder of the test.
struct Club {
  Club() : club(BuildClubScene(engine, BeachClub())) {}
  // Every frame advances a fixed sixtieth of a second, so timings are repeatable: 120 frames are
  // two seconds of play.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.f / 60.f);
  }
  bool Loading() const { return club.pages.loadingScreen->activeSelf(); }
  // The engine must be declared before the scene: members are initialised in declaration order,
  // and BuildClubScene already uses the engine in the constructor's initialiser list.
  Engine engine;
  ClubScene club;
};

// The folder and the log belong to the fixture while each Club is a local of the test, so a save
// outlives the club that wrote it and the next Club in the same test can load it.
class ClubStartUp : public ::testing::Test {
 protected:
  ScopedDataFolder folder;
  LogCapture log;
};

TEST_F(ClubStartUp, AFreshInstallFillsTheBarOverFiveFramesAndWaitsForTheTap) {
  Club c;
  EXPECT_TRUE(c.Loading());
  EXPECT_EQ(log.Count("Saved File not found"), 1);
  // What each of the first five frames shows of the bar.
  std::vector<float> fills;
  for (int frame = 1; frame <= 5; ++frame) {
    // The fill is read before the frame is stepped, so the first sample is the untouched bar at 0
    // and the fifth is 0.8; the step after that fifth sample hides the screen.
    fills.push_back(c.club.pages.fillLoadingImage->fillAmount);
    EXPECT_TRUE(c.Loading());
    c.Frames(1);
    if (frame == 1) {
      EXPECT_TRUE(c.club.pages.mainMenuCanvas->activeInHierarchy());
      EXPECT_TRUE(c.club.pages.tapToPlay->activeInHierarchy());
      EXPECT_EQ(c.club.pages.levelText->text, "Level 1");
    }
  }
  EXPECT_EQ(fills, (std::vector<float>{0.f, 0.2f, 0.4f, 0.6f, 0.8f}));
  EXPECT_FALSE(c.Loading());
  EXPECT_TRUE(c.club.gameManager->gameOver());
  EXPECT_TRUE(c.club.helperManager->helpers.empty());

  // A tap on the surface starts play, and the game stays there.
  const RectTransform& tap = *c.club.pages.tapToPlay->GetComponent<RectTransform>();
  // Press and release fall in separate frames, so the interface meets the pointer down in one and
  // up in the next.
  c.engine.input().PointerDown(tap.LocalToScreen(tap.rect().center()));
  c.Frames(1);
  c.engine.input().PointerUp();
  c.Frames(1);
  EXPECT_FALSE(c.club.gameManager->gameOver());
  EXPECT_TRUE(c.club.pages.progressCanvas->activeInHierarchy());
  EXPECT_FALSE(c.club.pages.tapToPlay->activeInHierarchy());
  c.Frames(120);
  EXPECT_FALSE(c.club.gameManager->gameOver());
  EXPECT_EQ(log.ErrorCount(), 1);  // only the missing save
}

TEST_F(ClubStartUp, ASaveIsRestoredAtTheEndOfTheThirdFrameAndStays) {
  {
    Club c;
    // Ten frames carry the club past its five loading frames, so the changes below land on a club
    // that has finished starting.
    c.Frames(10);
    ClubScene& club = c.club;
    club.tableTag->UnlockObject();
    for (int i = 0; i < 3; ++i) {
      club.loungerTags[0][static_cast<size_t>(i)]->gameObject().SetActive(true);
      club.loungerTags[0][static_cast<size_t>(i)]->UnlockObject();
    }
    c.Frames(2);
    club.seats[0]->ChangeState(Seat::currentState::dirty);
    club.seats[1]->ChangeState(Seat::currentState::available);
    club.zoneTags[0]->price = 120;  // part-paid
    club.player->money = 345;
    club.settings->helperAmount = 2;
    club.settings->washingCapacity = 5;
    club.settings->cleaningTime = 2.5f;
    club.tutorial->currentTutorialStep = 4;
    club.player->SavePlayer();
  }
  // Drops the missing-save message logged by the first club, so the zero expected at the end
  // counts the second start alone.
  log.Clear();
  Club c;
  ClubScene& club = c.club;
  EXPECT_EQ(club.player->money, 345);  // read at once, behind the loading screen
  // Two frames in, the lounger is still locked although the money is already known; one more frame
  // brings the scene state back all at once.
  c.Frames(2);
  EXPECT_FALSE(club.loungerTags[0][0]->unlocked());
  c.Frames(1);
  EXPECT_TRUE(club.tableTag->unlocked());
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(club.loungerTags[0][static_cast<size_t>(i)]->unlocked()) << i;
  EXPECT_FALSE(club.loungerTags[0][3]->unlocked());
  EXPECT_EQ(club.seats[0]->mCurrentState, Seat::currentState::dirty);
  EXPECT_EQ(club.seats[1]->mCurrentState, Seat::currentState::available);
  EXPECT_EQ(club.seats[2]->mCurrentState, Seat::currentState::cleanNoTowel);
  EXPECT_EQ(club.zoneTags[0]->price, 120);
  EXPECT_EQ(club.settings->washingCapacity, 5);
  EXPECT_FLOAT_EQ(club.settings->cleaningTime, 2.5f);
  // The helpers come from the saved helperAmount of 2; a fresh club has none.
  EXPECT_EQ(club.helperManager->helpers.size(), 2u);
  EXPECT_EQ(club.tutorial->currentTutorialStep, 4);
  // Two loungers held towels: the table shows two towels fewer.
  int shown = 0;
  // Of the three loungers bought, the dirty and the available one each hold a towel and the third
  // has none, so a table with room for 5 would show 3.
  for (int i = 0; i < club.table->currentCapacity; ++i)
    shown += club.table->cleanTowels[static_cast<size_t>(i)]->activeSelf();
  EXPECT_EQ(shown, club.table->currentCapacity - 2);
  EXPECT_TRUE(c.Loading());
  c.Frames(5);
  EXPECT_FALSE(c.Loading());
  EXPECT_EQ(log.Count("Saved File not found"), 0);
}

TEST_F(ClubStartUp, ADamagedSaveStartsAFreshClubAndIsKeptAside) {
  {
    // The inner block closes the stream, which flushes the bytes to disk before the club below
    // reads them.
    std::ofstream bad(folder.File("TamselGames.save"), std::ios::binary);
    bad << "not a save at all";
  }
  Club c;
  c.Frames(10);
  EXPECT_EQ(c.club.player->money, BeachClub().record.money);
  EXPECT_FALSE(c.club.tableTag->unlocked());
  EXPECT_FALSE(c.Loading());
  const std::vector<std::filesystem::path> bad = SaveFile().BadFiles();
  ASSERT_EQ(bad.size(), 1u);
  std::ifstream kept(bad[0], std::ios::binary);
  // The extra parentheses around the first iterator keep this line from being parsed as a function
  // declaration.
  std::string text((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "not a save at all");
}

// Every value in range, the whole no club the game reaches: the loungers of closed zones are
// for sale again and the tutorial is over, so the first zone is offered and guests come.
TEST_F(ClubStartUp, ASaveWhoseValuesDisagreeIsMadeOneClub) {
  // The contradictions: all 32 loungers are bought although unlockedSeatZones is -1, and the
  // tutorial stands at step 0. Loading takes back the 26 loungers outside the first group, which
  // leaves 6 bought, and moves the tutorial to step 6.
  PlayerData d;
  d.tutorialStep = 0;
  d.unlockedSeatZones = -1;
  d.unlockedSeats = std::vector<bool>(32, true);
  d.seatsState = std::vector<int32_t>(32, 1);
  d.priceForZone = std::vector<int32_t>{400, 800, 1600};
  d.tableCapacity = 3;
  d.cleaningTime = 3.f;
  d.helperCleaningTime = 7.f;
  d.helperMaxStack = 2;
  d.washingTime = 5.f;
  d.washingCapacity = 3;
  d.money = 50;
  ASSERT_TRUE(SaveFile().Write(d));

  Club c;
  c.Frames(10);
  ClubScene& club = c.club;
  ASSERT_EQ(club.loungerTags.size(), 4u);
  for (UnlockableObject* tag : club.loungerTags[0]) EXPECT_TRUE(tag->unlocked());
  for (size_t g = 1; g < club.loungerTags.size(); ++g) {
    for (UnlockableObject* tag : club.loungerTags[g]) EXPECT_FALSE(tag->unlocked()) << "group " << g;
  }
  // At its last steps the tutorial sees the loungers bought and finishes.
  EXPECT_GE(club.tutorial->currentTutorialStep, PlayerDataLimits::kTutorialEndStep);
  EXPECT_TRUE(club.zoneTags[0]->gameObject().activeSelf());
  EXPECT_EQ(log.Count("Saved unlockedSeats has 26 loungers bought in zones that are not open"), 1);
  EXPECT_EQ(log.Count("Saved tutorialStep 0 is before the loungers bought; using 6"), 1);
}

// The player is told which save came back: the words show once the loading screen is gone and
// go away by themselves.
TEST_F(ClubStartUp, ARestoredBackupIsShownToThePlayerForAFewSeconds) {
  {
    Club c;
    c.Frames(10);
    // Two saves with different money tell the files apart: the second pushes the first into backup
    // 1, so once the newest file is overwritten below, 111 proves the backup was loaded and 222
    // would not.
    c.club.player->money = 111;
    ASSERT_TRUE(c.club.player->SavePlayer());
    c.club.player->money = 222;
    ASSERT_TRUE(c.club.player->SavePlayer());
  }
  {
    std::ofstream bad(folder.File("TamselGames.save"), std::ios::binary);
    bad << "not a save at all";
  }
  Club c;
  GameObject* panel = nullptr;
  for (GameObject* object : c.engine.objects()) {
    // The object list can hold null entries, hence the check before the name is read.
    if (object && object->name == "save notice") panel = object;
  }
  ASSERT_NE(panel, nullptr);
  c.Frames(10);
  EXPECT_EQ(c.club.player->money, 111);
  EXPECT_FALSE(c.Loading());
  EXPECT_TRUE(panel->activeInHierarchy());
  const Text* words = panel->GetComponentInChildren<Text>();
  ASSERT_NE(words, nullptr);
  // Searching backwards from position 0 can match only at the very start, so this tests the
  // opening words and lets more text follow. The age is under a minute because the backup was
  // written moments earlier in this test.
  EXPECT_EQ(words->text.rfind("The last save was damaged.\nRestored backup 1 (less than a minute old).", 0), 0u)
      << words->text;
  // Nine seconds of frames outlast the notice; activeSelf then shows that the panel itself was
  // switched off, not merely a parent.
  c.Frames(9 * 60);
  EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
}  // namespace lido
