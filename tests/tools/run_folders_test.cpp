/*
 * Checks which folders a run gets for its save and its logs, given the environment and the
 * options. The first test sets three variables afresh for each row of a table, fills in the
 * options by hand without the command-line parser, and compares both folders that come back. The
 * second asks for the whole list of game folders, which takes no options. Both set the variables
 * first, because the environment belongs to the whole process and must be in place before the
 * folders are asked for.
 */
#include "tools/lido/run_folders.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/scoped_env.h"

namespace lido {
namespace {

using test::ScopedEnv;

// Where a run's save and logs go, for each way the environment and the command line name them.
TEST(RunFolders, SavesStayInTheDataFolderAndLogsGoToTheStateFolder) {
  struct Case {
    const char* what;
    const char* xdgData;
    const char* xdgState;
    const char* home;
    const char* dataDir;
    bool headless;
    const char* data;
    const char* state;
  };
  const Case cases[] = {
      {"XDG set", "/xdg/data", "/xdg/state", "/home/ana", "", false, "/xdg/data/lido", "/xdg/state/lido"},
      {"XDG set, headless", "/xdg/data", "/xdg/state", "/home/ana", "", true, "/xdg/data/lido-headless",
       "/xdg/state/lido-headless"},
      {"XDG unset", nullptr, nullptr, "/home/ana", "", false, "/home/ana/.local/share/lido",
       "/home/ana/.local/state/lido"},
      {"XDG empty, headless", "", "", "/home/ana", "", true, "/home/ana/.local/share/lido-headless",
       "/home/ana/.local/state/lido-headless"},
      {"only XDG_DATA_HOME", "/xdg/data", nullptr, "/home/ana", "", false, "/xdg/data/lido",
       "/home/ana/.local/state/lido"},
      {"--data-dir", "/xdg/data", "/xdg/state", "/home/ana", "/mine", false, "/mine", "/mine"},
      {"--data-dir, headless", nullptr, nullptr, nullptr, "/mine", true, "/mine", "/mine"},
      // Without a state folder the logs stay beside the save rather than nowhere.
      {"only XDG_DATA_HOME, no HOME", "/xdg/data", nullptr, nullptr, "", false, "/xdg/data/lido", "/xdg/data/lido"},
      {"nothing set", nullptr, nullptr, nullptr, "", false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // These need names: an unnamed object would be gone at the semicolon, before the folders are
    // asked for. They last until the end of the round, so the next row starts with its own.
    const ScopedEnv data("XDG_DATA_HOME", c.xdgData);
    const ScopedEnv state("XDG_STATE_HOME", c.xdgState);
    const ScopedEnv home("HOME", c.home);
    Options options;
    options.dataDir = c.dataDir;
    options.headless = c.headless;
    const RunFolders folders = RunFolders::For(options);
    EXPECT_EQ(folders.data, std::filesystem::path(c.data));
    EXPECT_EQ(folders.state, std::filesystem::path(c.state));
  }
}

TEST(RunFolders, TheGamesFoldersAreThePlayersAndTheHeadlessOnes) {
  const ScopedEnv data("XDG_DATA_HOME", "/xdg/data");
  const ScopedEnv state("XDG_STATE_HOME", nullptr);
  const ScopedEnv home("HOME", "/home/ana");
  std::vector<std::filesystem::path> folders = RunFolders::GameFolders();
  // The order of the list is not part of the check, so it is sorted to match the expected one.
  // Comparing whole lists also catches an extra folder or a duplicate.
  std::sort(folders.begin(), folders.end());
  EXPECT_EQ(folders,
            (std::vector<std::filesystem::path>{"/home/ana/.local/state/lido", "/home/ana/.local/state/lido-headless",
                                                "/xdg/data/lido", "/xdg/data/lido-headless"}));
}

}  // namespace
}  // namespace lido
