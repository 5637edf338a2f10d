/*
 * Checks that a PlayerData survives the trip to bytes and back, and that those bytes keep the
 * exact layout of the .NET binary format. Serialize and Deserialize are tested as a pair; other
 * tests go through ToRecord, change the record and write it with nrbf::Writer, to produce streams
 * that Serialize itself would not. A failed read gives no data but a reason, and its wording tells
 * a wrong kind of object from a damaged stream.
 */
#include "game/core/player_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/serial/nrbf_writer.h"
#include "game/engine_names.h"

namespace lido {
namespace {

// Sets every member that the file holds, with awkward values among them such as negative money and
// a price of -1. A new member should be set here too, or the comparisons would cover just its
// default.
PlayerData FullRecord() {
  PlayerData d;
  d.failCounter = 4;
  d.highscore = 900;
  d.tutorialPlayed = true;
  d.tutorialStep = 6;
  d.level = 3;
  d.unlockedSeatZones = 2;
  d.unlockedSeats = std::vector<bool>{true, true, false};
  d.seatsState = std::vector<int32_t>{0, 1, 2};
  d.priceForZone = std::vector<int32_t>{0, 250, -1};
  d.tableCapacity = 12;
  d.maximumStackOfhelper = 5;
  d.cleaningTime = 2.7999999f;
  d.helperCleaningTime = 3.5f;
  d.helperAmount = 2;
  d.helperMaxStack = 6;
  // Just below 1, so a value rounded to a few decimals on the way would come back as 1 and be
  // noticed.
  d.washingTime = 0.9999996f;
  d.washingCapacity = 15;
  d.money = -20;
  return d;
}

// Lowest byte first, as the format stores integers: 250 becomes FA 00 00 00. The cast to unsigned
// keeps the shift well defined for negative values, so -20 becomes EC FF FF FF.
std::string Le32(int32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[i] = static_cast<char>(static_cast<uint32_t>(v) >> (8 * i));
  return s;
}
// A reference is the byte 9 and the id of an object stored elsewhere in the stream, so
// Reference(3) is 09 03 00 00 00. A null is the single byte 0A.
std::string Reference(int32_t id) { return "\x09" + Le32(id); }
std::string Null() { return "\x0A"; }

TEST(PlayerData, KeepsEveryMemberThroughTheFile) {
  const PlayerData d = FullRecord();

  const PlayerDataParseResult read = PlayerData::Deserialize(d.Serialize());

  ASSERT_TRUE(read) << read.error;
  EXPECT_EQ(*read.data, d);
}

TEST(PlayerData, WritesTheMembersInFileOrderUnderTheGamesLibrary) {
  const nrbf::ClassRecord record = FullRecord().ToRecord();

  EXPECT_EQ(record.className, "PlayerData");
  EXPECT_EQ(record.libraryName, "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
  // The file's layout: these names in this order.
  const std::vector<std::string> names = {"failCounter",
                                          "highscore",
                                          "tutorialPlayed",
                                          "tutorialStep",
                                          "level",
                                          "unlockedSeatZones",
                                          "unlockedSeats",
                                          "seatsState",
                                          "priceForZone",
                                          "tableCapacity",
                                          "maximumStackOfhelper",
                                          "cleaningTime",
                                          "helperCleaningTime",
                                          "helperAmount",
                                          "helperMaxStack",
                                          "washingTime",
                                          "washingCapacity",
                                          "money"};
  std::vector<std::string> written;
  for (const nrbf::Member& m : record.members) written.push_back(m.name);
  EXPECT_EQ(written, names);
  // The static list of names must agree with what is really written. The views point into names,
  // which outlives them.
  EXPECT_EQ(PlayerData::MemberNames(), std::vector<std::string_view>(names.begin(), names.end()));
  EXPECT_EQ(record.Find("tutorialPlayed")->primitiveType, nrbf::PrimitiveType::Boolean);
  EXPECT_EQ(record.Find("washingTime")->primitiveType, nrbf::PrimitiveType::Single);
  EXPECT_EQ(record.Find("unlockedSeats")->binaryType, nrbf::BinaryType::PrimitiveArray);
}

// The present arrays take ids 3, 4, 5 in member order; an absent one is written as null.
TEST(PlayerData, NumbersThePresentArraysFromThree) {
  struct Case {
    bool seats, states, prices;
    std::string members;
  };
  // The ids close up when an array is absent: without the seats, the states take 3 and the prices
  // 4.
  const std::vector<Case> cases = {
      {true, true, true, Reference(3) + Reference(4) + Reference(5)},
      {false, true, true, Null() + Reference(3) + Reference(4)},
      {true, false, true, Reference(3) + Null() + Reference(4)},
      {false, false, true, Null() + Null() + Reference(3)},
      {false, false, false, Null() + Null() + Null()},
  };
  for (const Case& c : cases) {
    PlayerData d = FullRecord();
    if (!c.seats) d.unlockedSeats.reset();
    if (!c.states) d.seatsState.reset();
    if (!c.prices) d.priceForZone.reset();
    // The known numbers on both sides pin the place of the array members. Without seats the bytes
    // searched for are 02 00 00 00, 0A, 09 03 00 00 00, 09 04 00 00 00, 0C 00 00 00.
    const std::string bytes = d.Serialize();
    // unlockedSeatZones, the three array members, tableCapacity.
    const std::string run = Le32(d.unlockedSeatZones) + c.members + Le32(d.tableCapacity);
    EXPECT_NE(bytes.find(run), std::string::npos) << c.seats << c.states << c.prices;

    const PlayerDataParseResult read = PlayerData::Deserialize(bytes);
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(*read.data, d);
  }
}

TEST(PlayerData, KeepsEmptyAndLongArraysApartFromAbsentOnes) {
  PlayerData d;
  // An array that is present with no elements must not come back as an absent one, nor the
  // reverse; the three arrays here are empty, long and absent.
  d.unlockedSeats = std::vector<bool>{};
  d.seatsState = std::vector<int32_t>(10000, 2);
  d.priceForZone.reset();

  const PlayerDataParseResult read = PlayerData::Deserialize(d.Serialize());

  ASSERT_TRUE(read) << read.error;
  EXPECT_EQ(*read.data, d);
  EXPECT_TRUE(read.data->unlockedSeats->empty());
}

TEST(PlayerData, FillsMembersByNameWhateverTheirOrder) {
  nrbf::ClassRecord record = FullRecord().ToRecord();
  // Puts money first and failCounter last, so a reader going by position would fail. The unknown
  // member added after them has to be skipped, not refused.
  std::reverse(record.members.begin(), record.members.end());
  record.members.push_back(nrbf::MakeMember("addedInALaterVersion", int32_t{1}));

  const PlayerDataParseResult read = PlayerData::Deserialize(nrbf::Writer::Write(record));

  ASSERT_TRUE(read) << read.error;
  EXPECT_EQ(*read.data, FullRecord());
}

TEST(PlayerData, RefusesARecordOfAnotherShape) {
  struct Case {
    const char* what;
    void (*change)(nrbf::ClassRecord&);
    const char* reason;
  };
  // The changes rely on the file order: money is the last member, and unlockedSeats is at index 6
  // counted from 0.
  const std::vector<Case> cases = {
      {"another class", [](nrbf::ClassRecord& r) { r.className = "EnemyData"; }, "class \"EnemyData\""},
      {"another library", [](nrbf::ClassRecord& r) { r.libraryName = "Other"; }, "library \"Other\""},
      {"a member missing", [](nrbf::ClassRecord& r) { r.members.pop_back(); }, "\"money\" is missing"},
      {"money as a float", [](nrbf::ClassRecord& r) { r.members.back() = nrbf::MakeMember("money", 1.f); },
       "\"money\" has another type"},
      {"seats as ints",
       [](nrbf::ClassRecord& r) { r.members[6] = nrbf::MakeMember("unlockedSeats", std::vector<int32_t>{1}); },
       "\"unlockedSeats\" has another type"},
  };
  for (const Case& c : cases) {
    nrbf::ClassRecord record = FullRecord().ToRecord();
    c.change(record);
    // Written straight from the record, since a PlayerData could not hold these changes.
    const PlayerDataParseResult read = PlayerData::Deserialize(nrbf::Writer::Write(record));
    EXPECT_FALSE(read) << c.what;
    // Finding the text at position 0 means that the message starts with it.
    EXPECT_EQ(read.error.rfind("not a PlayerData: ", 0), 0u) << c.what << ": " << read.error;
    EXPECT_NE(read.error.find(c.reason), std::string::npos) << c.what << ": " << read.error;
  }
}

TEST(PlayerData, CallsAStreamOfAnotherKindOfObjectNotAPlayerData) {
  nrbf::ClassRecord record = FullRecord().ToRecord();
  // Added last so that its bytes lie at the very end of the stream, where they can be changed by
  // counting backwards.
  record.members.push_back(nrbf::MakeMember("speeds", std::vector<int32_t>{1}));
  // The stream now ends with the array's type byte, one integer of 4 bytes and the end marker of 1
  // byte, so the type byte is the sixth from the end.
  std::string bytes = nrbf::Writer::Write(record);
  // Make the extra array one of doubles: a sound stream, but not a class this game saves.
  bytes[bytes.size() - 1 - 4 - 1] = static_cast<char>(nrbf::PrimitiveType::Double);
  // A double takes 8 bytes where the integer took 4, so four more go in before the end marker.
  // Without them the stream would be cut short, which is another error.
  bytes.insert(bytes.size() - 1, 4, '\0');

  const PlayerDataParseResult read = PlayerData::Deserialize(bytes);

  EXPECT_FALSE(read);
  EXPECT_EQ(read.error.rfind("not a PlayerData: ", 0), 0u) << read.error;
}

TEST(PlayerData, PassesOnTheReadersReasonForADamagedStream) {
  const std::string bytes = FullRecord().Serialize();

  // Half of the bytes are missing, so the stream breaks off before its end marker.
  const PlayerDataParseResult read = PlayerData::Deserialize(bytes.substr(0, bytes.size() / 2));

  EXPECT_FALSE(read);
  // The prefix is kept for sound streams of the wrong kind; damage is reported in the reader's own
  // words, with the position.
  EXPECT_EQ(read.error.find("not a PlayerData"), std::string::npos) << read.error;
  EXPECT_NE(read.error.find("at byte"), std::string::npos) << read.error;
}

}  // namespace
}  // namespace lido
