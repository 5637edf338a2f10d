/*
 * Checks how the folder for the save and the folder for the logs are chosen, and how a lock tells
 * a second game that a folder is in use. The choice is static state in DataFolder, shared by the
 * tests of one process, so a test that chooses a folder directly ends with Clear, while the others
 * hold a ScopedDataFolder that puts the previous choice back. A folder that cannot be made is
 * produced by putting a plain file where its parent would be, and LogCapture counts the errors
 * logged.
 */
#include "engine/platform/data_folder.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/data_folder_lock.h"
#include "engine/platform/scoped_data_folder.h"
#include "engine/platform/temporary_folder.h"
#include "game/engine_names.h"
#include "tests/support/scoped_env.h"

namespace lido {
namespace {

using test::ScopedEnv;

TEST(DataFolder, UserFoldersFollowTheDesktopConvention) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* data;
    const char* state;
  };
  // An empty XDG variable counts the same as an unset one: the path is then built from HOME, under
  // .local/share for data and .local/state for state. With HOME unset as well, the result is an
  // empty path.
  const Case cases[] = {
      {"/xdg", "/home/ana", "/xdg/game", "/xdg/game"},
      {"", "/home/ana", "/home/ana/.local/share/game", "/home/ana/.local/state/game"},
      {nullptr, "/home/ana", "/home/ana/.local/share/game", "/home/ana/.local/state/game"},
      {nullptr, nullptr, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
    ScopedEnv data("XDG_DATA_HOME", c.xdg);
    ScopedEnv state("XDG_STATE_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(DataFolder::UserFolder("game"), std::filesystem::path(c.data));
    EXPECT_EQ(DataFolder::UserStateFolder("game"), std::filesystem::path(c.state));
  }
}

// The command line's folder holds everything; the user's folders split the save from the logs.
TEST(DataFolder, TheCommandLineFolderWinsOverTheDefault) {
  TemporaryFolder temp;
  ScopedEnv xdg("XDG_DATA_HOME", temp.File("xdg").c_str());
  ScopedEnv state("XDG_STATE_HOME", temp.File("state").c_str());
  ASSERT_TRUE(DataFolder::Choose(temp.File("given"), "game"));
  EXPECT_EQ(DataFolder::Path(), temp.File("given"));
  EXPECT_EQ(DataFolder::StateFile("log.txt"), temp.File("given") / "log.txt");
  // An empty path means that no folder was given, so the XDG variables decide. The state folder
  // must exist afterwards although no log has been written to it.
  ASSERT_TRUE(DataFolder::Choose({}, "game"));
  EXPECT_EQ(DataFolder::Path(), temp.File("xdg") / "game");
  EXPECT_EQ(DataFolder::StateFile("log.txt"), temp.File("state") / "game" / "log.txt");
  EXPECT_TRUE(std::filesystem::is_directory(temp.File("state") / "game"));
  // A new data folder brings the logs back beside it until told otherwise.
  ASSERT_TRUE(DataFolder::Set(temp.File("given")));
  EXPECT_EQ(DataFolder::StatePath(), temp.File("given"));
  DataFolder::Clear();
  EXPECT_TRUE(DataFolder::StateFile("log.txt").empty());
}

// A state folder that cannot be made leaves the logs beside the save, where they are still kept.
TEST(DataFolder, AStateFolderThatCannotBeMadeKeepsTheLogsInTheDataFolder) {
  ScopedDataFolder chosen;
  std::ofstream(chosen.File("file")) << "x";
  LogCapture log;

  // Nothing can be created below a plain file, whatever the user's rights, so this fails for root
  // too.
  EXPECT_FALSE(DataFolder::SetState(chosen.File("file") / "state"));

  EXPECT_EQ(DataFolder::StatePath(), chosen.path());
  EXPECT_EQ(log.ErrorCount(), 1);
}

TEST(DataFolder, NothingIsChosenUntilTheGameChooses) {
  DataFolder::Clear();
  EXPECT_FALSE(DataFolder::IsSet());
  EXPECT_TRUE(DataFolder::File("game.save").empty());
}

TEST(DataFolder, SetCreatesTheFolder) {
  TemporaryFolder temp;
  // None of a, b and game exists yet, so Set has to make the parents as well as the last folder.
  const std::filesystem::path folder = temp.File("a/b/game");
  ASSERT_TRUE(DataFolder::Set(folder));
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_EQ(DataFolder::File("prefs.json"), folder / "prefs.json");
  DataFolder::Clear();
}

TEST(DataFolder, AFolderThatCannotBeMadeKeepsThePreviousChoice) {
  ScopedDataFolder chosen;
  const std::filesystem::path blocker = chosen.File("file");
  std::ofstream(blocker) << "x";
  LogCapture log;

  EXPECT_FALSE(DataFolder::Set(blocker / "game"));

  EXPECT_EQ(DataFolder::Path(), chosen.path());
  EXPECT_EQ(log.ErrorCount(), 1);
}

TEST(ScopedDataFolder, RestoresThePreviousChoiceAndRemovesItsFolder) {
  TemporaryFolder outer;
  ASSERT_TRUE(DataFolder::Set(outer.path()));
  std::filesystem::path inner;
  {
    // Set moves the logs back beside the data, so a scope that restored the data folder alone
    // would lose this separate state folder. The StatePath check after the block catches that.
    ASSERT_TRUE(DataFolder::SetState(outer.File("state")));
    ScopedDataFolder scoped;
    inner = scoped.path();
    EXPECT_EQ(DataFolder::Path(), inner);
    EXPECT_EQ(DataFolder::StatePath(), inner);
    // A file inside means that removing the scope's folder has to remove its contents too.
    std::ofstream(scoped.File("x")) << "x";
  }
  EXPECT_EQ(DataFolder::Path(), outer.path());
  EXPECT_EQ(DataFolder::StatePath(), outer.File("state"));
  EXPECT_FALSE(std::filesystem::exists(inner));
  DataFolder::Clear();
}

// Only a lock another game holds is a reason to close a game; a folder or a lock file this user
// may not write says so. (Root may write anything: nothing to see then.)
TEST(DataFolderLock, SaysWhatIsWrongWithAFolderNoGameUses) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes read-only files";
  TemporaryFolder root;
  const auto folder = root.File("read-only");
  const auto lockFile = root.File("lock-read-only");
  std::filesystem::create_directory(folder);
  std::filesystem::create_directory(lockFile);
  std::ofstream(lockFile / "lido.lock") << "";
  // Read and execute without write lets the lock look into the folder but not create a file there.
  // In the other case the folder is writable and only the lock file already in it is read-only.
  std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  std::filesystem::permissions(lockFile / "lido.lock", std::filesystem::perms::owner_read);
  const struct {
    std::filesystem::path folder;
    std::string error;
  } cases[] = {
      {folder, "the data folder " + folder.string() + " cannot be written by this user (Permission denied)"},
      {lockFile, "the lock file " + (lockFile / "lido.lock").string() + " cannot be written by this user"},
  };
  for (const auto& c : cases) {
    const DataFolderLock lock(c.folder, "lido");
    EXPECT_FALSE(lock.held());
    EXPECT_FALSE(lock.heldByAnotherGame());
    EXPECT_TRUE(lock.error().starts_with(c.error)) << lock.error();
  }
  // The folder needs its write permission back before it can be locked. Both locks belong to this
  // one process, and the second must still be refused for as long as the first is alive.
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
  const DataFolderLock first(folder, "lido");
  const DataFolderLock second(folder, "lido");
  EXPECT_TRUE(first.held());
  EXPECT_TRUE(second.heldByAnotherGame()) << second.error();
}

}  // namespace
}  // namespace lido
