// The save's older generations: how a write rotates them, what a crash at each step of that
// leaves, and which one the game restores when the newest cannot be read.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/scoped_data_folder.h"
#include "engine/platform/temporary_folder.h"
#include "game/engine_names.h"
#include "game/core/player_data.h"
#include "game/core/save_file.h"
#include "game/core/save_system.h"
#include "tests/support/file_bytes.h"

namespace lido {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::WriteBytes;

PlayerData Money(int32_t money) {
  PlayerData d;
  d.tutorialPlayed = true;
  d.tutorialStep = 7;
  d.tableCapacity = 3;
  d.cleaningTime = 3.f;
  d.helperCleaningTime = 7.f;
  d.helperMaxStack = 2;
  d.washingTime = 5.f;
  d.washingCapacity = 3;
  d.money = money;
  return d;
}

// The money each generation holds, 0 to kGenerations; -1 for a missing or unreadable one.
std::vector<int> MoneyByGeneration(const SaveFile& save) {
  std::vector<int> money;
  for (int g = 0; g <= SaveFile::kGenerations; ++g) {
    const SaveFile::ReadResult read = save.Read(g);
    money.push_back(read ? read.data->money : -1);
  }
  return money;
}

// Saves holding 1, 2, 3, 4: the save holds 4, generation 3 holds 1.
void WriteFour(SaveFile& save) {
  for (int money = 1; money <= 4; ++money) ASSERT_TRUE(save.Write(Money(money)));
}

TEST(SaveGenerations, EachWriteMovesTheOlderSavesUpAndDropsTheOldest) {
  ScopedDataFolder folder;
  SaveFile save;
  ASSERT_TRUE(save.Write(Money(1)));
  EXPECT_EQ(MoneyByGeneration(save), (std::vector<int>{1, -1, -1, -1}));
  ASSERT_TRUE(save.Write(Money(2)));
  EXPECT_EQ(MoneyByGeneration(save), (std::vector<int>{2, 1, -1, -1}));
  for (int money = 3; money <= 6; ++money) ASSERT_TRUE(save.Write(Money(money)));
  EXPECT_EQ(MoneyByGeneration(save), (std::vector<int>{6, 5, 4, 3}));
  EXPECT_EQ(save.GenerationPath(2), folder.File("TamselGames.save.2"));

  // A later run's first write checks the save it finds before keeping it as generation 1; a
  // damaged one is not kept.
  WriteBytes(save.path(), "not a save");
  SaveFile later;
  ASSERT_TRUE(later.Write(Money(7)));
  EXPECT_EQ(MoneyByGeneration(later), (std::vector<int>{7, 5, 4, 3}));
}

struct Crash {};

// A write stopped after any of its steps (as kill -9 or a power cut would) leaves the last good
// save readable, and the game restores either it or the new one; the next write sets it right.
TEST(SaveGenerations, ACrashAtEveryStepOfAWriteKeepsTheLastGoodSave) {
  using Step = SaveFile::Step;
  for (const Step crashAt :
       {Step::TemporaryWritten, Step::ThirdReplaced, Step::SecondReplaced, Step::FirstReplaced, Step::SaveReplaced}) {
    SCOPED_TRACE(static_cast<int>(crashAt));
    ScopedDataFolder folder;
    {
      SaveFile save;
      WriteFour(save);
      save.afterStep = [crashAt](Step step) {
        if (step == crashAt) throw Crash{};
      };
      EXPECT_THROW(save.Write(Money(5)), Crash);
    }
    // Every name that is there holds a whole save, one of the last ones written.
    const SaveFile after;
    for (const int money : MoneyByGeneration(after)) {
      if (money != -1) {
        EXPECT_GE(money, 1);
      }
    }
    const SaveSystem::Loaded loaded = SaveSystem::LoadPlayer();
    ASSERT_TRUE(loaded.data);
    EXPECT_EQ(loaded.data->money, crashAt == Step::SaveReplaced ? 5 : 4);
    EXPECT_EQ(loaded.generation, 0);
    EXPECT_TRUE(loaded.notice.empty());

    SaveFile next;
    ASSERT_TRUE(next.Write(Money(6)));
    const std::vector<int> money = MoneyByGeneration(next);
    EXPECT_EQ(money[0], 6);
    EXPECT_EQ(money[1], crashAt == Step::SaveReplaced ? 5 : 4);
    EXPECT_TRUE(next.BadFiles().empty());
  }
}

// The same with a real kill -9, at whatever moment of the writes it lands.
TEST(SaveGenerations, KillNineWhileSavingNeverLosesTheLastGoodSave) {
  for (int round = 0; round < 12; ++round) {
    TemporaryFolder folder;
    const fs::path file = folder.File(SaveFile::kFileName);
    {
      SaveFile save(file);
      ASSERT_TRUE(save.Write(Money(1)));
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      SaveFile save(file);
      for (int money = 2;; ++money) save.Write(Money(money));
    }
    std::this_thread::sleep_for(std::chrono::microseconds(300 + 700 * round));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);

    const SaveFile after(file);
    const SaveFile::ReadResult read = after.Read();
    ASSERT_TRUE(read) << "round " << round << ": " << read.error;
    const std::vector<int> money = MoneyByGeneration(after);
    // The generations are earlier saves (killed between linking the save as generation 1 and
    // renaming the new one in, generation 1 is the save itself).
    for (size_t g = 1; g < money.size(); ++g) {
      if (money[g] != -1) {
        EXPECT_LE(money[g], money[0]) << "round " << round;
      }
    }
  }
}

