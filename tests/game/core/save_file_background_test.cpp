#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "engine/platform/atomic_file.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/scoped_data_folder.h"
#include "game/engine_names.h"
#include "game/core/player_data.h"
#include "game/core/save_file.h"
#include "tests/support/file_bytes.h"

namespace lido {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;

PlayerData Money(int32_t money) {
  PlayerData d;
  d.tutorialPlayed = true;
  d.unlockedSeats = std::vector<bool>{true, false};
  d.money = money;
  return d;
}

// Holds the worker in the middle of a write (its temporary written, nothing renamed) until the
// test lets it go, so that the test can act while a save is being written.
class HeldWrite {
 public:
  explicit HeldWrite(SaveFile& save) {
    save.afterStep = [this](SaveFile::Step step) {
      if (step == SaveFile::Step::SaveReplaced) {
        const std::lock_guard lock(mutex_);
        ++saves_;
      }
      if (step != SaveFile::Step::TemporaryWritten) return;
      std::unique_lock lock(mutex_);
      held_ = true;
      changed_.notify_all();
      changed_.wait(lock, [this] { return released_; });
    };
  }
  void WaitUntilHeld() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return held_; });
  }
  void Release() {
    const std::lock_guard lock(mutex_);
    released_ = true;
    changed_.notify_all();
  }
  int saves() {
    const std::lock_guard lock(mutex_);
    return saves_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool held_ = false;
  bool released_ = false;
  int saves_ = 0;
};

// Saves handed over while one is being written do not pile up: only the newest is written
// after it, and the one in the middle never touches the disk (nor the generations).
TEST(SaveFileInBackground, TheNewestWaitingSaveReplacesTheOlderOnes) {
  ScopedDataFolder folder;
  SaveFile save;
  ASSERT_TRUE(save.Write(Money(1)));
  HeldWrite hold(save);
  const uint64_t writing = save.WriteInBackground(Money(2));
  hold.WaitUntilHeld();
  save.WriteInBackground(Money(3));
  const uint64_t newest = save.WriteInBackground(Money(4));
  EXPECT_GT(newest, writing);
  hold.Release();
  save.WaitForBackground();

  EXPECT_EQ(hold.saves(), 2);
  EXPECT_EQ(save.Read().data->money, 4);
  EXPECT_EQ(save.Read(1).data->money, 2);
  EXPECT_EQ(save.Read(2).data->money, 1);
  const std::optional<SaveFile::Outcome> outcome = save.TakeFinished();
  ASSERT_TRUE(outcome);
  EXPECT_EQ(outcome->ticket, newest);
  EXPECT_TRUE(outcome->ok) << outcome->error;
  EXPECT_FALSE(save.TakeFinished()) << "an outcome is told once";
}

// The quit's save on the spot waits for the background one being written and is the save that
// stays: the older one still waiting is never written after it.
TEST(SaveFileInBackground, ASaveOnTheSpotWaitsForTheWorkerAndWins) {
  ScopedDataFolder folder;
  SaveFile save;
  HeldWrite hold(save);
  save.WriteInBackground(Money(10));
  hold.WaitUntilHeld();
  save.WriteInBackground(Money(20));
  // Most often the save on the spot is already waiting when the worker goes on.
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    hold.Release();
  });
  std::string error;
  EXPECT_TRUE(save.Write(Money(30), &error)) << error;
  EXPECT_EQ(ReadBytes(save.path()), Money(30).Serialize());
  release.join();
  save.WaitForBackground();

  EXPECT_EQ(ReadBytes(save.path()), Money(30).Serialize());
  const int32_t first = save.Read(1).data->money;
  EXPECT_TRUE(first == 10 || first == 20) << first;
}

TEST(SaveFileInBackground, AFailedSaveIsToldWithItsReasonAndLeavesThePreviousSave) {
  ScopedDataFolder folder;
  SaveFile save;
  ASSERT_TRUE(save.Write(Money(5)));
  // A folder in the temporary file's place cannot be opened as a file, even by an administrator.
  fs::create_directory(AtomicFile::TemporaryPathFor(save.path()));
  const uint64_t ticket = save.WriteInBackground(Money(6));
  save.WaitForBackground();
  const std::optional<SaveFile::Outcome> outcome = save.TakeFinished();
  ASSERT_TRUE(outcome);
  EXPECT_EQ(outcome->ticket, ticket);
  EXPECT_FALSE(outcome->ok);
  EXPECT_NE(outcome->error.find(AtomicFile::TemporaryPathFor(save.path()).filename().string()), std::string::npos)
      << outcome->error;
  EXPECT_EQ(save.Read().data->money, 5);
}

// The game may end (a quit without a save of its own, a test) right after an autosave was
// handed over: the save is written before the file goes.
TEST(SaveFileInBackground, TheLastSaveHandedOverIsWrittenBeforeTheFileGoes) {
  ScopedDataFolder folder;
  fs::path path;
  {
    SaveFile save;
    path = save.path();
    for (int32_t money = 1; money <= 5; ++money) save.WriteInBackground(Money(money));
  }
  EXPECT_EQ(ReadBytes(path), Money(5).Serialize());
  EXPECT_FALSE(fs::exists(AtomicFile::TemporaryPathFor(path)));
}

TEST(SaveFileInBackground, WithoutADataFolderTheOutcomeSaysSo) {
  DataFolder::Clear();
  SaveFile save;
  save.WriteInBackground(Money(1));
  save.WaitForBackground();
  const std::optional<SaveFile::Outcome> outcome = save.TakeFinished();
  ASSERT_TRUE(outcome);
  EXPECT_FALSE(outcome->ok);
  EXPECT_EQ(outcome->error, "no data folder chosen");
}

}  // namespace
}  // namespace lido
