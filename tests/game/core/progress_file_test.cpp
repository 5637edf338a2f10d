/*
 * Checks which beach the game plays for any state of the data folder, and what the helpers earn
 * while the player is away. Each beach has a save of its own, and the progress file says which are
 * open and which is played. When that file is absent or unusable, the saves found on disk decide
 * instead, and an unusable one is moved aside, not deleted. A SaveFile made without a path follows
 * the played beach, so the progress has to be settled before such a SaveFile is made.
 */
#include "game/core/progress_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/data_folder.h"
#include "engine/platform/scoped_data_folder.h"
#include "game/engine_names.h"
#include "game/core/away_earnings.h"
#include "game/core/player_data.h"
#include "game/core/save_file.h"
#include "tests/support/file_bytes.h"

namespace lido {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::WriteBytes;

// A fixed present time in seconds, handed to the calculations so that the results do not depend on
// the real clock.
constexpr int64_t kNow = 1800000000;

// The amount of money tells one beach's save from another's.
PlayerData Club(int32_t money) {
  PlayerData d;
  d.tutorialPlayed = true;
  d.tutorialStep = 7;
  d.money = money;
  return d;
}

std::vector<fs::path> KeptAside(const fs::path& folder) {
  std::vector<fs::path> kept;
  for (const auto& entry : fs::directory_iterator(folder)) {
    // Compares just the start of the name, so a kept file is found whatever follows the suffix.
    if (entry.path().filename().string().rfind(std::string(ProgressFile::kFileName) + ProgressFile::kBadSuffix, 0) == 0)
      kept.push_back(entry.path());
  }
  return kept;
}

// Every way a data folder can come: each with what the game then plays, and whether a progress
// file had to be kept aside. The beaches' saves must read the same afterwards in every case.
TEST(ProgressFileTest, ReadsEveryKindOfDataFolder) {
  // Without a value for progress no file is written, while an empty string writes an empty file:
  // the first is Absent, the second Damaged.
  struct Case {
    const char* name;
    std::optional<std::string> progress;  // nothing: no progress file
    bool beach2Save;
    ProgressFile::Status status;
    int played;
    std::vector<int> open;
    bool keptAside;
  };
  // The second beach leaves out most of its fields, so a reader must accept an entry without them.
  const std::string v1 =
      R"({"version":1,"played":2,"savedAt":1799990000,"beaches":[{"beach":1,"clubSeconds":4800,"helpersRate":90,)"
      R"("tutorialFinishedAt":200,"everythingUnlockedAt":4200,"finished":true},{"beach":2,"clubSeconds":60}]})";
  // A readable file wins over the saves: beach 1 is played again although beach 2 has a save. An
  // unusable one is ignored as a whole: the newer version names beach 3, but 2 is played because
  // that is the last beach with a save.
  const std::vector<Case> cases = {
      {"an old folder: the save at the top, no progress",
       std::nullopt,
       false,
       ProgressFile::Status::Absent,
       1,
       {1},
       false},
      {"no progress but a second beach's save", std::nullopt, true, ProgressFile::Status::Absent, 2, {1, 2}, false},
      {"version 1", v1, true, ProgressFile::Status::Loaded, 2, {1, 2}, false},
      {"version 1 played on beach 1 again",
       R"({"version":1,"played":1,"beaches":[{"beach":1},{"beach":2}]})",
       true,
       ProgressFile::Status::Loaded,
       1,
       {1, 2},
       false},
      {"a newer version",
       R"({"version":7,"played":3,"beaches":[]})",
       true,
       ProgressFile::Status::Newer,
       2,
       {1, 2},
       true},
      {"version 0", R"({"version":0,"played":1,"beaches":[]})", false, ProgressFile::Status::Damaged, 1, {1}, true},
      {"not JSON (a cut write)",
       std::string(R"({"version":1,"played":2,"bea)"),
       true,
       ProgressFile::Status::Damaged,
       2,
       {1, 2},
       true},
      {"an empty file", std::string(), false, ProgressFile::Status::Damaged, 1, {1}, true},
      {"played a beach that is not open",
       R"({"version":1,"played":2,"beaches":[{"beach":1}]})",
       false,
       ProgressFile::Status::Damaged,
       1,
       {1},
       true},
      {"a beach the club does not have",
       R"({"version":1,"played":1,"beaches":[{"beach":9}]})",
       false,
       ProgressFile::Status::Damaged,
       1,
       {1},
       true},
      {"a negative club time",
       R"({"version":1,"played":1,"beaches":[{"beach":1,"clubSeconds":-5}]})",
       false,
       ProgressFile::Status::Damaged,
       1,
       {1},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case, so that files kept aside by an earlier one are not counted
    // again.
    ScopedDataFolder folder;
    ASSERT_TRUE(SaveFile(ProgressFile::SavePath(1)).Write(Club(100)));
    if (c.beach2Save) {
      fs::create_directories(ProgressFile::SaveFolder(2));
      ASSERT_TRUE(SaveFile(ProgressFile::SavePath(2)).Write(Club(200)));
    }
    // Taken before the read, to prove afterwards that the read did not change this save.
    const std::string beach1 = ReadBytes(ProgressFile::SavePath(1));
    if (c.progress) WriteBytes(folder.File(ProgressFile::kFileName), *c.progress);

    // Reading may move the progress file away, so everything is judged from this one result; a
    // second call would no longer find the file.
    const ProgressFile::ReadResult read = ProgressFile::Read();
    EXPECT_EQ(read.status, c.status) << read.error;
    EXPECT_EQ(read.progress.played, c.played);
    std::vector<int> open;
    for (const ProgressFile::Beach& beach : read.progress.beaches) open.push_back(beach.number);
    EXPECT_EQ(open, c.open);
    EXPECT_EQ(KeptAside(folder.path()).size(), c.keptAside ? 1u : 0u);
    EXPECT_EQ(read.keptAs.has_value(), c.keptAside);
    if (c.keptAside) {
      // Moved and not copied: the old name is free again and the kept file holds the same bytes.
      EXPECT_FALSE(fs::exists(folder.File(ProgressFile::kFileName)));
      EXPECT_EQ(ReadBytes(*read.keptAs), *c.progress);
    }
    // Nothing of a beach's save is touched, and the played beach's is the one a SaveFile names.
    EXPECT_EQ(ReadBytes(ProgressFile::SavePath(1)), beach1);
    if (c.beach2Save) {
      EXPECT_EQ(SaveFile(ProgressFile::SavePath(2)).Read().data->money, 200);
    }
    EXPECT_EQ(ProgressFile::PlayedBeach(), c.played);
    // The default path must lead to the played beach, or the game would load and overwrite another
    // beach's save.
    EXPECT_EQ(SaveFile().path(), ProgressFile::SavePath(c.played));
  }
}

TEST(ProgressFileTest, KeepsWhatItWritesAndTheOldSaveStaysBeachOne) {
  ScopedDataFolder folder;
  // An old folder: beach 1 is the save where it always was.
  ASSERT_TRUE(SaveFile().Write(Club(321)));
  // With no progress file yet, the default save is the one at the top of the folder, which beach 1
  // goes on using.
  EXPECT_EQ(SaveFile().path(), folder.File(SaveFile::kFileName));
  // A reference to the shared progress: the changes made through it are what WriteCurrent stores.
  ProgressFile::Progress& progress = ProgressFile::Current();
  ProgressFile::Beach& first = progress.Open(1);
  first.clubSeconds = 5000.5;
  first.helpersRate = 80.25;
  first.tutorialFinishedAt = 190;
  first.finished = true;
  // Playing beach 2 also opens it, as there is no call to Open for it here.
  ProgressFile::PlayBeach(2);
  ASSERT_TRUE(ProgressFile::WriteCurrent());

  const ProgressFile::ReadResult read = ProgressFile::Read();
  ASSERT_EQ(read.status, ProgressFile::Status::Loaded) << read.error;
  EXPECT_EQ(read.progress.played, 2);
  // The test sets no time itself, so the write must have stamped it.
  ASSERT_TRUE(read.progress.savedAt.has_value());
  const ProgressFile::Beach* again = read.progress.Find(1);
  ASSERT_NE(again, nullptr);
  EXPECT_DOUBLE_EQ(again->clubSeconds, 5000.5);
  EXPECT_DOUBLE_EQ(again->helpersRate, 80.25);
  EXPECT_EQ(again->tutorialFinishedAt, 190);
  // A time that was never set has to come back absent and not as 0.
  EXPECT_FALSE(again->everythingUnlockedAt.has_value());
  EXPECT_TRUE(again->finished);
  EXPECT_TRUE(read.progress.IsOpen(2));
  // Beach 1's path still leads to the old save, even though beach 2 is now the one played.
  EXPECT_EQ(SaveFile(ProgressFile::SavePath(1)).Read().data->money, 321);
}

// The time away that is paid, and what it pays, from the progress file's time of the last save.
TEST(AwayEarningsTest, PaysTheHelpersTimeAwayWithinItsBounds) {
  // At 60 a minute one second pays one coin, so with helpers the money equals the paid seconds.
  struct Case {
    const char* name;
    std::optional<int64_t> savedAt;
    int helpers;
    int64_t paidSeconds;
    int money;  // at 60 a minute
  };
  // Less than two minutes pays nothing: 119 s gives 0 and 120 s gives 120. Ten hours are 36000 s
  // but stop at 28800. Having no helpers does not change the paid time, just the money.
  const std::vector<Case> cases = {
      {"back at once", kNow, 2, 0, 0},
      {"a minute and 59 seconds", kNow - 119, 2, 0, 0},
      {"two minutes", kNow - 120, 2, 120, 120},
      {"ten hours, paid as eight", kNow - 10 * 3600, 2, 8 * 3600, 8 * 3600},
      {"no helpers", kNow - 3600, 0, 3600, 0},
      {"the clock went backwards", kNow + 600, 2, 0, 0},
      {"no time of the last save", std::nullopt, 2, 0, 0},
      {"a last save before the clock could be right", 1000, 2, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(AwayEarnings::PaidSeconds(c.savedAt, kNow), c.paidSeconds);
    EXPECT_EQ(AwayEarnings::Money(60.0, c.helpers, c.savedAt, kNow), c.money);
  }
  // An hour away with three helpers still pays nothing when the rate is 0.
  EXPECT_EQ(AwayEarnings::Money(0.0, 3, kNow - 3600, kNow), 0) << "a rate never measured";
  // Here the present itself is far too early and lies before the last save, so no time may be
  // counted.
  EXPECT_EQ(AwayEarnings::PaidSeconds(kNow - 600, 1000), 0) << "a clock reset to 1970";
}

}  // namespace
}  // namespace lido