// Which save the game restores when the newest ones are damaged, and what it tells the player.
TEST(SaveGenerations, ADamagedNewestSaveRestoresTheNewestGoodGeneration) {
  struct Case {
    std::vector<int> damaged;  // generations written over with junk
    std::optional<int> money;  // what the club starts with; nothing for a new club
    int generation;
    const char* notice;
  };
  const Case cases[] = {
      {{}, 4, 0, ""},
      {{0}, 3, 1, "The last save was damaged.\nRestored backup 1 ("},
      {{0, 1}, 2, 2, "Restored backup 2 ("},
      {{1}, 4, 0, ""},
      {{0, 1, 2}, 1, 3, "Restored backup 3 ("},
      {{0, 1, 2, 3}, std::nullopt, 0, "The last save was damaged and no backup could be read.\nA new club starts."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.damaged));
    ScopedDataFolder folder;
    {
      SaveFile save;
      WriteFour(save);
      for (const int g : c.damaged) WriteBytes(save.GenerationPath(g), "damaged " + std::to_string(g));
    }
    const SaveSystem::Loaded loaded = SaveSystem::LoadPlayer();
    EXPECT_FALSE(loaded.unreadable);
    ASSERT_EQ(loaded.data.has_value(), c.money.has_value());
    if (c.money) {
      EXPECT_EQ(loaded.data->money, *c.money);
    }
    EXPECT_EQ(loaded.generation, c.generation);
    EXPECT_NE(loaded.notice.find(c.notice), std::string::npos) << loaded.notice;
    if (std::string(c.notice).empty()) {
      EXPECT_TRUE(loaded.notice.empty()) << loaded.notice;
    }

    // Every damaged file that was read is kept aside, whole; the generation that was restored
    // stays and the next save goes in front of it.
    SaveFile save;
    const size_t readDamaged = c.generation == 0 && c.money ? 0 : c.damaged.size();
    const std::vector<fs::path> bad = save.BadFiles();
    ASSERT_EQ(bad.size(), readDamaged);
    if (!bad.empty()) {
      EXPECT_EQ(ReadBytes(bad.front()).rfind("damaged ", 0), 0u);
    }
    ASSERT_TRUE(save.Write(Money(9)));
    EXPECT_EQ(save.Read().data->money, 9);
    if (c.generation > 0) {
      EXPECT_EQ(save.Read(c.generation).data->money, *c.money);
    }
  }
}

TEST(SaveGenerations, AMissingSaveBesideItsGenerationsRestoresTheNewest) {
  ScopedDataFolder folder;
  {
    SaveFile save;
    WriteFour(save);
    fs::remove(save.path());
  }
  const SaveSystem::Loaded loaded = SaveSystem::LoadPlayer();
  ASSERT_TRUE(loaded.data);
  EXPECT_EQ(loaded.data->money, 3);
  EXPECT_EQ(loaded.notice.rfind("The last save was missing.\nRestored backup 1 (", 0), 0u) << loaded.notice;
}

TEST(SaveGenerations, TellsHowOldASaveIs) {
  const std::pair<int64_t, const char*> cases[] = {
      {0, "less than a minute"}, {59, "less than a minute"}, {60, "1 minute"},      {150, "2 minutes"},
      {3600, "1 hour"},          {7 * 3600, "7 hours"},      {2 * 86400, "2 days"},
  };
  for (const auto& [seconds, words] : cases) EXPECT_EQ(SaveSystem::AgeWords(seconds), words) << seconds;
}

// A save that is a link is written through to the file it names, whose folder then holds the
// generations: the link stays, and no second save appears beside it.
TEST(SaveGenerations, ASaveThatIsALinkIsWrittenThroughToItsTarget) {
  TemporaryFolder elsewhere;
  ScopedDataFolder folder;
  const fs::path target = elsewhere.File("cloud.save");
  SaveFile save;
  fs::create_symlink(target, save.path());
  ASSERT_TRUE(save.Write(Money(1)));
  ASSERT_TRUE(save.Write(Money(2)));

  EXPECT_TRUE(fs::is_symlink(save.path()));
  EXPECT_EQ(save.Read().data->money, 2);
  EXPECT_EQ(SaveFile(target).Read().data->money, 2);
  EXPECT_EQ(SaveFile(target).Read(1).data->money, 1);
  EXPECT_TRUE(fs::exists(elsewhere.File("cloud.save.1")));
  EXPECT_FALSE(fs::exists(folder.File("TamselGames.save.1")));

  // Damaged behind its link: the damaged file is kept aside beside the target and the older
  // generation restored; the next save goes through the link again.
  WriteBytes(target, "damaged");
  const SaveSystem::Loaded loaded = SaveSystem::LoadPlayer();
  ASSERT_TRUE(loaded.data);
  EXPECT_EQ(loaded.data->money, 1);
  EXPECT_EQ(SaveFile().BadFiles().size(), 1u);
  EXPECT_EQ(SaveFile().BadFiles().front().parent_path(), elsewhere.path());
  SaveFile again;
  ASSERT_TRUE(again.Write(Money(3)));
  EXPECT_TRUE(fs::is_symlink(again.path()));
  EXPECT_EQ(SaveFile(target).Read().data->money, 3);
}

}  // namespace
}  // namespace lido
