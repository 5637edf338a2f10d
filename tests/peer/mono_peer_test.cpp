// The save file must stay exchangeable with .NET's own BinaryFormatter, the serializer the
// original mobile build saved with. Mono's BinaryFormatter stands in for it: a tiny C# program,
// compiled here at run time, writes and reads the same records as Lido does.

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/temporary_folder.h"
#include "game/engine_names.h"
#include "game/core/player_data.h"
#include "tests/support/file_bytes.h"

namespace lido {
namespace {

namespace fs = std::filesystem;

// BinaryFormatter writes the assembly's name and version, the class name and the member names into
// the stream, so these must match what Lido writes, down to the spelling of each field. The order
// of the fields matters too: it sets the order of the members in the file and of the lines in the
// dump. A field added to the C++ PlayerData has to be added here, in RecordText and, to be tested
// with a real value, in Records.
constexpr const char* kPeerSource = R"cs(
using System;
using System.Globalization;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[assembly: AssemblyVersion("0.0.0.0")]

[Serializable]
public class PlayerData {
  public int failCounter;
  public int highscore;
  public bool tutorialPlayed;
  public int tutorialStep;
  public int level;
  public int unlockedSeatZones;
  public bool[] unlockedSeats;
  public int[] seatsState;
  public int[] priceForZone;
  public int tableCapacity;
  public int maximumStackOfhelper;
  public float cleaningTime;
  public float helperCleaningTime;
  public int helperAmount;
  public int helperMaxStack;
  public float washingTime;
  public int washingCapacity;
  public int money;
}

// make DIR: each DIR/*.rec becomes DIR/*.mono; dump DIR: each DIR/*.lido becomes DIR/*.dump.
// A record text is one "name=value" line per member: ints in decimal, bools as 0/1, floats as their
// bits, arrays as [a,b,...] or null.
public static class Peer {
  static readonly CultureInfo C = CultureInfo.InvariantCulture;

  static object Parse(Type type, string text) {
    if (text == "null") return null;
    if (type == typeof(int)) return int.Parse(text, C);
    if (type == typeof(bool)) return text == "1";
    if (type == typeof(float)) return BitConverter.ToSingle(BitConverter.GetBytes(uint.Parse(text, C)), 0);
    string inner = text.Substring(1, text.Length - 2);
    string[] items = inner.Length == 0 ? new string[0] : inner.Split(',');
    if (type == typeof(bool[])) {
      var bools = new bool[items.Length];
      for (int i = 0; i < items.Length; ++i) bools[i] = items[i] == "1";
      return bools;
    }
    var ints = new int[items.Length];
    for (int i = 0; i < items.Length; ++i) ints[i] = int.Parse(items[i], C);
    return ints;
  }

  static string Format(object value) {
    if (value == null) return "null";
    if (value is bool) return (bool)value ? "1" : "0";
    if (value is float) return BitConverter.ToUInt32(BitConverter.GetBytes((float)value), 0).ToString(C);
    if (value is int) return ((int)value).ToString(C);
    var sb = new StringBuilder("[");
    var array = (Array)value;
    for (int i = 0; i < array.Length; ++i) {
      if (i > 0) sb.Append(',');
      sb.Append(Format(array.GetValue(i)));
    }
    return sb.Append(']').ToString();
  }

