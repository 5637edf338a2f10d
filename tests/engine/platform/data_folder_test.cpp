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

namespace lido {
namespace {

// Sets or unsets an environment variable for the scope of a test.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DataFolder, UserFolderFollowsTheDesktopConvention) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* expected;
  };
  const Case cases[] = {
      {"/data", "/home/ana", "/data/game"},
      {"", "/home/ana", "/home/ana/.local/share/game"},
      {nullptr, "/home/ana", "/home/ana/.local/share/game"},
      {nullptr, nullptr, ""},
  };
  for (const Case& c : cases) {
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(DataFolder::UserFolder("game"), std::filesystem::path(c.expected)) << (c.xdg ? c.xdg : "(unset)");
  }
}

TEST(DataFolder, TheCommandLineFolderWinsOverTheDefault) {
  TemporaryFolder temp;
  ScopedEnv xdg("XDG_DATA_HOME", temp.File("xdg").c_str());
  ASSERT_TRUE(DataFolder::Choose(temp.File("given"), "game"));
  EXPECT_EQ(DataFolder::Path(), temp.File("given"));
  ASSERT_TRUE(DataFolder::Choose({}, "game"));
  EXPECT_EQ(DataFolder::Path(), temp.File("xdg") / "game");
  DataFolder::Clear();
}

TEST(DataFolder, NothingIsChosenUntilTheGameChooses) {
  DataFolder::Clear();
  EXPECT_FALSE(DataFolder::IsSet());
  EXPECT_TRUE(DataFolder::File("game.save").empty());
}

TEST(DataFolder, SetCreatesTheFolder) {
  TemporaryFolder temp;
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
    ScopedDataFolder scoped;
    inner = scoped.path();
    EXPECT_EQ(DataFolder::Path(), inner);
    std::ofstream(scoped.File("x")) << "x";
  }
  EXPECT_EQ(DataFolder::Path(), outer.path());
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
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
  const DataFolderLock first(folder, "lido");
  const DataFolderLock second(folder, "lido");
  EXPECT_TRUE(first.held());
  EXPECT_TRUE(second.heldByAnotherGame()) << second.error();
}

}  // namespace
}  // namespace lido
