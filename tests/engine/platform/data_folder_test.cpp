#include "engine/platform/data_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/scoped_data_folder.h"
#include "engine/platform/temporary_folder.h"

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

}  // namespace
}  // namespace lido
