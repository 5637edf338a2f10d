#include "engine/platform/new_file.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/temporary_folder.h"
#include "game/engine_names.h"
#include "tests/support/file_bytes.h"

namespace lido {
namespace {

namespace fs = std::filesystem;

// A screenshot goes only into a file that did not exist: whatever holds the name keeps it, and a
// link there (even one pointing nowhere) is not followed.
TEST(NewFile, WritesOnlyWhereNothingIsYet) {
  TemporaryFolder folder;
  const fs::path picture = folder.File("picture.png");
  test::WriteBytes(picture, "the player's picture");
  fs::create_symlink(picture, folder.File("link.png"));
  fs::create_symlink(folder.File("nowhere.png"), folder.File("dangling.png"));
  fs::create_directory(folder.File("folder.png"));

  for (const char* taken : {"picture.png", "link.png", "dangling.png", "folder.png"}) {
    SCOPED_TRACE(taken);
    std::string error;
    EXPECT_FALSE(NewFile::Write(folder.File(taken), "shot", &error));
    EXPECT_EQ(error, folder.File(taken).string() + " already exists; the game does not replace it");
  }
  EXPECT_EQ(test::ReadBytes(picture), "the player's picture");
  EXPECT_FALSE(fs::exists(folder.File("nowhere.png")));

  ASSERT_TRUE(NewFile::Write(folder.File("new.png"), "shot"));
  EXPECT_EQ(test::ReadBytes(folder.File("new.png")), "shot");
  std::string error;
  EXPECT_FALSE(NewFile::Write(folder.File("gone/new.png"), "shot", &error));
  EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
}

}  // namespace
}  // namespace lido
