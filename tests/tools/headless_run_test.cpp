#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/scoped_data_folder.h"
#include "engine/platform/temporary_folder.h"
#include "game/avatar/stackmanager.h"
#include "game/guests/seat.h"
#include "engine/platform/input_script.h"
#include "game/engine_names.h"
#include "tests/support/beach_club.h"
#include "tests/support/file_bytes.h"
#include "tests/support/headless_options.h"
#include "tools/lido/headless_run.h"

namespace lido {
namespace {

using test::BeachClub;
using test::BotOptions;
using test::HeadlessOptions;
using test::ReadBytes;

RunStats Play(uint64_t seed, double minutes) { return HeadlessRun(BeachClub(), BotOptions(minutes, seed)).Run(); }

class AutoplayTutorial : public ::testing::TestWithParam<uint64_t> {
 protected:
  ScopedDataFolder folder;
  LogCapture log;
};

TEST_P(AutoplayTutorial, TheAutoplayPlayerFinishesTheTutorial) {
  const RunStats stats = Play(GetParam(), 7);
  ASSERT_TRUE(stats.tutorialFinishedAt) << "stopped at step " << stats.tutorialStep;
  EXPECT_EQ(stats.tutorialStep, 7);
  EXPECT_GT(stats.guestsServed, 3);
  EXPECT_GT(stats.moneyEarned, 0);
  EXPECT_FALSE(stats.atStart.resumed);
  EXPECT_EQ(stats.errorLines, 1) << "the fresh start's missing save, and nothing else";
  ASSERT_EQ(stats.guestsPerMinute.size(), 7u);
  int sum = 0;
  for (int served : stats.guestsPerMinute) sum += served;
  EXPECT_EQ(sum, stats.guestsServed);
  // The shop offers helpers only from the end of the tutorial on, and a hired helper was
  // affordable first.
  if (stats.firstHelperAffordableAt) {
    EXPECT_GE(*stats.firstHelperAffordableAt, *stats.tutorialFinishedAt);
  }
  EXPECT_EQ(stats.firstHelperAt.has_value(), stats.helpers > 0);
  if (stats.firstHelperAt) {
    ASSERT_TRUE(stats.firstHelperAffordableAt);
    EXPECT_LE(*stats.firstHelperAffordableAt, *stats.firstHelperAt);
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, AutoplayTutorial, ::testing::Values(1u, 2u, 3u));

TEST(HeadlessRun, TenMinutesFromAFreshStartPlayEveryClipOfTheGame) {
  ScopedDataFolder folder;
  const RunStats stats = Play(1, 10);
  ASSERT_FALSE(stats.soundsPlayed.empty());
  for (const auto& [clip, plays] : stats.soundsPlayed) EXPECT_GT(plays, 0) << clip;
  const nlohmann::json summary = nlohmann::json::parse(SummaryJson(stats));
  EXPECT_EQ(summary["soundsPlayed"].size(), stats.soundsPlayed.size());
}

TEST(HeadlessRun, ASecondRunGoesOnFromTheSaveOfTheFirst) {
  ScopedDataFolder folder;
  LogCapture log;
  const RunStats first = Play(4, 5);
  ASSERT_GT(first.loungersUnlocked, 0);
  ASSERT_GT(first.upgradesBought, 0);
  ASSERT_TRUE(first.tutorialFinishedAt);
  // Half a second: the restore and the loading screen are done, and the autoplay player has not
  // yet reached the stand to spend the restored money.
  const RunStats second = Play(4, 0.5 / 60.0);
  // The start's error line counts in the run it was written in: only the first misses a save.
  EXPECT_EQ(first.errorLines, 1);
  EXPECT_EQ(second.errorLines, 0);
  EXPECT_EQ(second.loungersUnlocked, first.loungersUnlocked);
  EXPECT_EQ(second.zonesUnlocked, first.zonesUnlocked);
  EXPECT_EQ(second.tutorialStep, first.tutorialStep);
  // What the save brought back was there from the start, not bought in the second run.
  EXPECT_EQ(second.upgradesBought, 0);
  for (const RunStats::Milestone& m : second.milestones) EXPECT_EQ(m.kind, "tutorial") << m.label;
  ASSERT_FALSE(second.samples.empty());
  EXPECT_GE(second.samples.front().money, first.money) << "the first sample is taken after the restore";

  // The club as the second run found it; what it had reached before keeps its time on the club's
  // clock, which the progress file carries from run to run.
  EXPECT_TRUE(second.atStart.resumed);
  EXPECT_EQ(second.atStart.money, first.money);
  EXPECT_EQ(second.atStart.loungersUnlocked, first.loungersUnlocked);
  EXPECT_EQ(second.atStart.zonesUnlocked, first.zonesUnlocked);
  EXPECT_EQ(second.atStart.helpers, first.helpers);
  EXPECT_TRUE(second.atStart.tutorialFinished);
  ASSERT_TRUE(second.tutorialFinishedAt);
  EXPECT_NEAR(*second.tutorialFinishedAt, *first.tutorialFinishedAt, 0.1);
  ASSERT_EQ(second.beaches.size(), 1u);
  EXPECT_NEAR(second.beaches[0].clubAtArrival, first.gameSeconds, 1.0) << "the first run's club time goes on";
  EXPECT_FALSE(second.atStart.everythingUnlocked);
  // A club that comes back with helpers has no first helper to wait for.
  if (first.helpers > 0) {
    EXPECT_FALSE(second.firstHelperAffordableAt);
    EXPECT_FALSE(second.firstHelperAt);
  }
  const nlohmann::json summary = nlohmann::json::parse(SummaryJson(second));
  EXPECT_EQ(summary["resumed"], true);
  EXPECT_EQ(summary["atStart"]["loungersUnlocked"], first.loungersUnlocked);
  EXPECT_NEAR(summary["tutorialFinishedAt"].get<double>(), *first.tutorialFinishedAt, 0.1);

  // The first progress line shows the restored club, not the fresh one behind the loading screen.
  std::FILE* progress = std::tmpfile();
  ASSERT_NE(progress, nullptr);
  Options idle = HeadlessOptions();
  idle.minutes = 1.5 / 60.0;
  HeadlessRun(BeachClub(), idle).Run(progress);
  std::rewind(progress);
  char line[200] = {};
  ASSERT_NE(std::fgets(line, sizeof line, progress), nullptr);
  std::fclose(progress);
  const std::string owned = "loungers " + std::to_string(first.loungersUnlocked) + "/";
  EXPECT_NE(std::string(line).find(owned), std::string::npos) << line;
  // On the club's clock: five minutes played before.
  EXPECT_NE(std::string(line).find(" 5:0"), std::string::npos) << line;
}

TEST(HeadlessRun, AfterBotUntilTheAutoplayPlayerTouchesNothing) {
  ScopedDataFolder folder;
  LogCapture log;
  Options options = BotOptions(1.0);
  options.botUntil = 0.5;
  Vector3 restingAt;
  bool moved = false;
  HeadlessRun(BeachClub(), options).Run(nullptr, [&] {
    const double t = Engine::Current().time().time;
    const Vector3 at = FindWithTag("Player")->transform().position();
    if (t > 32.0 && t < 33.0) restingAt = at;
    if (t > 33.0 && (at - restingAt).sqrMagnitude() > 1e-6f) moved = true;
    return false;
  });
  EXPECT_FALSE(moved);
}

// A played script is the same game on every run: the same save, byte for byte.
TEST(HeadlessRun, AnInputScriptReplayedTwiceGivesTheSameSave) {
  // Tap to play, drag the thumb left and up through the starting money, steer with the keys.
  const InputScript::Parsed parsed = InputScript::Parse(
      "10 down 270 700\n12 up\n30 down 270 800\n31 move 200 780\n200 move 270 700\n300 up\n"
      "320 key Left down\n400 key Left up\n420 quit\n");
  ASSERT_TRUE(parsed) << parsed.error;
  const Options options = HeadlessOptions();
  std::string saves[2];
  RunStats stats[2];
  for (int run = 0; run < 2; ++run) {
    ScopedDataFolder folder;
    stats[run] = HeadlessRun(BeachClub(), options, &*parsed.script).Run();
    saves[run] = ReadBytes(folder.File("TamselGames.save"));
  }
  ASSERT_FALSE(saves[0].empty());
  EXPECT_EQ(saves[0], saves[1]);
  // The script played: the run ended at its quit, and the walk picked up the starting money.
  EXPECT_NEAR(stats[0].gameSeconds, 420.0 / 60.0, 0.05);
  EXPECT_GT(stats[0].money, 0);
}

// Closing the game while the character cleans a lounger: the teardown must not be taken for
// the character walking off (which would fly its towel from an object being destroyed).
TEST(HeadlessRun, QuittingWhileTheCharacterCleansALoungerLogsNoError) {
  ScopedDataFolder folder;
  LogCapture log;
  bool cleaning = false;
  const RunStats stats = HeadlessRun(BeachClub(), BotOptions(7)).Run(nullptr, [&] {
    for (const Seat* seat : FindObjectsOfType<Seat>()) {
      if (seat->mCurrentState == Seat::currentState::cleaning && seat->currentWorker &&
          seat->currentWorker->gameObject().CompareTag("Player")) {
        cleaning = true;
      }
    }
    return cleaning;
  });
  ASSERT_TRUE(cleaning) << "the character never cleaned a lounger";
  EXPECT_EQ(stats.errorLines, 1);
  EXPECT_EQ(log.ErrorCount(), log.Count("Saved File not found")) << "only the first start's missing save";
}

// A save that cannot be written at the end loses the run's progress: the run must say so.
TEST(HeadlessRun, KnowsWhenTheLastSaveFailed) {
  LogCapture log;
  Options options = HeadlessOptions();
  options.frames = 600;
  {
    ScopedDataFolder folder;
    HeadlessRun saved(BeachClub(), options);
    saved.Run();
    EXPECT_TRUE(saved.progressSaved());
  }
  ScopedDataFolder folder;
  HeadlessRun lost(BeachClub(), options);
  int frames = 0;
  lost.Run(nullptr, [&] {
    // The folder goes away under the game (a removed disk, another program).
    if (++frames == 300) std::filesystem::remove_all(folder.path());
    return frames > 300;
  });
  EXPECT_FALSE(lost.progressSaved());
  EXPECT_TRUE(log.Contains("Save failed"));
}

TEST(LidoBinary, ABadLevelOrCommandLineExitsWithStatusTwo) {
  ScopedDataFolder folder;
  const std::filesystem::path level = folder.File("broken.json");
  std::ofstream(level) << R"({"name": "Beach club"})";
  const std::string lido = std::string(LIDO_BINARY_DIR) + "/lido";
  const std::string quiet = " 2>" + folder.File("err.txt").string();
  const std::string run = lido + " --headless --frames 1 --data-dir " + folder.path().string();
  auto status = [](int raw) { return WEXITSTATUS(raw); };
  EXPECT_EQ(status(std::system((run + " --level " + level.string() + quiet).c_str())), 2);
  std::ifstream err(folder.File("err.txt"));
  std::string message((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
  EXPECT_EQ(message, "lido: broken.json: the level: misses the key \"beach\"\n");
  EXPECT_EQ(status(std::system((run + " --speed fast" + quiet).c_str())), 2);
  // Outputs go beside the data folder, never into it.
  TemporaryFolder outputs;
  const std::string summary = outputs.File("s.json").string();
  EXPECT_EQ(status(std::system((run + " --bot --summary " + summary + quiet + " >/dev/null").c_str())), 0);
  std::ifstream in(summary);
  const nlohmann::json s = nlohmann::json::parse(in);
  for (const char* key : {"level",
                          "resumed",
                          "atStart",
                          "gameSeconds",
                          "frames",
                          "wallSeconds",
                          "money",
                          "moneyEarned",
                          "moneyPaid",
                          "moneyFound",
                          "moneyOnSand",
                          "moneyInFlight",
                          "guestsServed",
                          "guestsPerMinute",
                          "tutorialStep",
                          "tutorialFinishedAt",
                          "loungersUnlocked",
                          "loungersTotal",
                          "zonesUnlocked",
                          "zonesTotal",
                          "everythingUnlockedAt",
                          "helpers",
                          "firstHelperAffordableAt",
                          "firstHelperAt",
                          "upgradesBought",
                          "towelsLost",
                          "errorLines"}) {
    EXPECT_TRUE(s.contains(key)) << key;
  }
  EXPECT_EQ(s["frames"], 1);
}

}  // namespace
}  // namespace lido
