#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/platform/temporary_folder.h"
#include "game/engine_names.h"
#include "tests/support/file_bytes.h"

namespace lido {
namespace {

namespace fs = std::filesystem;

// The log keeps growing only up to 1 MB: then it becomes log.txt.1, replacing the older one,
// and a new one begins; a game started on a full log starts a new one at once.
TEST(Log, AFileThatReachesOneMegabyteIsMovedAsideAndANewOneBegins) {
  TemporaryFolder folder;
  const fs::path file = folder.File("log.txt");
  test::WriteBytes(folder.File("log.txt.1"), "the oldest lines");
  test::WriteBytes(file, std::string(1024 * 1024 - 1, 'x') + "\n");
  {
    const LogCapture quiet;
    Log::SetFile(file.string());
    Log::Info("the first new line");
    EXPECT_EQ(fs::file_size(folder.File("log.txt.1")), 1024u * 1024u);
    EXPECT_EQ(test::ReadBytes(file), "the first new line\n");

    const std::string line(999, 'y');
    for (int i = 0; i < 1100; ++i) Log::Info(line);
    Log::SetFile("");
  }
  EXPECT_LE(fs::file_size(file), 1024u * 1024u);
  EXPECT_LE(fs::file_size(folder.File("log.txt.1")), 1024u * 1024u + 1000u);
  // The second turn moved the first new line aside with the lines after it.
  EXPECT_EQ(test::ReadBytes(folder.File("log.txt.1")).rfind("the first new line\nyyy", 0), 0u);
  EXPECT_FALSE(fs::exists(folder.File("log.txt.2")));
  EXPECT_EQ(fs::file_size(file) + fs::file_size(folder.File("log.txt.1")), 1100u * 1000u + 19u);
}

// Where the lines go: all of them to the file, the warnings and errors to the terminal.
class LogTerminal : public ::testing::Test {
 protected:
  ~LogTerminal() override {
    Log::SetVerbose(false);
    Log::SetFile("");
  }

  // What the terminal showed of one line of each level.
  std::string WriteEachLevel() {
    ::testing::internal::CaptureStderr();
    Log::Info("towel folded");
    Log::Warning("no sound");
    Log::Error("save missing");
    return ::testing::internal::GetCapturedStderr();
  }

  std::string File() const { return test::ReadBytes(folder_.File("log.txt")); }

  TemporaryFolder folder_;
};

TEST_F(LogTerminal, KeepsPlainLinesInTheFileUnlessVerbose) {
  Log::SetFile(folder_.File("log.txt").string());
  EXPECT_EQ(WriteEachLevel(), "warning: no sound\nerror: save missing\n");
  Log::SetVerbose(true);
  EXPECT_EQ(WriteEachLevel(), "towel folded\nwarning: no sound\nerror: save missing\n");
  const std::string once = "towel folded\nwarning: no sound\nerror: save missing\n";
  EXPECT_EQ(File(), once + once);
}

// With no file to keep them, plain lines would be lost: the terminal shows them.
TEST_F(LogTerminal, ShowsEveryLineWithoutAFile) {
  EXPECT_EQ(WriteEachLevel(), "towel folded\nwarning: no sound\nerror: save missing\n");
}

TEST_F(LogTerminal, CountsErrorLinesCapturedOrNot) {
  const int before = Log::errorCount();
  {
    LogCapture capture;
    Log::Error("one");
    Log::Warning("not an error");
  }
  ::testing::internal::CaptureStderr();
  Log::Error("two");
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(Log::errorCount() - before, 2);
}

}  // namespace
}  // namespace lido
