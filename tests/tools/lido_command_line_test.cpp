// The game binary as a player or a script runs it: refusals before anything runs, one game per
// data folder, headless runs away from the player's save.

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/platform/data_folder_lock.h"
#include "engine/platform/temporary_folder.h"
#include "game/engine_names.h"
#include "game/core/player_data.h"
#include "game/core/product.h"
#include "game/core/save_file.h"
#include "game/level/level_loader.h"
#include "tests/support/file_bytes.h"
#include "tools/lido/run_stats.h"

namespace lido {
namespace {

namespace fs = std::filesystem;

using test::ReadBytes;

PlayerData Progress() {
  PlayerData d;
  d.tutorialPlayed = true;
  d.tutorialStep = 6;
  d.tableCapacity = 5;
  d.cleaningTime = 2.f;
  d.helperCleaningTime = 3.f;
  d.helperAmount = 1;
  d.helperMaxStack = 3;
  d.washingTime = 3.f;
  d.washingCapacity = 4;
  d.money = 321;
  return d;
}

class LidoCommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    lido_ = fs::path(LIDO_BINARY_DIR) / "lido";
    if (!fs::exists(lido_)) GTEST_SKIP() << "lido is not built in " << LIDO_BINARY_DIR;
    data_ = root_.File("data");
    fs::create_directory(data_);
    ASSERT_TRUE(SaveFile(save()).Write(Progress()));
    saved_ = ReadBytes(save());
  }

  fs::path save() const { return data_ / SaveFile::kFileName; }

