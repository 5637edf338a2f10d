#include "game/core/language.h"
#include "game/core/club_progress.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/scoped_data_folder.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/engine_names.h"
#include "game/core/game_manager.h"
#include "game/core/player.h"
#include "game/core/player_data.h"
#include "game/core/progress_file.h"
#include "game/core/save_file.h"
#include "game/club/seats_manager.h"
#include "game/club/unlockable_object.h"
#include "game/level/club_scene.h"
#include "tests/support/beach_club.h"
#include "tools/lido/headless_run.h"
#include "tests/support/headless_options.h"

namespace lido {
namespace {

using test::BeachClub;
using test::PierClub;

constexpr int64_t kNow = 1800000000;
constexpr float kFrame = 1.f / 60.f;

PlayerData SavedClub(int helpers) {
  PlayerData d;
  d.tutorialStep = 7;
  d.tableCapacity = 6;
  d.cleaningTime = 3.f;
  d.helperCleaningTime = 7.f;
  d.helperAmount = helpers;
  d.helperMaxStack = 2;
  d.washingTime = 5.f;
  d.washingCapacity = 3;
  d.money = 100;
  return d;
}

// Builds the beach's club and plays it until its loading screen has gone.
struct Club {
  Engine engine;
  ClubScene club;
  explicit Club(const Level& level, int64_t now = kNow) {
    club = BuildClubScene(engine, level);
    club.progress->clock = [now] { return now; };
    for (int i = 0; i < 30; ++i) engine.Frame(kFrame);
  }
};

// Back after a while, the helpers' work is paid at the saved rate of 60 a minute.
TEST(ClubProgressTest, PaysTheHelpersTimeAwayOnThePanelBeforePlay) {
  struct Case {
    const char* name;
    int64_t away;
    int helpers;
    int paid;
  };
  const std::vector<Case> cases = {
      {"back at once", 0, 2, 0},
      {"two minutes", 120, 2, 120},
      {"ten hours, paid as eight", 10 * 3600, 2, 8 * 3600},
      {"no helpers", 3600, 0, 0},
      {"the clock went backwards", -3600, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedDataFolder folder;
    LogCapture log;
    // The progress file first: the game reads it once, at the first look at the saves.
    ProgressFile::Progress saved;
    saved.Open(1).helpersRate = 60.0;
    saved.savedAt = kNow - c.away;
    ASSERT_TRUE(ProgressFile::Write(saved));
    ASSERT_TRUE(SaveFile().Write(SavedClub(c.helpers)));

    Club club(BeachClub());
    EXPECT_EQ(club.club.progress->paidWhileAway(), c.paid);
    EXPECT_EQ(club.club.player->money, 100 + c.paid);
    EXPECT_EQ(club.club.pages.awayPanel->activeSelf(), c.paid > 0);
    if (c.paid > 0) {
      EXPECT_NE(club.club.pages.awayText->text.find(FormatCount(c.paid)), std::string::npos);
      // Paid once: the progress file now holds the time of the payment.
      EXPECT_EQ(ProgressFile::Read().progress.savedAt, kNow);
      club.club.pages.awayButton->onClick.Invoke();
      EXPECT_FALSE(club.club.pages.awayPanel->activeSelf());
    }
  }
}

TEST(ClubProgressTest, TheMenuLeadsBackToTheFinishedBeach) {
  ScopedDataFolder folder;
  LogCapture log;
  ProgressFile::Progress progress;
  progress.Open(1).finished = true;
  progress.Open(2);
  progress.played = 2;
  ASSERT_TRUE(ProgressFile::Write(progress));
  static_cast<void>(GameManager::TakeBeachRequest());

  {
    Club pier(PierClub());
    EXPECT_EQ(pier.club.pages.levelText->text, "Level 2");
    ASSERT_TRUE(pier.club.pages.otherBeachButton->gameObject().activeInHierarchy());
    EXPECT_EQ(pier.club.pages.otherBeachText->text, "Back to level 1");
    pier.club.pages.otherBeachButton->onClick.Invoke();
    EXPECT_EQ(GameManager::TakeBeachRequest(), 1);
    EXPECT_EQ(ProgressFile::Read().progress.played, 1);
    EXPECT_EQ(ProgressFile::PlayedBeach(), 1);
    // The pier's club was saved in its own folder as the player left it.
    EXPECT_TRUE(SaveFile(ProgressFile::SavePath(2)).Exists());
    EXPECT_FALSE(SaveFile(ProgressFile::SavePath(1)).Exists());
  }

  // Back on the first beach (one club at a time, as the game builds them), complete, the pier is not sold again.
  Club first(BeachClub());
  first.club.seatsManager->OfferNextBeach();
  EXPECT_FALSE(first.club.nextBeachTag->gameObject().activeSelf());
  EXPECT_EQ(first.club.pages.otherBeachText->text, "On to level 2");
}

// The whole way from the first tap: the autoplay player completes the first beach, buys the
// next one, and plays on at the pier. A long run: ctest -L long (LIDO_LONG set).
TEST(SecondBeach, TheAutoplayPlayerCompletesTheFirstBeachAndPlaysTheSecond) {
  if (!std::getenv("LIDO_LONG")) GTEST_SKIP() << "a long run: ctest -L long";
  ScopedDataFolder folder;
  LogCapture log;
  static_cast<void>(GameManager::TakeBeachRequest());
  const Options options = test::BotOptions(100, 1);
  HeadlessRun run(BeachClub(), options, nullptr, [](int beach) -> std::optional<Level> {
    if (beach == 1) return BeachClub();
    if (beach == 2) return PierClub();
    return std::nullopt;
  });
  const RunStats stats = run.Run();
  ASSERT_EQ(stats.beaches.size(), 2u);
  EXPECT_EQ(stats.level, 2);
  const RunStats::Beach& first = stats.beaches[0];
  const RunStats::Beach& pier = stats.beaches[1];
  EXPECT_EQ(first.loungersUnlocked, first.loungersTotal);
  ASSERT_TRUE(first.everythingUnlockedAt);
  EXPECT_GT(pier.arrivedAt, *first.everythingUnlockedAt);
  EXPECT_TRUE(pier.tutorialFinishedAt) << "the pier's tutorial";
  EXPECT_GT(pier.loungersUnlocked, 6);
  EXPECT_GT(pier.guestsServed, 100);
  EXPECT_EQ(stats.errorLines, 1) << "the fresh start's missing save, and nothing else";
  // Every piece paid on either beach is accounted for.
  EXPECT_EQ(stats.moneyPaid + stats.moneyFound, stats.moneyEarned + stats.moneyOnSand + stats.moneyInFlight);
  // Each beach kept its own save; the progress file says which is played and which is done.
  const ProgressFile::ReadResult read = ProgressFile::Read();
  ASSERT_EQ(read.status, ProgressFile::Status::Loaded);
  EXPECT_EQ(read.progress.played, 2);
  ASSERT_TRUE(read.progress.Find(1));
  EXPECT_TRUE(read.progress.Find(1)->finished);
  EXPECT_TRUE(read.progress.Find(1)->everythingUnlockedAt);
  const SaveFile::ReadResult beach1 = SaveFile(ProgressFile::SavePath(1)).Read();
  ASSERT_TRUE(beach1);
  for (bool bought : *beach1.data->unlockedSeats) EXPECT_TRUE(bought);
  EXPECT_TRUE(SaveFile(ProgressFile::SavePath(2)).Read());
}

}  // namespace
}  // namespace lido
