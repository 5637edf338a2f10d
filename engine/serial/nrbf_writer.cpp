/*
 * Turns a ClassRecord into bytes by appending to one string, front to back, without ever going
 * back to patch a value. Output holds the encodings, from single bytes up to a whole variant
 * value, and Writer::Write calls them in stream order. The member list is walked five times
 * (names, binary types, primitive types, values, array bodies), so the record must not change
 * during a write. The last two passes must agree on which arrays are present, and both ask
 * IsPresentArray.
 */
#include "engine/serial/nrbf_writer.h"

#include <cassert>
#include <cstring>

#include "engine/core/std_compat.h"

namespace engine::nrbf {
namespace {

constexpr int32_t kRootId = 1;
constexpr int32_t kLibraryId = 2;
constexpr int32_t kFirstArrayId = 3;

class Output {
 public:
  // Whatever the caller's string held is discarded: a write replaces, it does not append.
  explicit Output(std::string& into) : bytes(into) { bytes.clear(); }
  std::string& bytes;

  void Byte(uint8_t b) { bytes.push_back(static_cast<char>(b)); }
  void Record(RecordType type) { Byte(static_cast<uint8_t>(type)); }
  template <class T>
  void Little(T value) {
    static_assert(std::is_integral_v<T>);
    using U = std::make_unsigned_t<T>;
    // Unsigned, so that negative values shift out as two's complement: an int16_t of -2 is written
    // FE FF.
    U u = static_cast<U>(value);
    for (size_t i = 0; i < sizeof(T); ++i) {
      Byte(static_cast<uint8_t>(u & 0xFF));
      if constexpr (sizeof(T) > 1) u = static_cast<U>(u >> 8);
    }
  }
  void Int32(int32_t v) { Little(v); }
  void Single(float v) { Little(BitCast<uint32_t>(v)); }
  void Double(double v) { Little(BitCast<uint64_t>(v)); }
  void Boolean(bool v) { Byte(v ? 1 : 0); }

  // 7 bits at a time, low first, high bit set on every byte but the last.
  void String(std::string_view s) {
    assert(s.size() <= 0x7FFFFFFF);
    uint32_t length = static_cast<uint32_t>(s.size());
    // The length counts bytes, not characters. 300 is written AC 02: its low 7 bits 0x2C with the
    // high bit set, then 300 >> 7 = 2. An empty string still gets its one length byte, 0, which is
    // why the test comes last.
    do {
      uint8_t b = length & 0x7F;
      length >>= 7;
      if (length) b |= 0x80;
      Byte(b);
    } while (length);
    bytes.append(s);
  }

  // The width written follows the C++ type held, not the member's primitiveType, so the two must
  // agree or a reader loses its place.
  void Scalar(const Value& value) {
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          // Tested before the integral branch: bool counts as integral, but std::make_unsigned_t
          // does not accept it.
          if constexpr (std::is_same_v<T, bool>) {
            Boolean(v);
          } else if constexpr (std::is_same_v<T, float>) {
            Single(v);
          } else if constexpr (std::is_same_v<T, double>) {
            Double(v);
          } else if constexpr (std::is_integral_v<T>) {
            Little(v);
          } else {
            assert(false && "a scalar member holds an array or null");
          }
        },
        value);
  }
};

bool IsPresentArray(const Member& m) {
  return m.binaryType == BinaryType::PrimitiveArray && !std::holds_alternative<Null>(m.value);
}

void WriteArray(Output& out, int32_t id, const Member& m) {
  out.Record(RecordType::ArraySinglePrimitive);
  out.Int32(id);
  if (const auto* bools = std::get_if<std::vector<bool>>(&m.value)) {
    out.Int32(static_cast<int32_t>(bools->size()));
    out.Byte(static_cast<uint8_t>(PrimitiveType::Boolean));
    for (bool b : *bools) out.Boolean(b);
  } else {
    const auto& ints = std::get<std::vector<int32_t>>(m.value);
    out.Int32(static_cast<int32_t>(ints.size()));
    out.Byte(static_cast<uint8_t>(PrimitiveType::Int32));
    for (int32_t v : ints) out.Int32(v);
  }
}

}  // namespace

std::string Writer::Write(const ClassRecord& record) {
  std::string bytes;
  Write(record, bytes);
  return bytes;
}

void Writer::Write(const ClassRecord& record, std::string& bytes) {
  Output out(bytes);
  out.Record(RecordType::SerializedStreamHeader);
  out.Int32(kRootId);
  out.Int32(-1);  // header id
  out.Int32(1);   // major version
  out.Int32(0);   // minor version

  out.Record(RecordType::BinaryLibrary);
  out.Int32(kLibraryId);
  out.String(record.libraryName);

  out.Record(RecordType::ClassWithMembersAndTypes);
  out.Int32(kRootId);
  out.String(record.className);
  out.Int32(static_cast<int32_t>(record.members.size()));
  for (const Member& m : record.members) out.String(m.name);
  for (const Member& m : record.members) out.Byte(static_cast<uint8_t>(m.binaryType));
  // Primitive and PrimitiveArray each carry exactly one type byte here, so no member is skipped.
  for (const Member& m : record.members) out.Byte(static_cast<uint8_t>(m.primitiveType));
  out.Int32(kLibraryId);

  // Present arrays get their ids in member order; their bodies follow the root.
  int32_t nextId = kFirstArrayId;
  for (const Member& m : record.members) {
    if (m.binaryType == BinaryType::Primitive) {
      out.Scalar(m.value);
    } else if (IsPresentArray(m)) {
      out.Record(RecordType::MemberReference);
      out.Int32(nextId++);
    } else {
      out.Record(RecordType::ObjectNull);
    }
  }
  // Counting restarts so that bodies get the ids their references took: for an int, a bool array,
  // a null array and an int array, both passes give 3 to the bools and 4 to the ints.
  nextId = kFirstArrayId;
  for (const Member& m : record.members) {
    if (IsPresentArray(m)) WriteArray(out, nextId++, m);
  }

  out.Record(RecordType::MessageEnd);
}

}  // namespace engine::nrbf