  // Runs lido with `args` (XDG_DATA_HOME and XDG_STATE_HOME in the test's folder, so the
  // defaults land there too, unless `environment` says otherwise); returns the exit status and
  // keeps what it wrote on stderr.
  int Run(const std::string& args, const std::string& environment = "") {
    const fs::path err = root_.File("err.txt");
    const std::string env = environment.empty() ? "XDG_DATA_HOME=" + root_.File("home").string() +
                                                      " XDG_STATE_HOME=" + root_.File("state").string()
                                                : environment;
    const std::string command = "env " + env + " " + lido_.string() + " " + args + " >/dev/null 2>" + err.string();
    const int status = std::system(command.c_str());
    stderr_ = ReadBytes(err);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path lido_;
  TemporaryFolder root_;
  fs::path data_;
  std::string saved_;
  std::string stderr_;
};

// Each refusal comes before the game starts: no log, no new folder, the save as it was.
TEST_F(LidoCommandLine, BadValuesAreRefusedBeforeAnythingRuns) {
  const std::string run = "--headless --data-dir " + data_.string() + " ";
  const std::string out = root_.File("out").string();
  fs::create_directory(out);
  std::ofstream(root_.File("broken.json")) << R"({"name": "Beach club"})";
  // The player's own folder, which a headless run does not use.
  fs::create_directories(root_.File("home/lido"));
  const struct {
    std::string args;
    std::string message;
  } cases[] = {
      {run + "--minutes 1e300", "--minutes needs"},
      {run + "--minutes 1e-9", "--minutes needs"},
      {run + "--minutes nan", "--minutes needs"},
      {run + "--frames 0", "--frames needs"},
      {run + "--screenshot " + out + "/shot.png", "--screenshot needs the game window"},
      {run + "--frames 5 --after-frames 3", "--after-frames needs the game window"},
      {run + "--summary " + out + "/missing/s.json", "does not exist"},
      {run + "--report " + out, "is a folder"},
      {run + "--summary " + out + "/r.html --report " + out + "/r.html", "name the same file"},
      {run + "--summary " + save().string(), "is in the data folder"},
      {run + "--report " + (data_ / "prefs.json").string(), "is in the data folder"},
      {run + "--summary " + (data_ / "log.txt").string(), "is in the data folder"},
      {"--headless --summary " + root_.File("home/lido/TamselGames.save").string(), "is in the data folder"},
      {run + "--level " + root_.File("broken.json").string(), "misses the key \"beach\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    EXPECT_EQ(Run(c.args), 2) << stderr_;
    EXPECT_NE(stderr_.find(c.message), std::string::npos) << stderr_;
    EXPECT_EQ(ReadBytes(save()), saved_);
    EXPECT_FALSE(fs::exists(data_ / "log.txt"));
    EXPECT_FALSE(fs::exists(root_.File("home/lido-headless")));
  }
  // A refused level creates no data folder either.
  const fs::path fresh = root_.File("fresh");
  EXPECT_EQ(Run("--headless --data-dir " + fresh.string() + " --level " + root_.File("broken.json").string()), 2);
  EXPECT_FALSE(fs::exists(fresh));
}

// An output goes only to a new file, or over the summary or report that lido wrote there before:
// everything else at its name stays as it was, and the refusal comes before the run.
TEST_F(LidoCommandLine, OutputsReplaceOnlyWhatLidoWroteBefore) {
  const fs::path out = root_.File("out");
  fs::create_directories(out);
  fs::create_directories(data_ / "screenshots");
  test::WriteBytes(out / "earlier.json", SummaryJson(RunStats{}));
  test::WriteBytes(out / "earlier.html", HtmlReport(RunStats{}));
  // A report of an earlier version, before it carried the generator tag.
  test::WriteBytes(out / "old.html", "<!DOCTYPE html><html><head><meta charset='utf-8'><title>Lido run report</title>");
  test::WriteBytes(out / "notes.json", R"({"seed": 1})");
  test::WriteBytes(out / "play.lido", "1 up\n");
  fs::copy_file(LevelLoader::DefaultFile(), out / "level.json");
  fs::copy_file(lido_, out / "tool");
  fs::create_symlink(out / "earlier.json", out / "link.json");
  ASSERT_EQ(::mkfifo((out / "pipe").c_str(), 0644), 0);
  const std::string level = " --level " + (out / "level.json").string();
  const struct {
    std::string option;
    fs::path file;
    std::string message;  // empty: written
  } cases[] = {
      {"--summary", out / "earlier.html", "is not a summary that lido wrote"},
      {"--report", out / "earlier.json", "is not a report that lido wrote"},
      {"--summary", out / "notes.json", "is not a summary that lido wrote"},
      {"--summary", out / "play.lido", "is the input script this run plays"},
      {"--report", out / "level.json", "is the level file"},
      {"--report", out / "tool", "is a program"},
      {"--summary", out / "link.json", "is a symbolic link"},
      {"--summary", "/dev/null", "is a device, not a file"},
      {"--summary", out / "pipe", "is a named pipe (FIFO), not a file"},
      {"--report", data_ / "screenshots/r.html", "is in the data folder"},
      // No user may create a file in /proc, root included.
      {"--summary", "/proc/s.json", "cannot write in the folder '/proc'"},
      // The accepted ones last: they run, and leave a log in the data folder.
      {"--summary", out / "new.json", ""},
      {"--summary", out / "earlier.json", ""},
      {"--report", out / "earlier.html", ""},
      {"--report", out / "old.html", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option + " " + c.file.string());
    const fs::file_type type = fs::symlink_status(c.file).type();
    const std::string before = type == fs::file_type::regular ? ReadBytes(c.file) : "";
    const int status = Run("--headless --frames 1 --data-dir " + data_.string() + level + " --input-script " +
                           (out / "play.lido").string() + " " + c.option + " " + c.file.string());
    if (c.message.empty()) {
      EXPECT_EQ(status, 0) << stderr_;
      const std::string written = ReadBytes(c.file);
      EXPECT_TRUE(c.option == "--summary" ? IsSummaryJson(written) : IsHtmlReport(written)) << written.substr(0, 200);
      continue;
    }
    EXPECT_EQ(status, 2) << stderr_;
    EXPECT_NE(stderr_.find(c.option + ": "), std::string::npos) << stderr_;
    EXPECT_NE(stderr_.find(c.message), std::string::npos) << stderr_;
    EXPECT_EQ(fs::symlink_status(c.file).type(), type);
    if (type == fs::file_type::regular) {
      EXPECT_EQ(ReadBytes(c.file), before);
    }
    EXPECT_FALSE(fs::exists(data_ / "log.txt"));
  }
}

// A second game on a folder in use says so and leaves the first one's save alone.
TEST_F(LidoCommandLine, ASecondGameOnAFolderInUseIsRefused) {
  {
    const DataFolderLock first(data_, Product::kName);
    ASSERT_TRUE(first.held()) << first.error();
    EXPECT_EQ(Run("--headless --frames 600 --speed max --data-dir " + data_.string()), 1);
    EXPECT_NE(stderr_.find("another game (process " + std::to_string(::getpid()) + ") is using the data folder"),
              std::string::npos)
        << stderr_;
    EXPECT_EQ(ReadBytes(save()), saved_);
  }
  // Two real games: the first plays for two seconds (at real time) while the second tries.
  const std::string game = lido_.string() + " --headless --bot --frames 120 --speed 1 --data-dir " + data_.string();
  const std::string second = root_.File("second.txt").string();
  const std::string both = game + " >/dev/null 2>&1 & sleep 1; " + game + " >/dev/null 2>" + second + "; echo $? >" +
                           second + ".status; wait";
  ASSERT_EQ(std::system(both.c_str()), 0);
  EXPECT_EQ(ReadBytes(second + ".status"), "1\n") << ReadBytes(second);
  EXPECT_NE(ReadBytes(second).find("is using the data folder"), std::string::npos);
  // Once the first has quit the folder is free, and its progress was saved.
  EXPECT_EQ(Run("--headless --frames 1 --data-dir " + data_.string()), 0) << stderr_;
  const SaveFile::ReadResult read = SaveFile(save()).Read();
  ASSERT_TRUE(read) << read.error;
  EXPECT_EQ(read.data->tutorialStep, 6);
  // Games of earlier versions take the same lock, so they too keep off a folder in use.
  EXPECT_TRUE(fs::exists(data_ / "lido.lock"));
}

TEST_F(LidoCommandLine, TemporariesOfCrashedRunsAreRemovedOnceTheFolderIsLocked) {
  std::ofstream(data_ / "TamselGames.save.tmp-99999999") << "half a save";
  std::ofstream(data_ / "notes.tmp-draft") << "not ours";
  EXPECT_EQ(Run("--headless --frames 1 --data-dir " + data_.string()), 0) << stderr_;
  EXPECT_FALSE(fs::exists(data_ / "TamselGames.save.tmp-99999999"));
  EXPECT_TRUE(fs::exists(data_ / "notes.tmp-draft"));
}

// Without --data-dir a headless run keeps its own save: the player's stays as it was.
TEST_F(LidoCommandLine, HeadlessRunsKeepAwayFromThePlayersSave) {
  const fs::path players = root_.File("home/lido");
  fs::create_directories(players);
  fs::copy_file(save(), players / SaveFile::kFileName);
  EXPECT_EQ(Run("--headless --bot --frames 300"), 0) << stderr_;
  EXPECT_EQ(ReadBytes(players / SaveFile::kFileName), saved_);
  EXPECT_TRUE(SaveFile(root_.File("home/lido-headless/TamselGames.save")).Read());
}

// The save stays in the data folder, the log and analytics go to the state folder; --data-dir
// keeps all in one folder. A folder where an older version kept its log keeps it as it was.
TEST_F(LidoCommandLine, LogsGoToTheStateFolderAndOldLogsStayWhereTheyAre) {
  const fs::path home = root_.File("ana");
  const std::string data = "XDG_DATA_HOME=" + root_.File("home").string();
  const struct {
    std::string what;
    std::string environment;
    std::string args;
    fs::path saves;
    fs::path logs;
  } cases[] = {
      {"XDG_STATE_HOME set", data + " XDG_STATE_HOME=" + root_.File("state").string(), "",
       root_.File("home/lido-headless"), root_.File("state/lido-headless")},
      {"XDG_STATE_HOME unset", "-u XDG_STATE_HOME HOME=" + home.string() + " " + data, "",
       root_.File("home/lido-headless"), home / ".local/state/lido-headless"},
      {"--data-dir", data + " XDG_STATE_HOME=" + root_.File("unused").string(), "--data-dir " + data_.string(), data_,
       data_},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::create_directories(c.saves);
    test::WriteBytes(c.saves / "log.txt", "the old log\n");
    // A club with no save says so in its log.
    fs::remove(c.saves / SaveFile::kFileName);
    EXPECT_EQ(Run("--headless --bot --frames 120 " + c.args, c.environment), 0) << stderr_;
    EXPECT_TRUE(SaveFile(c.saves / SaveFile::kFileName).Read());
    const std::string log = ReadBytes(c.logs / "log.txt");
    EXPECT_NE(log.find("Saved File not found"), std::string::npos) << log;
    EXPECT_TRUE(fs::exists(c.logs / "analytics.jsonl"));
    if (c.logs == c.saves) {
      EXPECT_TRUE(log.starts_with("the old log\n")) << log;
    } else {
      EXPECT_EQ(log.find("the old log"), std::string::npos) << log;
      EXPECT_EQ(ReadBytes(c.saves / "log.txt"), "the old log\n");
      EXPECT_FALSE(fs::exists(c.saves / "analytics.jsonl"));
      EXPECT_FALSE(fs::exists(c.logs / SaveFile::kFileName));
    }
  }
  EXPECT_FALSE(fs::exists(root_.File("unused")));
}

// The save that cannot be opened stops the start: playing on would save over it.
TEST_F(LidoCommandLine, ASaveThatCannotBeOpenedStopsTheStart) {
  fs::remove(save());
  fs::create_directory(save());
  EXPECT_EQ(Run("--headless --frames 600 --data-dir " + data_.string()), 1);
  EXPECT_NE(stderr_.find("cannot be opened"), std::string::npos) << stderr_;
  EXPECT_TRUE(fs::is_directory(save()));
}

// Quitting in the first frames, before the restore, leaves the save as it was.
TEST_F(LidoCommandLine, AQuitAtFrameTwoKeepsTheSave) {
  EXPECT_EQ(Run("--headless --frames 2 --data-dir " + data_.string()), 0) << stderr_;
  EXPECT_EQ(ReadBytes(save()), saved_);
}

// A level that loads but where no one could walk (an obstacle over the whole beach) is refused
// with the scan's reason, before the data folder is touched.
TEST_F(LidoCommandLine, ALevelWhoseNavigationScanFailsIsRefused) {
  std::ifstream in(LIDO_SOURCE_DIR "/assets/levels/beach_club.json");
  nlohmann::json level = nlohmann::json::parse(in);
  level["obstacles"].push_back({{"name", "Sea wall"}, {"position", {0, 0, 0}}, {"size", {200, 5, 200}}});
  std::ofstream(root_.File("walled.json")) << level.dump();

  EXPECT_EQ(
      Run("--headless --frames 5 --data-dir " + data_.string() + " --level " + root_.File("walled.json").string()), 2);
  EXPECT_NE(stderr_.find("lido: walled.json: no one can walk in this level: the scan left no walkable ground"),
            std::string::npos)
      << stderr_;
  EXPECT_EQ(ReadBytes(save()), saved_);
  EXPECT_FALSE(fs::exists(data_ / "log.txt"));
}

}  // namespace
}  // namespace lido
