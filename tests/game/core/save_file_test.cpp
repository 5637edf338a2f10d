/*
 * Checks that a save written through SaveFile reads back equal, and that missing, unreadable,
 * damaged and foreign files each get the right status without losing the player's bytes. The later
 * tests run the lido-save program as a separate process and judge it by its exit status, its
 * printed text and the files it leaves. Both halves start from the record Progress builds and
 * spoil or edit its serialized or printed form. Apart from the test that needs no data folder at
 * all, each test works in a ScopedDataFolder, set up before the SaveFile whose default path lies
 * inside it.
 */
#include "game/core/save_file.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/platform/atomic_file.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/scoped_data_folder.h"
#include "engine/serial/nrbf_writer.h"
#include "game/engine_names.h"
#include "tests/support/file_bytes.h"

namespace lido {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::WriteBytes;

// Builds the baseline record, with `money` as the mark that tells one save from another. The
// lido-save tests search the printed form of these values for text such as "300", a washing time
// of 5.0 and a first seat of true, so changing a value here can break their edits.
PlayerData Progress(int32_t money) {
  PlayerData d;
  d.tutorialPlayed = true;
  d.tutorialStep = 7;
  d.unlockedSeatZones = 1;
  d.unlockedSeats = std::vector<bool>{true, false};
  d.seatsState = std::vector<int32_t>{1, 3};
  d.priceForZone = std::vector<int32_t>{0, 300};
  d.tableCapacity = 10;
  d.cleaningTime = 2.f;
  d.helperCleaningTime = 3.f;
  d.helperAmount = 1;
  d.helperMaxStack = 4;
  d.washingTime = 5.f;
  d.washingCapacity = 10;
  d.money = money;
  return d;
}

TEST(SaveFile, LivesInTheDataFolder) {
  ScopedDataFolder folder;
  EXPECT_EQ(SaveFile().path(), folder.File("TamselGames.save"));
}

TEST(SaveFile, ReadsBackWhatItWrote) {
  ScopedDataFolder folder;
  SaveFile save;

  std::string error;
  ASSERT_TRUE(save.Write(Progress(480), &error)) << error;
  const SaveFile::ReadResult read = save.Read();

  // ASSERT rather than EXPECT, since a failed read may carry no data and the lines below
  // dereference it.
  ASSERT_TRUE(read) << read.error;
  EXPECT_EQ(read.status, SaveFile::Status::Loaded);
  EXPECT_EQ(*read.data, Progress(480));
  // Comparing with Serialize pins the file to exactly those bytes, so neither a missing tail nor
  // anything extra would pass.
  EXPECT_EQ(ReadBytes(save.path()), Progress(480).Serialize());
  EXPECT_FALSE(fs::exists(AtomicFile::TemporaryPathFor(save.path())));
}

// The same file object writes every autosave, over the record and bytes of the last one: each
// save must hold exactly its own record, whatever the one before held.
TEST(SaveFile, EachWriteOverTheKeptRecordHoldsOnlyItsOwn) {
  ScopedDataFolder folder;
  SaveFile save;
  PlayerData longer = Progress(900);
  longer.unlockedSeats = std::vector<bool>{true, true, true, false, true};
  longer.seatsState = std::vector<int32_t>{1, 1, 3, 3, 0};
  PlayerData absent = Progress(5);
  absent.unlockedSeats.reset();
  absent.seatsState.reset();
  absent.priceForZone.reset();
  PlayerData empty = Progress(0);
  empty.unlockedSeats = std::vector<bool>{};
  // The order matters: a long record is followed by a shorter one, by absent arrays, by an empty
  // array, by the long one again and by a default record. Elements left over from 5 seats when
  // only 2 are written, or an absent array confused with an empty one, would show up as differing
  // bytes.
  for (const PlayerData& data : {longer, Progress(480), absent, empty, longer, PlayerData{}}) {
    std::string error;
    ASSERT_TRUE(save.Write(data, &error)) << error;
    EXPECT_EQ(ReadBytes(save.path()), data.Serialize()) << data.money;
    const SaveFile::ReadResult read = save.Read();
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(*read.data, data);
  }
}

TEST(SaveFile, ReportsAMissingSave) {
  ScopedDataFolder folder;
  const SaveFile::ReadResult read = SaveFile().Read();
  EXPECT_FALSE(read);
  EXPECT_EQ(read.status, SaveFile::Status::Missing);
  EXPECT_EQ(read.error, "missing");
}

TEST(SaveFile, WritesNothingWithoutADataFolder) {
  // No ScopedDataFolder stands here, and a folder chosen earlier in the same process would let the
  // write succeed, so the choice is dropped first.
  DataFolder::Clear();
  std::string error;
  EXPECT_FALSE(SaveFile().Write(Progress(1), &error));
  EXPECT_EQ(error, "no data folder chosen");
  EXPECT_EQ(SaveFile().Read().status, SaveFile::Status::Missing);
}

// A crash after the temporary file is written but before it is renamed leaves the temporary
// behind; the save itself is the previous one and loads.
TEST(SaveFile, ACrashBeforeTheRenameLeavesThePreviousSaveLoadable) {
  ScopedDataFolder folder;
  SaveFile save;
  ASSERT_TRUE(save.Write(Progress(100)));
  const std::string half = Progress(999).Serialize();
  // Half a record under the temporary name stands for a write cut short. Read must ignore it and
  // still give 100, and the next write must get past the leftover and clear it away.
  WriteBytes(AtomicFile::TemporaryPathFor(save.path()), half.substr(0, half.size() / 2));

  const SaveFile::ReadResult afterCrash = save.Read();
  ASSERT_TRUE(afterCrash) << afterCrash.error;
  EXPECT_EQ(afterCrash.data->money, 100);

  ASSERT_TRUE(save.Write(Progress(200)));
  EXPECT_EQ(save.Read().data->money, 200);
  EXPECT_FALSE(fs::exists(AtomicFile::TemporaryPathFor(save.path())));
}

TEST(SaveFile, AFailedWriteKeepsThePreviousSave) {
  ScopedDataFolder folder;
  SaveFile save;
  ASSERT_TRUE(save.Write(Progress(100)));
  // Nothing can be created where the temporary file should go.
  fs::create_directory(AtomicFile::TemporaryPathFor(save.path()));

  std::string error;
  EXPECT_FALSE(save.Write(Progress(200), &error));
  // The message has to say that something could not be done; the read after it shows that the
  // failed write of 200 left the save of 100 in place.
  EXPECT_NE(error.find("cannot"), std::string::npos) << error;
  EXPECT_EQ(save.Read().data->money, 100);
}

// Inverts all eight bits of one byte, so the result differs from the input whatever the byte was.
// `at` must be below the size; the string is taken by value, so the caller's good copy stays
// intact.
std::string Flipped(std::string bytes, size_t at) {
  bytes[at] = static_cast<char>(bytes[at] ^ 0xFF);
  return bytes;
}

std::string WithHugeSeatsArray() {
  // With the other two arrays absent, seatsState with its two elements is the only array left.
  // That fixes its place from the end: 1 byte of message end, 8 of elements, 1 of type, 4 of
  // length, 4 of id and 1 of record kind.
  PlayerData d = Progress(5);
  d.unlockedSeats.reset();
  d.priceForZone.reset();
  std::string bytes = d.Serialize();
  // The only array record: 0x0F, id, length, type, elements, then the message end.
  const size_t array = bytes.size() - 1 - 8 - 1 - 4 - 4 - 1;
  // Guards the offset arithmetic: if the layout of the record changes, this fails instead of the
  // edit below silently hitting some other field.
  EXPECT_EQ(bytes[array], 0x0F);
  // The length sits at offsets 5 to 8, after the kind byte and the 4-byte id, lowest byte first.
  // FF FF FF 7F makes it 2147483647, the largest int32, while only 8 bytes of elements follow. A
  // reader has to refuse it by the bytes that remain, not try to make room for it.
  bytes[array + 5] = bytes[array + 6] = bytes[array + 7] = '\xFF';
  bytes[array + 8] = 0x7F;
  return bytes;
}

// The stream is well formed and only the class name differs, which is why its case expects
// NotPlayerData where the broken streams expect Damaged.
std::string OfAnotherClass() {
  nrbf::ClassRecord record = Progress(5).ToRecord();
  record.className = "LevelData";
  return nrbf::Writer::Write(record);
}

TEST(SaveFile, RefusesDamagedSavesAndMovesThemAside) {
  const std::string good = Progress(77).Serialize();
  struct Case {
    std::string what;
    std::string bytes;
    SaveFile::Status status;
  };
  // Each entry pairs the bytes put in the save's place with the status Read must give. The flip at
  // 17 + 77 lands beyond the 17-byte stream header, inside the class record, so the damage is not
  // caught by the header alone.
  std::vector<Case> cases = {
      {"empty file", "", SaveFile::Status::Damaged},
      {"flipped header byte", Flipped(good, 0), SaveFile::Status::Damaged},
      {"flipped class record byte", Flipped(good, 17 + 77), SaveFile::Status::Damaged},
      {"flipped last byte", Flipped(good, good.size() - 1), SaveFile::Status::Damaged},
      {"huge array length", WithHugeSeatsArray(), SaveFile::Status::Damaged},
      {"another class", OfAnotherClass(), SaveFile::Status::NotPlayerData},
      {"text file", "{\"money\": 1000000}\n", SaveFile::Status::Damaged},
  };
  // Starts at 1 because the empty file is already in the table, and stays below the full size so
  // that no cut yields the whole, valid record. Steps of 13 sample cuts across the record without
  // trying each length.
  for (size_t cut = 1; cut < good.size(); cut += 13) {
    cases.push_back({"truncated at " + std::to_string(cut), good.substr(0, cut), SaveFile::Status::Damaged});
  }

  for (const Case& c : cases) {
    // A new folder for each case, since the check at the end expects exactly two bad files: the
    // one planted here and the one moved aside.
    ScopedDataFolder folder;
    const SaveFile save;
    // Planted under the same naming pattern that MoveAside uses, to show that an earlier bad save
    // is neither overwritten nor dropped, and that BadFiles lists it ahead of the new one.
    const fs::path older = folder.File("TamselGames.save.bad-20260101-120000");
    WriteBytes(older, "an older bad save");
    WriteBytes(save.path(), c.bytes);

    const SaveFile::ReadResult read = save.Read();
    EXPECT_FALSE(read) << c.what;
    EXPECT_EQ(read.status, c.status) << c.what << ": " << read.error;
    EXPECT_FALSE(read.error.empty()) << c.what;

    std::string error;
    const std::optional<fs::path> kept = save.MoveAside(&error);
    ASSERT_TRUE(kept) << c.what << ": " << error;
    EXPECT_FALSE(fs::exists(save.path())) << c.what;
    EXPECT_EQ(ReadBytes(*kept), c.bytes) << c.what;
    EXPECT_EQ(ReadBytes(older), "an older bad save") << c.what;
    EXPECT_EQ(save.BadFiles(), (std::vector<fs::path>{older, *kept})) << c.what;
  }
}

// Two damaged saves in the same second still get a file each.
TEST(SaveFile, KeepsEveryDamagedSaveUnderItsOwnName) {
  ScopedDataFolder folder;
  const SaveFile save;
  for (const char* bytes : {"first", "second", "third"}) {
    WriteBytes(save.path(), bytes);
    ASSERT_TRUE(save.MoveAside());
  }
  const std::vector<fs::path> bad = save.BadFiles();
  ASSERT_EQ(bad.size(), 3u);
  std::vector<std::string> contents;
  for (const fs::path& file : bad) {
    // rfind with position 0 can match only at the very start, so a result of 0 means the name
    // begins with this prefix.
    EXPECT_EQ(file.filename().string().rfind("TamselGames.save.bad-", 0), 0u) << file;
    contents.push_back(ReadBytes(file));
  }
  // Sorted because the test is about all three contents surviving, not about the order in which
  // files from the same second are listed.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first", "second", "third"}));
}

// A save that exists but cannot be opened is not damaged: it may hold the player's progress.
TEST(SaveFile, TellsASaveThatCannotBeOpenedFromADamagedOne) {
  ScopedDataFolder folder;
  SaveFile save;
  // A directory under the save's name exists but cannot be read as a file, even by an
  // administrator, so this half runs for all users. It has to go before the real save can be
  // written below.
  fs::create_directory(save.path());
  EXPECT_EQ(save.Read().status, SaveFile::Status::Unreadable);
  fs::remove(save.path());

  // An administrator reads every file, so the permission case only shows for other users.
  if (::geteuid() == 0) return;
  ASSERT_TRUE(save.Write(Progress(5)));
  fs::permissions(save.path(), fs::perms::none);
  const SaveFile::ReadResult read = save.Read();
  fs::permissions(save.path(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(read.status, SaveFile::Status::Unreadable) << read.error;
}

TEST(SaveFile, MovingAsideWithoutASaveFails) {
  ScopedDataFolder folder;
  std::string error;
  EXPECT_FALSE(SaveFile().MoveAside(&error));
  EXPECT_FALSE(error.empty());
}

TEST(SaveFile, RefusesAFileTooLargeToBeASave) {
  ScopedDataFolder folder;
  const SaveFile save;
  // The comma operator creates the file first and then yields its path, as resize_file needs a
  // file that exists. One byte over the limit is the smallest size that must be refused.
  std::filesystem::resize_file((WriteBytes(save.path(), "x"), save.path()), SaveFile::kMaxFileSize + 1);

  const SaveFile::ReadResult read = save.Read();

  EXPECT_EQ(read.status, SaveFile::Status::Damaged);
  // Damaged is also the status for bytes that do not parse, so the message is what proves that the
  // size check refused the file.
  EXPECT_NE(read.error.find("larger than"), std::string::npos) << read.error;
}

// lido-save, the save inspector, run as a player or designer would.
class LidoSave : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tool is looked up in the build folder. A skip in SetUp keeps the test body from running,
    // so a build without the tool reports skipped tests, not failed ones.
    tool_ = fs::path(LIDO_BINARY_DIR) / "lido-save";
    if (!fs::exists(tool_)) GTEST_SKIP() << "lido-save is not built in " << LIDO_BINARY_DIR;
  }

  // Runs the tool with `input` on standard input; returns the exit status, fills `out`.
  int Run(const std::string& args, const std::string& input, std::string& out) {
    // Input and output go through files because std::system hands back only a status. Each call
    // overwrites both.
    const fs::path in = folder_.File("stdin.json");
    const fs::path output = folder_.File("stdout.txt");
    WriteBytes(in, input);
    // 2>&1 has to come after the output redirection: standard error then follows standard output
    // into the file, and the tests can search error messages in `out` too.
    const std::string command = tool_.string() + " " + args + " <" + in.string() + " >" + output.string() + " 2>&1";
    const int status = std::system(command.c_str());
    out = ReadBytes(output);
    // std::system returns a wait status, not the exit code; on Linux an exit with 2 arrives as 512
    // and WEXITSTATUS turns it back into 2. The -1 for an abnormal end matches neither 0 nor 2,
    // the values the tests expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path tool_;
  // The test framework builds a new fixture object for each test, so each one gets its own folder.
  ScopedDataFolder folder_;
};

TEST_F(LidoSave, ShowsASaveAsJsonAndWritesItBack) {
  PlayerData d = Progress(1234);
  d.seatsState.reset();
  // Floats near 2.8 lie about 0.00000024 apart, so this literal rounds to the same float as 2.8f.
  // The tool must therefore print 2.8, not a longer decimal, and still read it back to the same
  // bits.
  d.cleaningTime = 2.7999999f;
  const fs::path file = folder_.File("TamselGames.save");
  ASSERT_TRUE(SaveFile(file).Write(d));

  std::string json;
  ASSERT_EQ(Run("show " + file.string(), "", json), 0) << json;
  EXPECT_NE(json.find("\"seatsState\": null"), std::string::npos) << json;
  EXPECT_NE(json.find("\"cleaningTime\": 2.8"), std::string::npos) << json;
  EXPECT_NE(json.find("\"money\": 1234"), std::string::npos) << json;

  const fs::path copy = folder_.File("copy.save");
  std::string out;
  ASSERT_EQ(Run("write " + copy.string(), json, out), 0) << out;
  EXPECT_EQ(ReadBytes(copy), ReadBytes(file));
}

// What a person or another tool makes of the printed record is the same record.
TEST_F(LidoSave, WritesTheSameSaveFromAnyLayoutOfThePrintedRecord) {
  const fs::path file = folder_.File("TamselGames.save");
  PlayerData d = Progress(1234);
  d.cleaningTime = 2.8f;
  ASSERT_TRUE(SaveFile(file).Write(d));
  std::string shown;
  ASSERT_EQ(Run("show " + file.string(), "", shown), 0) << shown;

  // Replaces each occurrence and goes on searching behind the inserted text. Without that step,
  // turning "300" into "300.0" or a line feed into "\r\n" would find its own result again and
  // never end.
  auto edited = [&](std::string s, const std::string& from, const std::string& to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
      s.replace(at, from.size(), to);
    return s;
  };
  const struct {
    std::string what, input;
  } cases[] = {
      {"keys sorted, four spaces", nlohmann::json::parse(shown).dump(4)},
      {"on one line", nlohmann::ordered_json::parse(shown).dump()},
      {"tabs and Windows line ends", edited(edited(shown, "  ", "\t"), "\n", "\r\n")},
      {"a byte order mark", "\xEF\xBB\xBF" + shown},
      {"whole numbers with a point", edited(edited(shown, "\"money\": 1234", "\"money\": 1234.0"), "300", "300.0")},
      {"whole numbers with an exponent", edited(shown, "\"money\": 1234", "\"money\": 1.234e3")},
      {"times without a point", edited(shown, "\"washingTime\": 5.0", "\"washingTime\": 5")},
  };
  for (const auto& c : cases) {
    const fs::path copy = folder_.File("copy.save");
    // Removes the copy of the case before, so that a run that writes nothing cannot pass on an old
    // file.
    fs::remove(copy);
    std::string out;
    EXPECT_EQ(Run("write " + copy.string(), c.input, out), 0) << c.what << ": " << out;
    EXPECT_EQ(ReadBytes(copy), ReadBytes(file)) << c.what;
  }

  // A time the file could not hold shows as null and reads back as the club's start.
  d.cleaningTime = std::numeric_limits<float>::quiet_NaN();
  ASSERT_TRUE(SaveFile(file).Write(d));
  ASSERT_EQ(Run("show " + file.string(), "", shown), 0) << shown;
  ASSERT_NE(shown.find("\"cleaningTime\": null"), std::string::npos) << shown;
  std::string out;
  // Writes over the save the text was printed from. The run succeeds with a warning, and the read
  // below must find a finite time in place of the NaN.
  ASSERT_EQ(Run("write " + file.string(), shown, out), 0) << out;
  EXPECT_NE(out.find("cleaningTime NaN is out of range"), std::string::npos) << out;
  const SaveFile::ReadResult read = SaveFile(file).Read();
  ASSERT_TRUE(read);
  EXPECT_TRUE(std::isfinite(read.data->cleaningTime));
}

TEST_F(LidoSave, RefusesBadInputAndWritesNothing) {
  const fs::path file = folder_.File("out.save");
  std::string valid;
  ASSERT_TRUE(SaveFile(file).Write(Progress(1)));
  ASSERT_EQ(Run("show " + file.string(), "", valid), 0);
  // The save was needed only to obtain its printed form. With it gone, the file's absence after
  // each case proves that the tool wrote nothing.
  fs::remove(file);

  // Changes the first occurrence only. If `from` is not in the text, find gives npos and replace
  // throws, so a changed print layout stops the test instead of feeding the tool unedited, valid
  // input.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string s = valid;
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  struct Case {
    std::string what, args, input, message;
  };
  // The numbers sit just past what the fields hold: 2147483648 is one above the largest int32, 3e9
  // is whole but too large as well, and 1e39 exceeds the largest float, about 3.4e38. The line
  // number expected for the extra comma depends on how many lines the record prints, so a new
  // field or array element ahead of money moves it.
  const std::vector<Case> cases = {
      {"not JSON", "write " + file.string(), "{money: 3", "not valid JSON"},
      {"a comma too many", "write " + file.string(), replaced("\"money\": 1", "\"money\": 1,"),
       "not valid JSON (line 29, column 1"},
      {"an array", "write " + file.string(), "[1, 2]", "must be a JSON object"},
      {"a member missing", "write " + file.string(), replaced(",\n  \"money\": 1", ""), "\"money\" is missing"},
      {"an unknown member", "write " + file.string(), replaced("\"money\": 1", "\"moneys\": 1"), "unknown member"},
      {"money as text", "write " + file.string(), replaced("\"money\": 1", "\"money\": \"1\""), "\"money\" must be"},
      {"money too large", "write " + file.string(), replaced("\"money\": 1", "\"money\": 2147483648"),
       "\"money\" must be"},
      {"a fraction", "write " + file.string(), replaced("\"money\": 1", "\"money\": 1.5"), "\"money\" must be"},
      {"a fraction in an array", "write " + file.string(), replaced("300", "300.5"), "\"priceForZone\" must hold"},
      {"a whole number too large", "write " + file.string(), replaced("\"money\": 1", "\"money\": 3e9"),
       "\"money\" must be"},
      {"a time too large", "write " + file.string(), replaced("\"washingTime\": 5.0", "\"washingTime\": 1e39"),
       "\"washingTime\" must be"},
      {"seats of numbers", "write " + file.string(),
       replaced("\"unlockedSeats\": [\n    true", "\"unlockedSeats\": [\n    1"), "\"unlockedSeats\" must hold"},
      {"no command", "", "", "usage"},
      {"unknown command", "dump " + file.string(), "", "usage"},
      {"show a missing file", "show " + file.string(), "", "missing"},
  };
  for (const Case& c : cases) {
    std::string out;
    // Refused input and wrong usage share exit status 2, so the message is what tells the cases
    // apart.
    EXPECT_EQ(Run(c.args, c.input, out), 2) << c.what << ": " << out;
    EXPECT_NE(out.find(c.message), std::string::npos) << c.what << ": " << out;
    EXPECT_FALSE(fs::exists(file)) << c.what;
  }
}

TEST_F(LidoSave, ListsTheSaveItsGenerationsAndItsDamagedCopies) {
  const fs::path file = folder_.File("TamselGames.save");
  SaveFile save(file);
  // Leaves 300 in the save, 200 in generation 1 and 100 in generation 2. Generation 2 is then
  // spoiled and moved aside, which gives the damaged row, while generation 1 is spoiled but left
  // in place, which gives the backup that cannot be read. Hence three rows.
  for (int money = 1; money <= 3; ++money) ASSERT_TRUE(save.Write(Progress(money * 100)));
  WriteBytes(save.GenerationPath(2), "junk");
  ASSERT_TRUE(save.MoveAside(2));
  WriteBytes(save.GenerationPath(1), "junk");

  std::string out;
  ASSERT_EQ(Run("list " + file.string(), "", out), 0) << out;
  std::istringstream lines(out);
  std::vector<std::string> rows;
  for (std::string line; std::getline(lines, line);) rows.push_back(line);
  ASSERT_EQ(rows.size(), 3u) << out;
  EXPECT_EQ(rows[0].rfind("save     TamselGames.save  ", 0), 0u) << rows[0];
  EXPECT_NE(rows[0].find("ago)  money 300, tutorial step 7, zone 1"), std::string::npos) << rows[0];
  EXPECT_EQ(rows[1].rfind("backup 1 TamselGames.save.1  ", 0), 0u) << rows[1];
  EXPECT_NE(rows[1].find("cannot be read: "), std::string::npos) << rows[1];
  EXPECT_EQ(rows[2].rfind("damaged  TamselGames.save.bad-", 0), 0u) << rows[2];

  // Nothing exists under this name, neither save nor generation, and that is an error; the
  // unreadable backup above still ended with status 0.
  EXPECT_EQ(Run("list " + folder_.File("none.save").string(), "", out), 2) << out;
  EXPECT_NE(out.find("no save and no older generation"), std::string::npos) << out;
}

TEST_F(LidoSave, ListsEachBeachOfADataFolderWithoutTouchingIt) {
  ASSERT_TRUE(SaveFile(folder_.File("TamselGames.save")).Write(Progress(100)));
  std::string out;
  // An old data folder: beach 1 only, no progress file.
  ASSERT_EQ(Run("beaches " + folder_.path().string(), "", out), 0) << out;
  EXPECT_NE(out.find("progress  none"), std::string::npos) << out;
  EXPECT_NE(out.find("TamselGames.save  money 100"), std::string::npos) << out;
  EXPECT_NE(out.find("beach-2/TamselGames.save  no save"), std::string::npos) << out;

  fs::create_directories(folder_.File("beach-2"));
  ASSERT_TRUE(SaveFile(folder_.File("beach-2/TamselGames.save")).Write(Progress(250)));
  // Beach 1's 4500 seconds are 75 minutes, shown as 1:15. Beach 2 leaves out both the time and the
  // finished flag, and must show as 0:00 and merely open.
  WriteBytes(folder_.File("progress.json"),
             R"({"version":1,"played":2,"beaches":[{"beach":1,"finished":true,"clubSeconds":4500},{"beach":2}]})");
  ASSERT_EQ(Run("beaches " + folder_.path().string(), "", out), 0) << out;
  EXPECT_NE(out.find("beach 2 played"), std::string::npos) << out;
  EXPECT_NE(out.find("open, finished, played 1:15"), std::string::npos) << out;
  EXPECT_NE(out.find("beach-2/TamselGames.save  open, played 0:00, helpers earn 0 a minute  money 250"),
            std::string::npos)
      << out;

  // A damaged progress file is told of and left where it is.
  WriteBytes(folder_.File("progress.json"), "{\"version\":");
  ASSERT_EQ(Run("beaches " + folder_.path().string(), "", out), 0) << out;
  EXPECT_NE(out.find("cannot be used"), std::string::npos) << out;
  // Identical bytes show that listing neither repairs, replaces nor moves the damaged file.
  EXPECT_EQ(ReadBytes(folder_.File("progress.json")), "{\"version\":");
}

}  // namespace
}  // namespace lido