  public static int Main(string[] args) {
    var formatter = new BinaryFormatter();
    if (args[0] == "make") {
      foreach (string recordFile in Directory.GetFiles(args[1], "*.rec")) {
        var data = new PlayerData();
        foreach (string line in File.ReadAllLines(recordFile)) {
          int eq = line.IndexOf('=');
          FieldInfo field = typeof(PlayerData).GetField(line.Substring(0, eq));
          field.SetValue(data, Parse(field.FieldType, line.Substring(eq + 1)));
        }
        using (var file = File.Create(Path.ChangeExtension(recordFile, ".mono"))) formatter.Serialize(file, data);
      }
      return 0;
    }
    foreach (string saved in Directory.GetFiles(args[1], "*.lido")) {
      object read;
      using (var file = File.OpenRead(saved)) read = formatter.Deserialize(file);
      var data = (PlayerData)read;
      var sb = new StringBuilder();
      foreach (FieldInfo field in typeof(PlayerData).GetFields())
        sb.Append(field.Name).Append('=').Append(Format(field.GetValue(data))).Append('\n');
      File.WriteAllText(Path.ChangeExtension(saved, ".dump"), sb.ToString());
    }
    return 0;
  }
}
)cs";

// The shell's "command -v" exits with 0 only when it finds the program; its output is thrown away.
// The name goes into the command unquoted, so it must be a plain word.
bool OnPath(const char* program) {
  return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

// Keeps a path with spaces together as one shell argument. The path itself must not contain a
// single quote.
std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

using test::ReadBytes;

// Keeps an absent array apart from an empty one: the first becomes "null", the second "[]", and
// the C# Parse turns them back into a null reference and an array of length zero.
template <class T>
std::string ArrayText(const std::optional<std::vector<T>>& array) {
  if (!array) return "null";
  std::string text = "[";
  for (size_t i = 0; i < array->size(); ++i) {
    if (i > 0) text += ",";
    // The cast also turns the proxy elements of a vector<bool> into numbers, so {true, false,
    // true} gives [1,0,1], the form the C# side reads.
    text += std::to_string(static_cast<int32_t>((*array)[i]));
  }
  return text + "]";
}

// Writing the bits as a decimal integer avoids any rounding in text and keeps the sign of zero:
// -0.f becomes 2147483648, while 0.f becomes 0.
std::string Bits(float f) { return std::to_string(std::bit_cast<uint32_t>(f)); }

// The same text the C# program's dump writes.
std::string RecordText(const PlayerData& d) {
  // The text is compared with the dump as one whole string, so the lines must follow the C# field
  // order and each must end in a newline. The names must be exact as well, because the C# program
  // looks up each field by the text before the equals sign.
  std::ostringstream s;
  s << "failCounter=" << d.failCounter << "\n"
    << "highscore=" << d.highscore << "\n"
    << "tutorialPlayed=" << (d.tutorialPlayed ? 1 : 0) << "\n"
    << "tutorialStep=" << d.tutorialStep << "\n"
    << "level=" << d.level << "\n"
    << "unlockedSeatZones=" << d.unlockedSeatZones << "\n"
    << "unlockedSeats=" << ArrayText(d.unlockedSeats) << "\n"
    << "seatsState=" << ArrayText(d.seatsState) << "\n"
    << "priceForZone=" << ArrayText(d.priceForZone) << "\n"
    << "tableCapacity=" << d.tableCapacity << "\n"
    << "maximumStackOfhelper=" << d.maximumStackOfhelper << "\n"
    << "cleaningTime=" << Bits(d.cleaningTime) << "\n"
    << "helperCleaningTime=" << Bits(d.helperCleaningTime) << "\n"
    << "helperAmount=" << d.helperAmount << "\n"
    << "helperMaxStack=" << d.helperMaxStack << "\n"
    << "washingTime=" << Bits(d.washingTime) << "\n"
    << "washingCapacity=" << d.washingCapacity << "\n"
    << "money=" << d.money << "\n";
  return s.str();
}

std::vector<PlayerData> Records() {
  // Anything not set below keeps the default of PlayerData. The vector gets its full size here and
  // does not grow later, so the reference taken into it stays valid.
  std::vector<PlayerData> records(6);
  // 0: a fresh record, every array absent.
  PlayerData& played = records[1];
  // This record gives every member a value, with negative numbers and both ends of the int range
  // among them.
  played.failCounter = -1;
  played.highscore = 2147483647;
  played.tutorialPlayed = true;
  played.tutorialStep = 7;
  // The smallest int is written as a subtraction because 2147483648 does not fit in an int.
  played.level = -2147483647 - 1;
  played.unlockedSeatZones = -1;
  played.unlockedSeats = std::vector<bool>{true, false, true};
  played.seatsState = std::vector<int32_t>{0, 1, 2, -1};
  played.priceForZone = std::vector<int32_t>{-250, 0, 1000000};
  played.tableCapacity = 12;
  played.maximumStackOfhelper = 3;
  played.cleaningTime = 2.7999999f;
  // Negative zero equals 0.f under ==, so a lost sign shows up only in the bits of the dump or in
  // the raw bytes.
  played.helperCleaningTime = -0.f;
  played.helperAmount = 2;
  played.helperMaxStack = 6;
  played.washingTime = 0.9999996f;
  played.washingCapacity = 15;
  played.money = -35;

  // Empty but present arrays, which must not come back as the absent ones of record 0.
  records[2].unlockedSeats = std::vector<bool>{};
  records[2].seatsState = std::vector<int32_t>{};
  records[2].priceForZone = std::vector<int32_t>{};

  // A length that needs more than one byte: 3000 cut to its low byte would read as 184.
  records[3].unlockedSeats = std::vector<bool>(3000, true);
  records[3].seatsState = std::vector<int32_t>(3000, 2);
  records[3].cleaningTime = FLT_MAX;
  // Below the smallest normal float, so a conversion that flushes such values to zero would be
  // noticed.
  records[3].washingTime = 1e-40f;  // subnormal

  // Only the last of the three arrays is present here, and in record 5 only the middle one is
  // absent. Nulls and array references thus stand next to each other in different patterns.
  records[4].priceForZone = std::vector<int32_t>{5, 6};
  records[4].money = 99;

  records[5].unlockedSeats = std::vector<bool>{false};
  records[5].priceForZone = std::vector<int32_t>{-7};
  return records;
}

TEST(MonoPeer, SaveFilesAreExchangeableWithBinaryFormatter) {
  // Without the Mono tools the test is skipped rather than failed, so a passing run on such a
  // machine says nothing about the file format.
  if (!OnPath("mcs") || !OnPath("mono")) {
    GTEST_SKIP() << "mcs or mono is not on the PATH (Debian: mono-mcs, mono-runtime); peer test not run";
  }
  TemporaryFolder dir;
  // The temporary stream is closed at the end of this statement, so the source is complete on disk
  // before the compiler starts.
  std::ofstream(dir.File("Peer.cs")) << kPeerSource;
  // The compiler takes the assembly name from the output file name, and BinaryFormatter stores
  // that name in every file. Renaming the program would therefore change the bytes compared below.
  const fs::path peer = dir.File("Assembly-CSharp.exe");
  // Each command overwrites the log, so a failed assertion prints the output of the command that
  // has just failed.
  const std::string log = " >" + Quoted(dir.File("peer.log")) + " 2>&1";
  ASSERT_EQ(std::system(("mcs -nologo -out:" + Quoted(peer) + " " + Quoted(dir.File("Peer.cs")) + log).c_str()), 0)
      << ReadBytes(dir.File("peer.log"));

  const std::vector<PlayerData> records = Records();
  // All files of one record share a stem: case1.rec becomes case1.mono, and case1.lido becomes
  // case1.dump, since the C# program changes only the extension.
  auto file = [&](size_t i, const char* extension) { return dir.File("case" + std::to_string(i) + extension); };
  for (size_t i = 0; i < records.size(); ++i) {
    std::ofstream(file(i, ".rec")) << RecordText(records[i]);
    // Binary mode matters because the stream may hold bytes that a text mode would translate as
    // line ends.
    std::ofstream(file(i, ".lido"), std::ios::binary) << records[i].Serialize();
  }
  const std::string mono = "mono " + Quoted(peer) + " ";
  ASSERT_EQ(std::system((mono + "make " + Quoted(dir.path()) + log).c_str()), 0) << ReadBytes(dir.File("peer.log"));
  // An exception while reading one of Lido's files ends the program with a non-zero code, so it
  // stops the test here, before any comparison.
  ASSERT_EQ(std::system((mono + "dump " + Quoted(dir.path()) + log).c_str()), 0) << ReadBytes(dir.File("peer.log"));

  for (size_t i = 0; i < records.size(); ++i) {
    const std::string monoBytes = ReadBytes(file(i, ".mono"));
    const PlayerDataParseResult read = PlayerData::Deserialize(monoBytes);
    // This has to be an assertion, not an expectation, because the next line dereferences
    // read.data.
    ASSERT_TRUE(read) << "case " << i << ": " << read.error;
    EXPECT_EQ(*read.data, records[i]) << "case " << i << ": Mono's file read by Lido";
    EXPECT_EQ(ReadBytes(file(i, ".dump")), RecordText(records[i])) << "case " << i << ": Lido's file read by Mono";
    // The strictest of the three checks: each side could read the other's file and still lay out
    // its own differently.
    EXPECT_EQ(monoBytes, ReadBytes(file(i, ".lido"))) << "case " << i << ": the two files differ";
  }
}

}  // namespace
}  // namespace lido
