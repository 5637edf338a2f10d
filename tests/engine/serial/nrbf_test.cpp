/*
 * Tests the writer and the reader of the .NET binary serialization format for one root class whose
 * members are primitive values or arrays of them. Bytes composes a stream record by record, to
 * compare with the writer's output or to feed to the reader whole or damaged. In a valid stream
 * here the class record names its members and their types, the values follow, and an array member
 * holds only the id of an array record that comes after. The reader gives a record or an error,
 * and marks a sound stream of another kind as foreign.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/serial/nrbf_reader.h"
#include "engine/serial/nrbf_writer.h"
#include "game/engine_names.h"

namespace engine::nrbf {
namespace {

// Composes streams byte by byte, to write what BinaryFormatter writes and what it never would.
class Bytes {
 public:
  std::string s;

  Bytes& U8(uint8_t b) {
    s.push_back(static_cast<char>(b));
    return *this;
  }
  // Writes the least significant byte first. The cast to unsigned makes the shifts plain bit moves
  // for negative values too: -1 becomes 0xFFFFFFFF, four bytes of 0xFF.
  Bytes& I32(int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) U8(static_cast<uint8_t>(u >> (8 * i)));
    return *this;
  }
  // Writes the length as a single byte, which is right only for texts shorter than 128 bytes. The
  // format packs a length seven bits to a byte, and a set top bit says that another byte follows.
  Bytes& Str(const std::string& text) {
    U8(static_cast<uint8_t>(text.size()));
    s += text;
    return *this;
  }
  // Record type 0 with the root's id, a header id of -1, and the format version 1.0 as major and
  // minor.
  Bytes& Header(int32_t root = 1) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
  Bytes& Library(int32_t id = 2, const std::string& name = "Lib") { return U8(12).I32(id).Str(name); }
  // A class "C" with an Int32 "a" and an Int32 array "b".
  Bytes& ClassAB(int32_t id = 1, int32_t library = 2) {
    // Record type 5 with the id, the name, the member count and the member names. Then come one
    // binary type for each member (0 a primitive, 7 a primitive array), the primitive types (8 is
    // Int32) and the library id. The values are not written here: the caller must append the Int32
    // for "a" and a record for "b".
    return U8(5).I32(id).Str("C").I32(2).Str("a").Str("b").U8(0).U8(7).U8(8).U8(8).I32(library);
  }
  // Record type 15 holds an array of primitives, and element type 8 is Int32. The count is taken
  // from the values, so a stream with a false count has to be spelled out by hand.
  Bytes& Array(int32_t id, const std::vector<int32_t>& values) {
    U8(15).I32(id).I32(static_cast<int32_t>(values.size())).U8(8);
    for (int32_t v : values) I32(v);
    return *this;
  }
  Bytes& End() { return U8(11); }
};

// A valid stream: a = 7, b -> object 3 = {1, 2}.
std::string ValidAB() { return Bytes().Header().Library().ClassAB().I32(7).U8(9).I32(3).Array(3, {1, 2}).End().s; }

// Mixes the kinds of member that are laid out differently: values written in place, arrays reached
// through an id, and an absent array between two present ones.
ClassRecord Sample() {
  return ClassRecord{
      .libraryName = "Game, Version=1.0.0.0",
      .className = "Sample",
      .members = {MakeMember("count", int32_t{-3}), MakeMember("flag", true), MakeMember("speed", 2.5f),
                  MakeMember("seats", std::vector<bool>{true, false}), MakeNullArray("missing", PrimitiveType::Int32),
                  MakeMember("prices", std::vector<int32_t>{-1, 400})}};
}

TEST(NrbfWriter, WritesTheLayoutBinaryFormatterWrites) {
  Bytes expected;
  expected.Header().Library(2, "Game, Version=1.0.0.0");
  expected.U8(5).I32(1).Str("Sample").I32(6);
  for (const char* name : {"count", "flag", "speed", "seats", "missing", "prices"}) expected.Str(name);
  expected.U8(0).U8(0).U8(0).U8(7).U8(7).U8(7);   // binary types
  expected.U8(8).U8(1).U8(11).U8(1).U8(8).U8(8);  // primitive types
  expected.I32(2);
  // 0x40200000 is 2.5 as a 32-bit float: the exponent field 128 stands for 2^1 and the fraction
  // for 0.25, and 1.25 × 2 = 2.5.
  expected.I32(-3).U8(1).I32(0x40200000);     // -3, true, 2.5f
  // Record type 9 is a reference and 10 is a null. The class has id 1 and the library id 2, so the
  // arrays start at 3 and "prices" gets 4.
  expected.U8(9).I32(3).U8(10).U8(9).I32(4);  // the absent array takes no id
  expected.U8(15).I32(3).I32(2).U8(1).U8(1).U8(0);
  expected.Array(4, {-1, 400});
  expected.End();

  EXPECT_EQ(Writer::Write(Sample()), expected.s);
}

TEST(NrbfReader, ReadsBackWhatTheWriterWrote) {
  ClassRecord record = Sample();
  // This value does not fit 32 bits, so both halves of the Int64 have to survive. Likewise the 200
  // below is above 127 and would turn negative if it were read as a signed byte.
  record.members.push_back(MakeMember("wide", int64_t{-1234567890123}));
  record.members.push_back(MakeMember("precise", 0.1));
  record.members.push_back(MakeMember("small", uint8_t{200}));
  record.members.push_back(MakeMember("empty", std::vector<int32_t>{}));
  record.members.push_back(MakeMember("long", std::vector<int32_t>(5000, -7)));

  const Reader::Result read = Reader::Read(Writer::Write(record));

  ASSERT_TRUE(read) << read.error;
  EXPECT_EQ(*read.record, record);
}

TEST(NrbfReader, AcceptsLibrariesAndIdsOtherThanOurs) {
  // Ids are the writer's choice; only their links matter.
  const std::string stream =
      Bytes().Header(9).Library(5, "Other").Library(6).ClassAB(9, 6).I32(1).U8(9).I32(40).Array(40, {3}).End().s;

  // The class names library 6, the second one declared, so a reader that took the first library
  // would report "Other". The root is 9 and the array 40, which rules out fixed ids as well.
  const Reader::Result read = Reader::Read(stream);

  ASSERT_TRUE(read) << read.error;
  EXPECT_EQ(read.record->libraryName, "Lib");
  EXPECT_EQ(std::get<std::vector<int32_t>>(read.record->Find("b")->value), std::vector<int32_t>{3});
}

TEST(NrbfReader, RefusesEveryTruncationOfAValidStream) {
  const std::string stream = Writer::Write(Sample());
  // The loop runs from the empty stream to the one that lacks only its last byte, the end record.
  for (size_t length = 0; length < stream.size(); ++length) {
    const Reader::Result read = Reader::Read(stream.substr(0, length));
    EXPECT_FALSE(read) << "accepted a stream cut at " << length;
    EXPECT_FALSE(read.error.empty());
  }
}

TEST(NrbfReader, RefusesDamagedAndForeignStreams) {
  // The start that many cases share. The builder methods change the object they are called on, so
  // a case copies this with Bytes(head) before it appends.
  const Bytes head = Bytes().Header().Library();
  struct Case {
    const char* what;
    std::string stream;
    const char* reason;
    bool foreign = false;  // sound, but another kind of object
  };
  // Each reason is a fragment of the expected message. In the string length past 2^31, four bytes
  // 0xFF give 28 set bits and 0x08 adds 8 << 28, together 2415919103, more than an Int32 holds.
  // The length 0x7F promises 127 bytes where none are left.
  const std::vector<Case> cases = {
      {"a string, not a class", Bytes().Header().U8(6).I32(1).Str("hi").End().s, "found record type 6", true},
      {"a null root", Bytes().Header().U8(10).End().s, "found record type 10", true},
      {"empty", "", "empty stream"},
      {"text", "hello world", "not a serialization stream"},
      {"version 2.0", Bytes().U8(0).I32(1).I32(-1).I32(2).I32(0).s, "unsupported format version"},
      {"bytes after the end", ValidAB() + "x", "bytes after the message end"},
      {"huge array length",
       Bytes(head).ClassAB().I32(7).U8(9).I32(3).U8(15).I32(3).I32(0x7FFFFFFF).U8(8).I32(1).End().s,
       "exceeds the bytes that remain"},
      {"negative array length", Bytes(head).ClassAB().I32(7).U8(9).I32(3).U8(15).I32(3).I32(-1).U8(8).End().s,
       "length -1"},
      {"array of doubles", Bytes(head).ClassAB().I32(7).U8(9).I32(3).U8(15).I32(3).I32(0).U8(6).End().s,
       "unsupported element type", true},
      {"dangling reference", Bytes(head).ClassAB().I32(7).U8(9).I32(8).Array(3, {1}).End().s,
       "refers to missing object 8"},
      {"unreferenced array", Bytes(head).ClassAB().I32(7).U8(10).Array(3, {1}).End().s, "not referred to"},
      {"array id reused", Bytes(head).ClassAB().I32(7).U8(9).I32(3).Array(3, {1}).Array(3, {2}).End().s,
       "defined twice"},
      {"array id of the class", Bytes(head).ClassAB().I32(7).U8(9).I32(1).Array(1, {1}).End().s, "defined twice"},
      {"class is not the root", Bytes(head).ClassAB(4).I32(7).U8(10).End().s, "is not the root"},
      {"unknown library", Bytes(head).ClassAB(1, 3).s, "unknown library id 3"},
      {"member count beyond the stream", Bytes(head).U8(5).I32(1).Str("C").I32(1000000).s, "invalid member count"},
      {"negative member count", Bytes(head).U8(5).I32(1).Str("C").I32(-2).Str("a").s, "invalid member count"},
      {"member declared twice",
       Bytes(head).U8(5).I32(1).Str("C").I32(2).Str("a").Str("a").U8(0).U8(0).U8(8).U8(8).I32(2).I32(1).I32(2).End().s,
       "declared twice"},
      {"string member", Bytes(head).U8(5).I32(1).Str("C").I32(1).Str("a").U8(1).I32(2).s, "unsupported binary type",
       true},
      {"decimal member", Bytes(head).U8(5).I32(1).Str("C").I32(1).Str("a").U8(0).U8(5).I32(2).s,
       "unsupported primitive type", true},
      {"Boolean of 2", Bytes(head).U8(5).I32(1).Str("C").I32(1).Str("a").U8(0).U8(1).I32(2).U8(2).End().s,
       "invalid Boolean 2"},
      {"string length past 2^31", Bytes().Header().U8(12).I32(2).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x08).s,
       "string length out of range"},
      {"string longer than the stream", Bytes().Header().U8(12).I32(2).U8(0x7F).s, "string longer than the stream"},
      {"inline string in an array member", Bytes(head).ClassAB().I32(7).U8(6).I32(3).Str("x").End().s,
       "holds unsupported record type 6", true},
      {"another object after the root", Bytes(head).ClassAB().I32(7).U8(10).Bytes::U8(5).s, "unexpected record type 5"},
      {"array of another element type",
       Bytes(head).ClassAB().I32(7).U8(9).I32(3).U8(15).I32(3).I32(1).U8(1).U8(1).End().s,
       "array of another element type"},
      {"one array for two members",
       Bytes(head)
           .U8(5)
           .I32(1)
           .Str("C")
           .I32(2)
           .Str("a")
           .Str("b")
           .U8(7)
           .U8(7)
           .U8(8)
           .U8(8)
           .I32(2)
           .U8(9)
           .I32(3)
           .U8(9)
           .I32(3)
           .Array(3, {1})
           .End()
           .s,
       "referred to twice"},
  };
  for (const Case& c : cases) {
    const Reader::Result read = Reader::Read(c.stream);
    EXPECT_FALSE(read) << c.what;
    EXPECT_NE(read.error.find(c.reason), std::string::npos) << c.what << ": " << read.error;
    EXPECT_EQ(read.foreign, c.foreign) << c.what;
  }
}

TEST(NrbfReader, NamesWhereTheDamageWasFound) {
  std::string stream = ValidAB();
  // Finds the byte that holds the record type of "b". The header takes 17 bytes, the library 9 and
  // the class 23, which makes 49, and the 4 bytes of "a" bring it to 53.
  const size_t referenceAt = Bytes().Header().Library().ClassAB().s.size() + 4;  // after the Int32 "a"
  stream[referenceAt] = 12;  // the member reference becomes a library record

  const Reader::Result read = Reader::Read(stream);

  ASSERT_FALSE(read);
  EXPECT_NE(read.error.find("at byte " + std::to_string(referenceAt)), std::string::npos) << read.error;
}

}  // namespace
}  // namespace engine::nrbf
