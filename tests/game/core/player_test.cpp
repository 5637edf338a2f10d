#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "game/core/save_file.h"
#include "tests/support/game_flow_scene.h"

namespace lido {
namespace {

using test::GameFlowScene;
class PlayerTest : public test::GameFlowTest {};
using test::SceneValues;

std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The loading bar as it stands after each frame, until the loading screen hides.
std::vector<float> FillPerFrame(GameFlowScene& s, int maxFrames) {
  std::vector<float> fills;
  for (int frame = 0; frame < maxFrames && s.loadingScreen->activeSelf(); ++frame) {
    fills.push_back(s.fill->fillAmount);
    s.world.Step();
  }
  return fills;
}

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
  EXPECT_EQ(FillPerFrame(s, 20), (std::vector<float>{0.f, 0.2f, 0.4f, 0.6f, 0.8f}));
  EXPECT_FALSE(s.loadingScreen->activeSelf());
  EXPECT_EQ(s.world.engine().time().frameCount, 5u);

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
    EXPECT_EQ(s.fill->fillAmount, 0.5f);
  }
  s.world.Step();
  EXPECT_EQ(s.settings->washingCapacity, 7);
  EXPECT_EQ(s.machine->capacity, 7);
  EXPECT_EQ(s.helpers->helpers.size(), 2u);
  EXPECT_EQ(s.tutorial->currentTutorialStep, 3);
  EXPECT_TRUE(s.unlockableTable->unlocked());

  EXPECT_EQ(FillPerFrame(s, 20), (std::vector<float>{0.f, 0.2f, 0.4f, 0.6f, 0.8f}));
  EXPECT_EQ(s.world.engine().time().frameCount, 8u);
  EXPECT_EQ(s.world.log().ErrorCount(), 0);
}

TEST_F(PlayerTest, OnlyASavedTutorialStepAboveZeroBuysTheTableAndRestoresTheStep) {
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
    s.world.Step(6);
    s.player->tutorialPlayed = true;
    s.player->maximumStackOfhelper = 7;
    s.tutorial->currentTutorialStep = 4;
    for (UnlockableObject* tag : s.loungerTags) tag->gameObject().SetActive(true);  // on offer
    s.loungerTags[0]->UnlockObject();
    s.loungerTags[0]->seat->ChangeState(Seat::currentState::available);
    s.loungerTags[2]->UnlockObject();
    s.loungerTags[2]->seat->ChangeState(Seat::currentState::dirty);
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
  expected.cleaningTime = 3.f - 0.2f;
  expected.helperCleaningTime = 4.f - 0.5f;
  expected.helperAmount = 1;
  expected.helperMaxStack = 4;
  expected.washingTime = 3.f - 0.2f;
  expected.washingCapacity = 6;
  expected.money = 410;
  // failCounter, highscore, level and maximumStackOfhelper are written as 0.
  EXPECT_EQ(*saved.data, expected);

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

TEST_F(PlayerTest, ASaveThatCannotBeReadIsKeptAsideAndTheGameStartsFresh) {
  ASSERT_TRUE(SaveFile().Write(SavedRecord()));
  const std::string good = ReadBytes(SaveFile().path());
  std::string otherClass = good;
  const auto name = otherClass.find("PlayerData");
  ASSERT_NE(name, std::string::npos);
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
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const SaveFile save;
    std::filesystem::remove(save.badPath());
    WriteBytes(save.path(), c.bytes);
    SceneValues v;
    v.money = 12;
    auto& s = Build(v);

    EXPECT_EQ(s.world.log().ErrorCount(), 1);
    EXPECT_EQ(s.world.log().Count("Saved File not found"), 0);
    EXPECT_FALSE(save.Exists());
    EXPECT_EQ(ReadBytes(save.badPath()), c.bytes);

    s.world.Step(5);
    EXPECT_FALSE(s.loadingScreen->activeSelf());
    EXPECT_EQ(s.player->money, 12);
    EXPECT_EQ(s.settings->washingCapacity, 5);
    EXPECT_TRUE(s.helpers->helpers.empty());

    // The next save writes a new file and leaves the damaged one alone.
    s.world.engine().ApplicationQuit();
    EXPECT_TRUE(save.Read());
    EXPECT_EQ(ReadBytes(save.badPath()), c.bytes);
  }
}

TEST_F(PlayerTest, SavingRefreshesTheTutorialStepFirst) {
  auto& s = Build();
  s.world.Step(5);
  s.tutorial->currentTutorialStep = 2;
  s.player->SavePlayer();
  EXPECT_EQ(s.player->tutorialStep, 2);
  EXPECT_EQ(SaveFile().Read().data->tutorialStep, 2);
}

}  // namespace
}  // namespace lido
