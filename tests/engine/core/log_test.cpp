#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/platform/temporary_folder.h"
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

}  // namespace
}  // namespace lido
