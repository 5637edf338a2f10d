/*
 * Runs the loading and saving of a player's progress from end to end: a test writes a save or
 * leaves none, builds the game-flow scene and steps frames. The record is read while the scene is
 * built, its values reach the club at the end of the third frame, and the loading bar then takes
 * five more frames. With no save to restore, the bar starts at once. Later saves come from
 * SavePlayer, an autosave or a quit, and go to the current data folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <limits>
#include <fstream>
#include <iterator>
#include <vector>

#include "game/core/save_file.h"
#include "tests/support/file_bytes.h"
#include "tests/support/game_flow_scene.h"

namespace lido {
namespace {

using test::GameFlowScene;
class PlayerTest : public test::GameFlowTest {};
using test::ReadBytes;
using test::SceneValues;
using test::WriteBytes;

// The loading bar as it stands after each frame, until the loading screen hides.
std::vector<float> FillPerFrame(GameFlowScene& s, int maxFrames) {
  // Each value is read before its frame is stepped, so the first is the bar as it stood on entry
  // and the length is the number of frames the screen stayed up. maxFrames ends the loop if the
  // screen never hides.
  std::vector<float> fills;
  for (int frame = 0; frame < maxFrames && s.loadingScreen->activeSelf(); ++frame) {
    fills.push_back(s.fill->fillAmount);
    s.world.Step();
  }
  return fills;
}

// A mid-game save within the club's ranges, with washingCapacity 7 against the scene's 5 to show
// when the restore happens. The out-of-range test changes one member at a time and counts on the
// rest being accepted.
PlayerData SavedRecord() {
  PlayerData d;
  d.tutorialPlayed = true;
  d.tutorialStep = 3;
  d.unlockedSeatZones = 1;
  d.unlockedSeats = std::vector<bool>{true, true, false, true};
  d.seatsState = std::vector<int>{0, 1, 2, 1};
  d.priceForZone = std::vector<int>{0, 0, 180};
  d.tableCapacity = 6;
  d.maximumStackOfhelper = 0;
  d.cleaningTime = 2.6f;
  d.helperCleaningTime = 3.5f;
  d.helperAmount = 2;
  d.helperMaxStack = 5;
  d.washingTime = 2.2f;
  d.washingCapacity = 7;
  d.money = 345;
  return d;
}

TEST_F(PlayerTest, AFreshInstallFillsTheBarInFiveFramesAndRestoresNothing) {
  auto& s = Build();
  EXPECT_TRUE(s.loadingScreen->activeSelf());
  // The bar grows by 0.2 a frame. The screen hides in the fifth frame, so a full bar is never seen
  // here.
  EXPECT_EQ(FillPerFrame(s, 20), (std::vector<float>{0.f, 0.2f, 0.4f, 0.6f, 0.8f}));
  EXPECT_FALSE(s.loadingScreen->activeSelf());
  EXPECT_EQ(s.world.engine().time().frameCount, 5u);

  // A missing save is logged as one error, yet the scene's values stay in force.
  EXPECT_EQ(s.world.log().Count("Saved File not found"), 1);
  EXPECT_EQ(s.world.log().ErrorCount(), 1);
  EXPECT_TRUE(s.helpers->helpers.empty());
  EXPECT_EQ(s.settings->tableCapacity, 4);
  EXPECT_EQ(s.table->currentCapacity, 4);
}

TEST_F(PlayerTest, ASavedGameIsRestoredAtTheEndOfTheThirdFrame) {
  ASSERT_TRUE(SaveFile().Write(SavedRecord()));
  auto& s = Build();
  // Read before the first frame: the record already holds the save.
  EXPECT_EQ(s.player->money, 345);
  EXPECT_EQ(s.coinsText->text, "345");

  for (int frame = 1; frame <= 2; ++frame) {
    s.world.Step();
    EXPECT_EQ(s.settings->washingCapacity, 5) << "restored early, frame " << frame;
    // The bar waits at one half until the restore, then starts again from 0.
    EXPECT_EQ(s.fill->fillAmount, 0.5f);
  }
  s.world.Step();
  EXPECT_EQ(s.settings->washingCapacity, 7);
  EXPECT_EQ(s.machine->capacity, 7);
  EXPECT_EQ(s.helpers->helpers.size(), 2u);
  EXPECT_EQ(s.tutorial->currentTutorialStep, 3);
  EXPECT_TRUE(s.unlockableTable->unlocked());

  EXPECT_EQ(FillPerFrame(s, 20), (std::vector<float>{0.f, 0.2f, 0.4f, 0.6f, 0.8f}));
  // Three frames up to the restore and five for the bar.
  EXPECT_EQ(s.world.engine().time().frameCount, 8u);
  EXPECT_EQ(s.world.log().ErrorCount(), 0);
}

TEST_F(PlayerTest, OnlyASavedTutorialStepAboveZeroBuysTheTableAndRestoresTheStep) {
  // 0 and 1 are the two sides of the rule; 6 is a later step. Above 0 the table counts as bought,
  // so its price falls from 30 to 0.
  for (int step : {0, 1, 6}) {
    SCOPED_TRACE(step);
    PlayerData d = SavedRecord();
    d.tutorialStep = step;
    ASSERT_TRUE(SaveFile().Write(d));
    SceneValues v;
    v.tutorialStep = 0;
    auto& s = Build(v);
    s.world.Step(3);
    EXPECT_EQ(s.unlockableTable->unlocked(), step > 0);
    EXPECT_EQ(s.unlockableTable->price, step > 0 ? 0 : 30);
    // A saved 0 leaves the tutorial where its own start put it: at the beginning.
    EXPECT_EQ(s.tutorial->currentTutorialStep, step);
  }
}

TEST_F(PlayerTest, SeatsWithTowelsCountsDirtyAndAvailableLoungers) {
  // State 2 is the one that does not count: {0, 1, 2, 1} has three others. An absent list gives 0,
  // the same as an empty one.
  const struct {
    std::optional<std::vector<int>> states;
    int withTowels;
  } cases[] = {
      {std::vector<int>{0, 1, 2, 1}, 3},
      {std::vector<int>{2, 2}, 0},
      {std::vector<int>{}, 0},
      {std::nullopt, 0},
  };
  auto& s = Build();
  for (const auto& c : cases) {
    s.player->seatsState = c.states;
    EXPECT_EQ(s.player->seatsWithTowels(), c.withTowels);
  }
}

TEST_F(PlayerTest, EveryMemberSurvivesARestart) {
  SceneValues first;
  first.failCounter = 3;
  first.highscore = 9;
  first.level = 5;
  first.money = 410;
  first.loungerTags = 3;
  {
    auto& s = Build(first);
    // A fresh start has finished loading after five frames; the club is changed after that.
    s.world.Step(6);
    s.player->tutorialPlayed = true;
    // Set to show that it is not kept: the save holds 0 for it.
    s.player->maximumStackOfhelper = 7;
    s.tutorial->currentTutorialStep = 4;
    for (UnlockableObject* tag : s.loungerTags) tag->gameObject().SetActive(true);  // on offer
    // The first and third tags are bought and the second is left, which gives unlockedSeats true,
    // false, true. The seat states are stored as 1 for available, 2 for the unsold seat and 0 for
    // dirty.
    s.loungerTags[0]->UnlockObject();
    s.loungerTags[0]->seat->ChangeState(Seat::currentState::available);
    s.loungerTags[2]->UnlockObject();
    s.loungerTags[2]->seat->ChangeState(Seat::currentState::dirty);
    // Buying zones 0 and 1 is stored as unlockedSeatZones 1, and their prices become 0.
    s.zones[0]->UnlockObject();
    s.zones[1]->UnlockObject();
    s.zones[2]->price = 120;  // part paid
    s.settings->UpgradeTowels();
    s.settings->UpgradeCleaningTime();
    s.settings->UpgradeHelperCleaningTime();
    s.settings->UpgradeHelperAmount();
    s.settings->UpgradeHelperCapacity();
    s.settings->UpgradeWashingSpeed();
    s.settings->UpgradeWashingCapacity();
    s.world.engine().ApplicationQuit();
  }

  const SaveFile::ReadResult saved = SaveFile().Read();
  ASSERT_TRUE(saved) << saved.error;
  PlayerData expected;
  expected.tutorialPlayed = true;
  expected.tutorialStep = 4;
  expected.unlockedSeatZones = 1;
  expected.unlockedSeats = std::vector<bool>{true, false, true};
  expected.seatsState = std::vector<int>{1, 2, 0};
  expected.priceForZone = std::vector<int>{0, 0, 120};
  expected.tableCapacity = 5;
  // Written as the subtraction that one upgrade makes, because the comparison of the floats is
  // exact.
  expected.cleaningTime = 3.f - 0.2f;
  expected.helperCleaningTime = 4.f - 0.5f;
  expected.helperAmount = 1;
  expected.helperMaxStack = 4;
  expected.washingTime = 3.f - 0.2f;
  expected.washingCapacity = 6;
  expected.money = 410;
  // failCounter, highscore, level and maximumStackOfhelper are written as 0.
  EXPECT_EQ(*saved.data, expected);

  // failCounter, highscore and level differ from the first run's. They must still be 1, 2 and 8
  // after loading, as the zeros in the file are not restored over them.
  SceneValues second;
  second.failCounter = 1;
  second.highscore = 2;
  second.level = 8;
  second.loungerTags = 3;
  auto& s = Build(second);
  s.world.Step(8);
  const Player& p = *s.player;
  EXPECT_EQ(p.failCounter, 1);
  EXPECT_EQ(p.highscore, 2);
  EXPECT_EQ(p.level, 8);
  EXPECT_EQ(p.maximumStackOfhelper, 0);
  EXPECT_TRUE(p.tutorialPlayed);
  EXPECT_EQ(p.tutorialStep, 4);
  EXPECT_EQ(p.unlockedSeatZones, 1);
  EXPECT_EQ(p.unlockedSeats, expected.unlockedSeats);
  EXPECT_EQ(p.seatsState, expected.seatsState);
  EXPECT_EQ(p.priceForZone, expected.priceForZone);
  EXPECT_EQ(p.money, 410);
  const Settings& st = *s.settings;
  EXPECT_EQ(st.tableCapacity, 5);
  EXPECT_EQ(st.cleaningTime, expected.cleaningTime);
  EXPECT_EQ(st.helperCleaningTime, expected.helperCleaningTime);
  EXPECT_EQ(st.helperAmount, 1);
  EXPECT_EQ(st.helperMaxStack, 4);
  EXPECT_EQ(st.washingTime, expected.washingTime);
  EXPECT_EQ(st.washingCapacity, 6);
  EXPECT_EQ(s.helpers->helpers.size(), 1u);
  EXPECT_EQ(s.tutorial->currentTutorialStep, 4);
  EXPECT_TRUE(s.loungerTags[0]->unlocked());
  EXPECT_FALSE(s.loungerTags[1]->unlocked());
  EXPECT_EQ(s.loungerTags[2]->seat->mCurrentState, Seat::currentState::dirty);
}

TEST_F(PlayerTest, ADamagedSaveIsKeptAsideUnderANameOfItsOwnAndTheGameStartsFresh) {
  ASSERT_TRUE(SaveFile().Write(SavedRecord()));
  const std::string good = ReadBytes(SaveFile().path());
  std::string otherClass = good;
  const auto name = otherClass.find("PlayerData");
  ASSERT_NE(name, std::string::npos);
  // Changes the last letter, giving PlayerDatX. The length stays the same, so the stream keeps its
  // layout and differs in the class name alone.
  otherClass[name + 9] = 'X';

  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"truncated", good.substr(0, good.size() / 2)},
      {"cut before the end", good.substr(0, good.size() - 1)},
      {"another class", otherClass},
      {"not a save at all", "{\"money\": 1000000}"},
  };
  // The files set aside so far, over the whole loop; each case must add exactly one.
  std::vector<std::filesystem::path> kept;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const SaveFile save;
    WriteBytes(save.path(), c.bytes);
    SceneValues v;
    v.money = 12;
    auto& s = Build(v);

    // One error, and not the one for a missing save, which would hide that a save was there.
    EXPECT_EQ(s.world.log().ErrorCount(), 1);
    EXPECT_EQ(s.world.log().Count("Saved File not found"), 0);
    EXPECT_FALSE(save.Exists());
    // Every damaged save stays: the earlier cases' files are still there beside this one.
    const std::vector<std::filesystem::path> bad = save.BadFiles();
    ASSERT_EQ(bad.size(), kept.size() + 1);
    // The new file is the one not yet in kept, so the order in which BadFiles lists them does not
    // matter.
    const auto added = std::find_if(
        bad.begin(), bad.end(), [&](const auto& f) { return std::find(kept.begin(), kept.end(), f) == kept.end(); });
    ASSERT_NE(added, bad.end());
    EXPECT_EQ(ReadBytes(*added), c.bytes);
    kept.push_back(*added);

    s.world.Step(5);
    EXPECT_FALSE(s.loadingScreen->activeSelf());
    EXPECT_EQ(s.player->money, 12);
    EXPECT_EQ(s.settings->washingCapacity, 5);
    EXPECT_TRUE(s.helpers->helpers.empty());

    // The next save writes a new file and leaves the damaged one alone.
    s.world.engine().ApplicationQuit();
    EXPECT_TRUE(save.Read());
    EXPECT_EQ(ReadBytes(kept.back()), c.bytes);
    std::filesystem::remove(save.path());
  }
}

// A save the game may not open may still hold the player's progress: it is neither moved nor
// replaced, and the run saves nothing at all.
TEST_F(PlayerTest, ASaveThatCannotBeOpenedIsLeftAloneAndNothingIsSavedOverIt) {
  const SaveFile save;
  // A folder where the save should be cannot be opened as a file, even by an administrator.
  std::filesystem::create_directory(save.path());
  // The file inside shows whether the folder was moved or made anew, since it would then be gone
  // from here.
  WriteBytes(save.path() / "inside", "kept");
  auto& s = Build();
  EXPECT_EQ(s.world.log().ErrorCount(), 1);
  EXPECT_TRUE(s.world.log().Contains("cannot be opened"));
  // 70 s at 60 frames a second, beyond the 60 s autosave interval.
  s.world.Step(70 * 60);  // past an autosave
  s.world.engine().ApplicationQuit();

  EXPECT_TRUE(std::filesystem::is_directory(save.path()));
  EXPECT_EQ(ReadBytes(save.path() / "inside"), "kept");
  EXPECT_TRUE(save.BadFiles().empty());
  // Still the one error from loading: the autosave and the quit add none.
  EXPECT_EQ(s.world.log().ErrorCount(), 1);
}

// Until the restore at the end of the third frame the club shows the scene's values; a quit
// before then must not write them over the save.
TEST_F(PlayerTest, QuittingBeforeTheRestoreKeepsTheSaveAsItWas) {
  for (int frames : {0, 1, 2}) {
    SCOPED_TRACE(frames);
    ASSERT_TRUE(SaveFile().Write(SavedRecord()));
    // Bytes are compared, so even a rewrite that changed nothing but the layout would be noticed.
    const std::string before = ReadBytes(SaveFile().path());
    {
      auto& s = Build();
      s.world.Step(frames);
      s.world.engine().ApplicationQuit();
      EXPECT_TRUE(s.world.log().Contains("Not saved: the saved game is not restored yet"));
    }
    EXPECT_EQ(ReadBytes(SaveFile().path()), before);
  }
  // From the restore on, quitting saves the restored progress.
  auto& s = Build();
  s.world.Step(3);
  s.world.engine().ApplicationQuit();
  const SaveFile::ReadResult after = SaveFile().Read();
  ASSERT_TRUE(after) << after.error;
  EXPECT_EQ(after.data->tutorialStep, 3);
  EXPECT_EQ(after.data->helperAmount, 2);
  EXPECT_EQ(after.data->money, 345);
}

// Values no play of this club can reach (a damaged or hand-edited save) are brought into the
// ranges of the scene and the shop, one plain log line per member.
TEST_F(PlayerTest, SavedValuesOutOfRangeAreAppliedWithinTheClubsRanges) {
  // NaN and infinity take the starting value, 3, instead of a limit: minus infinity in washingTime
  // gives 3, while 0 is raised to the lower limit of 1.
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr int kMost = std::numeric_limits<int>::max();
  // member is the name the log line has to give, set spoils a good save, and check looks at the
  // value where the club uses it.
  const struct {
    const char* member;
    std::function<void(PlayerData&)> set;
    std::function<void(const GameFlowScene&)> check;
  } cases[] = {
      {"helperAmount", [](PlayerData& d) { d.helperAmount = 100000; },
       [](const GameFlowScene& s) { EXPECT_EQ(s.helpers->helpers.size(), 20u); }},
      {"helperAmount", [](PlayerData& d) { d.helperAmount = -4; },
       [](const GameFlowScene& s) { EXPECT_TRUE(s.helpers->helpers.empty()); }},
      {"tableCapacity", [](PlayerData& d) { d.tableCapacity = kMost; },
       [](const GameFlowScene& s) { EXPECT_EQ(s.settings->tableCapacity, 8); }},
      {"tableCapacity", [](PlayerData& d) { d.tableCapacity = -1; },
       [](const GameFlowScene& s) { EXPECT_EQ(s.settings->tableCapacity, 1); }},
      {"washingCapacity", [](PlayerData& d) { d.washingCapacity = kMost; },
       [](const GameFlowScene& s) { EXPECT_EQ(s.machine->capacity, 1000); }},
      {"helperMaxStack", [](PlayerData& d) { d.helperMaxStack = kMost; },
       [](const GameFlowScene& s) { EXPECT_EQ(s.settings->helperMaxStack, 1000); }},
      {"cleaningTime", [](PlayerData& d) { d.cleaningTime = kNaN; },
       [](const GameFlowScene& s) { EXPECT_EQ(s.settings->cleaningTime, 3.f); }},
      {"cleaningTime", [](PlayerData& d) { d.cleaningTime = -5.f; },
       [](const GameFlowScene& s) { EXPECT_FLOAT_EQ(s.settings->cleaningTime, 0.8f); }},
      {"helperCleaningTime", [](PlayerData& d) { d.helperCleaningTime = 1e30f; },
       [](const GameFlowScene& s) { EXPECT_EQ(s.settings->helperCleaningTime, 4.f); }},
      {"washingTime", [](PlayerData& d) { d.washingTime = -std::numeric_limits<float>::infinity(); },
       [](const GameFlowScene& s) { EXPECT_EQ(s.machine->washingTime, 3.f); }},
      {"washingTime", [](PlayerData& d) { d.washingTime = 0.f; },
       [](const GameFlowScene& s) { EXPECT_EQ(s.machine->washingTime, 1.f); }},
      {"tutorialStep", [](PlayerData& d) { d.tutorialStep = 99; },
       [](const GameFlowScene& s) { EXPECT_EQ(s.tutorial->currentTutorialStep, 7); }},
      {"money", [](PlayerData& d) { d.money = -50; }, [](const GameFlowScene& s) { EXPECT_EQ(s.player->money, 0); }},
      {"unlockedSeatZones", [](PlayerData& d) { d.unlockedSeatZones = kMost; },
       [](const GameFlowScene& s) { EXPECT_EQ(s.player->unlockedSeatZones, 2); }},
      {"priceForZone[2]",
       [](PlayerData& d) {
         // Only the third price is wrong, so the log gives its index.
         d.priceForZone = std::vector<int>{0, 0, -7};
       },
       [](const GameFlowScene& s) { EXPECT_EQ(s.zones[2]->price, 0); }},
      {"priceForZone[1]",
       [](PlayerData& d) {
         // Above the zone's limit of 250, and brought down to it; the 10 beside it is accepted.
         d.priceForZone = std::vector<int>{0, kMost, 10};
       },
       [](const GameFlowScene& s) { EXPECT_EQ(s.zones[1]->price, 250); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.member);
    PlayerData d = SavedRecord();
    c.set(d);
    ASSERT_TRUE(SaveFile().Write(d));
    auto& s = Build();
    // Three frames to the restore and five for the bar.
    s.world.Step(8);
    c.check(s);
    // The space after the name keeps it from matching a longer one. The next line makes sure no
    // other member was corrected, and corrections are not errors.
    EXPECT_EQ(s.world.log().Count(std::string("Saved ") + c.member + " "), 1);
    EXPECT_EQ(s.world.log().Count("out of range"), 1);
    EXPECT_EQ(s.world.log().ErrorCount(), 0);
  }
}

TEST_F(PlayerTest, SavingRefreshesTheTutorialStepFirst) {
  auto& s = Build();
  s.world.Step(5);
  s.tutorial->currentTutorialStep = 2;
  // SavePlayer has to copy the tutorial's step into the record before writing; otherwise the file
  // would get the step from before the 2.
  s.player->SavePlayer();
  EXPECT_EQ(s.player->tutorialStep, 2);
  EXPECT_EQ(SaveFile().Read().data->tutorialStep, 2);
}

// The save system keeps the file it last wrote; a save after the data folder changed (a test's
// own folder, --data-dir) must land in the new folder and leave the old one's save alone.
TEST_F(PlayerTest, ASaveAfterTheDataFolderChangedLandsInTheNewFolder) {
  auto& s = Build();
  s.world.Step(5);
  s.player->money = 70;
  ASSERT_TRUE(s.player->SavePlayer());
  // Taken now because SaveFile() without a path follows the current data folder.
  const std::filesystem::path first = SaveFile().path();
  {
    // The other folder is in force until the end of this block; afterwards saves go to the first
    // one again.
    ScopedDataFolder other;
    s.player->money = 90;
    ASSERT_TRUE(s.player->SavePlayer());
    EXPECT_EQ(SaveFile().Read().data->money, 90);
  }
  // The 90 went elsewhere, so the first file still holds 70.
  EXPECT_EQ(SaveFile(first).Read().data->money, 70);
  s.player->money = 110;
  ASSERT_TRUE(s.player->SavePlayer());
  EXPECT_EQ(SaveFile(first).Read().data->money, 110);
}

}  // namespace
}  // namespace lido
