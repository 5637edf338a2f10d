/*
 * Parses a binary object stream into one ClassRecord in a single forward pass. Input is the
 * bounds-checked cursor, and StreamReader runs the phases in stream order: header, libraries and
 * class layout, member values, then arrays up to the end record. Members that point at arrays are
 * noted on the way and filled in once the arrays have been read. A failed check throws Refused,
 * which Reader::Read turns into an error text and the foreign flag, so no half-read record gets
 * out.
 */
#include "engine/serial/nrbf_reader.h"

#include <map>
#include <set>

#include "engine/core/std_compat.h"

namespace engine::nrbf {
namespace {

// A stream this reader accepts is one object with its arrays; far fewer records than this.
constexpr size_t kMaxLibraries = 16;
constexpr int32_t kMaxMembers = 4096;

// Thrown inside the reader only, caught at its boundary.
struct Refused {
  std::string reason;
  // Set by RefuseForeignAt alone; the other refusals leave it false, which means damage.
  bool foreign = false;
};

bool IsBinaryType(uint8_t t) { return t <= static_cast<uint8_t>(BinaryType::PrimitiveArray); }
// Code 4 is a gap in the format's numbering, so it counts as damage and not as a foreign type.
bool IsPrimitiveType(uint8_t t) { return t >= 1 && t <= 18 && t != 4; }
// Records that hold an object (or a null) in a well-formed stream.
bool IsObjectRecord(uint8_t t) { return (t >= 1 && t <= 10) || (t >= 13 && t <= 17); }

// Cursor over the bytes, which it views and does not own. offset_ never passes the end, since each
// advance follows a length check; remaining() relies on that, as its unsigned subtraction would
// wrap otherwise.
class Input {
 public:
  explicit Input(std::string_view bytes) : bytes_(bytes) {}

  size_t offset() const { return offset_; }
  size_t remaining() const { return bytes_.size() - offset_; }

  [[noreturn]] void Refuse(const std::string& what) const {
    throw Refused{what + " at byte " + std::to_string(offset_)};
  }
  // For fields already consumed: the caller saves the offset before reading, so the message points
  // at the start of the bad field and not past it.
  [[noreturn]] void RefuseAt(size_t at, const std::string& what) const {
    throw Refused{what + " at byte " + std::to_string(at)};
  }
  // Well formed, but not what this reader reads: another type of object.
  [[noreturn]] void RefuseForeignAt(size_t at, const std::string& what) const {
    throw Refused{what + " at byte " + std::to_string(at), true};
  }
  // Foreign when the code is a valid one of its kind, damaged otherwise.
  [[noreturn]] void RefuseCode(bool valid, size_t at, const std::string& what) const {
    if (valid) RefuseForeignAt(at, what);
    RefuseAt(at, what);
  }

  // Compares with what remains instead of adding count to the offset, so a huge count cannot
  // overflow the sum.
  void Need(size_t count, const char* what) const {
    if (count > remaining()) Refuse(std::string("truncated ") + what);
  }

  uint8_t Byte(const char* what) {
    Need(1, what);
    return static_cast<uint8_t>(bytes_[offset_++]);
  }

  template <class T>
  T Little(const char* what) {
    // Assembles the value byte by byte, lowest first, so the result does not depend on the host's
    // byte order: 2C 01 00 00 gives 0x2C + (1 << 8) = 300.
    static_assert(std::is_integral_v<T>);
    using U = std::make_unsigned_t<T>;
    Need(sizeof(T), what);
    U u = 0;
    for (size_t i = 0; i < sizeof(T); ++i) {
      // The inner cast to uint8_t matters where char is signed: a byte of 0x80 or more would
      // otherwise be sign-extended and set the higher bits as well.
      u = static_cast<U>(u | static_cast<U>(static_cast<U>(static_cast<uint8_t>(bytes_[offset_ + i])) << (8 * i)));
    }
    offset_ += sizeof(T);
    return static_cast<T>(u);
  }
  int32_t Int32(const char* what) { return Little<int32_t>(what); }

  bool Boolean(const char* what) {
    const size_t at = offset_;
    const uint8_t b = Byte(what);
    // Bytes other than 0 and 1 are refused rather than read as true.
    if (b > 1) RefuseAt(at, std::string("invalid Boolean ") + std::to_string(b) + " in " + what);
    return b == 1;
  }

  // A length-prefixed UTF-8 string: the length in 7-bit groups, at most five bytes.
  std::string String(const char* what) {
    const size_t at = offset_;
    uint32_t length = 0;
    for (int i = 0;; ++i) {
      const uint8_t b = Byte(what);
      // Four groups give 28 bits, so the fifth may add only 3 more, for a top length of
      // 0x7FFFFFFF. A fifth byte that passes has no continuation bit either, so the loop ends here
      // at the latest.
      if (i == 4 && b > 0x07) RefuseAt(at, std::string("string length out of range for ") + what);
      // The bytes AC 02 give 0x2C | (2 << 7) = 44 + 256 = 300.
      length |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
      if (!(b & 0x80)) break;
    }
    // Has to come before substr, which would shorten an overlong request silently while offset_
    // moved past the end.
    if (length > remaining()) RefuseAt(at, std::string("string longer than the stream for ") + what);
    std::string s(bytes_.substr(offset_, length));
    offset_ += length;
    return s;
  }

 private:
  std::string_view bytes_;
  size_t offset_ = 0;
};

std::string RecordName(uint8_t type) { return "record type " + std::to_string(type); }

struct Declared {
  std::string name;
  BinaryType binaryType;
  PrimitiveType primitiveType;
};

// Holds the state of one parse. Read moves the record out and leaves the ids claimed, so an
// instance serves for one call.
class StreamReader {
 public:
  explicit StreamReader(std::string_view bytes) : in_(bytes) {}

  ClassRecord Read() {
    ReadHeader();
    ReadLibrariesAndClass();
    ReadMemberValues();
    ReadArraysUntilEnd();
    if (in_.remaining() != 0) in_.Refuse("bytes after the message end");
    // Waits for the whole stream, because the arrays follow the members that refer to them.
    ResolveReferences();
    return std::move(record_);
  }

 private:
  void ReadHeader() {
    const uint8_t type = in_.Byte("header");
    if (type != static_cast<uint8_t>(RecordType::SerializedStreamHeader)) {
      // A wrong first byte counts as damage, not as a foreign object: nothing shows yet that this
      // is such a stream at all.
      in_.RefuseAt(0, "not a serialization stream (" + RecordName(type) + ")");
    }
    rootId_ = in_.Int32("header");
    in_.Int32("header");  // header id: not used by a plain object graph
    const int32_t major = in_.Int32("header");
    const int32_t minor = in_.Int32("header");
    if (major != 1 || minor != 0) {
      in_.Refuse("unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
    }
    if (rootId_ <= 0) in_.Refuse("invalid root object id " + std::to_string(rootId_));
  }

  void ReadLibrary() {
    // The limit covers libraries before the class and among the arrays together, as both paths end
    // here.
    if (libraries_.size() >= kMaxLibraries) in_.Refuse("too many library records");
    const size_t at = in_.offset();
    const int32_t id = in_.Int32("library record");
    std::string name = in_.String("library name");
    if (id <= 0) in_.RefuseAt(at, "invalid library id " + std::to_string(id));
    ClaimId(id, at);
    libraries_[id] = std::move(name);
  }

  // Libraries, the class and the arrays share one set of ids, so an array cannot reuse a library's
  // id either.
  void ClaimId(int32_t id, size_t at) {
    if (!ids_.insert(id).second) in_.RefuseAt(at, "object id " + std::to_string(id) + " defined twice");
  }

  // Skips over any libraries to the class, which must be the first object. Another object record
  // here makes the stream foreign, anything else makes it damaged.
  void ReadLibrariesAndClass() {
    for (;;) {
      const size_t at = in_.offset();
      const uint8_t type = in_.Byte("record");
      if (type == static_cast<uint8_t>(RecordType::BinaryLibrary)) {
        ReadLibrary();
        continue;
      }
      if (type != static_cast<uint8_t>(RecordType::ClassWithMembersAndTypes)) {
        in_.RefuseCode(IsObjectRecord(type), at, "expected a class with members and types, found " + RecordName(type));
      }
      ReadClass();
      return;
    }
  }

  // The layout is stored by column: all names, then all binary types, then all primitive types,
  // hence three loops over declared_. The last can read one byte per member because both accepted
  // binary types carry exactly one.
  void ReadClass() {
    const size_t at = in_.offset();
    const int32_t objectId = in_.Int32("class record");
    if (objectId != rootId_) {
      in_.RefuseAt(at, "class object id " + std::to_string(objectId) + " is not the root " + std::to_string(rootId_));
    }
    ClaimId(objectId, at);
    record_.className = in_.String("class name");
    const size_t countAt = in_.offset();
    // Signed, so that a negative count is caught before the cast to size_t. With 100 bytes left,
    // 50 members pass the check below and 51 do not.
    const int32_t count = in_.Int32("member count");
    // Each member needs at least a name length byte and a type byte.
    if (count < 0 || count > kMaxMembers || static_cast<size_t>(count) * 2 > in_.remaining()) {
      in_.RefuseAt(countAt, "invalid member count " + std::to_string(count));
    }
    declared_.resize(static_cast<size_t>(count));
    std::set<std::string> names;
    for (Declared& d : declared_) {
      const size_t nameAt = in_.offset();
      d.name = in_.String("member name");
      if (!names.insert(d.name).second) in_.RefuseAt(nameAt, "member \"" + d.name + "\" declared twice");
    }
    for (Declared& d : declared_) {
      const size_t typeAt = in_.offset();
      const uint8_t t = in_.Byte("member type");
      if (t != static_cast<uint8_t>(BinaryType::Primitive) && t != static_cast<uint8_t>(BinaryType::PrimitiveArray)) {
        in_.RefuseCode(IsBinaryType(t), typeAt,
                       "member \"" + d.name + "\" has unsupported binary type " + std::to_string(t));
      }
      d.binaryType = static_cast<BinaryType>(t);
    }
    for (Declared& d : declared_) {
      const size_t typeAt = in_.offset();
      const uint8_t t = in_.Byte("member primitive type");
      const auto type = static_cast<PrimitiveType>(t);
      // A single value may be of any type with a fixed size here; PrimitiveSize gives 0 for the
      // rest, such as Char or Decimal. Arrays are limited to the two element types ReadArray
      // takes.
      const bool supported = d.binaryType == BinaryType::Primitive
                                 ? PrimitiveSize(type) > 0
                                 : (type == PrimitiveType::Boolean || type == PrimitiveType::Int32);
      if (!supported) {
        in_.RefuseCode(IsPrimitiveType(t), typeAt,
                       "member \"" + d.name + "\" has unsupported primitive type " + std::to_string(t));
      }
      d.primitiveType = type;
    }
    const size_t libraryAt = in_.offset();
    const int32_t libraryId = in_.Int32("class library id");
    const auto library = libraries_.find(libraryId);
    // The library must have come before the class; one that follows among the arrays is too late
    // for this lookup.
    if (library == libraries_.end()) in_.RefuseAt(libraryAt, "unknown library id " + std::to_string(libraryId));
    record_.libraryName = library->second;
  }

  Value ReadScalar(PrimitiveType type) {
    switch (type) {
      case PrimitiveType::Boolean: return in_.Boolean("member value");
      case PrimitiveType::Byte: return in_.Little<uint8_t>("member value");
      case PrimitiveType::SByte: return in_.Little<int8_t>("member value");
      case PrimitiveType::Int16: return in_.Little<int16_t>("member value");
      case PrimitiveType::UInt16: return in_.Little<uint16_t>("member value");
      case PrimitiveType::Int32: return in_.Little<int32_t>("member value");
      case PrimitiveType::UInt32: return in_.Little<uint32_t>("member value");
      case PrimitiveType::Int64: return in_.Little<int64_t>("member value");
      case PrimitiveType::UInt64: return in_.Little<uint64_t>("member value");
      // Read as an integer first, so the byte order is settled before the bits become a float.
      case PrimitiveType::Single: return BitCast<float>(in_.Little<uint32_t>("member value"));
      case PrimitiveType::Double: return BitCast<double>(in_.Little<uint64_t>("member value"));
      default: in_.Refuse("unsupported primitive type");
    }
  }

  // Values come in declaration order with no names or tags. A single value stands in place, while
  // an array member holds only a reference or a null record.
  void ReadMemberValues() {
    record_.members.reserve(declared_.size());
    for (const Declared& d : declared_) {
      Member m{.name = d.name, .binaryType = d.binaryType, .primitiveType = d.primitiveType};
      if (d.binaryType == BinaryType::Primitive) {
        m.value = ReadScalar(d.primitiveType);
      } else {
        // Stays for a null record; for a reference ResolveReferences replaces it.
        m.value = Null{};
        const size_t at = in_.offset();
        const uint8_t type = in_.Byte("member record");
        if (type == static_cast<uint8_t>(RecordType::MemberReference)) {
          const int32_t id = in_.Int32("member reference");
          // The member is pushed after this, so the current size is the index it will get.
          references_.push_back({record_.members.size(), id, at});
        } else if (type != static_cast<uint8_t>(RecordType::ObjectNull)) {
          in_.RefuseCode(IsObjectRecord(type), at, "member \"" + d.name + "\" holds unsupported " + RecordName(type));
        }
      }
      record_.members.push_back(std::move(m));
    }
  }

  void ReadArray() {
    const size_t at = in_.offset();
    const int32_t id = in_.Int32("array record");
    const int32_t length = in_.Int32("array length");
    const uint8_t t = in_.Byte("array element type");
    if (id <= 0) in_.RefuseAt(at, "invalid array id " + std::to_string(id));
    ClaimId(id, at);
    const auto type = static_cast<PrimitiveType>(t);
    if (type != PrimitiveType::Boolean && type != PrimitiveType::Int32) {
      in_.RefuseCode(IsPrimitiveType(t), at,
                     "array " + std::to_string(id) + " has unsupported element type " + std::to_string(t));
    }
    // Never allocate more than the stream can hold.
    const size_t size = PrimitiveSize(type);
    // Dividing avoids the overflow that length * size could have. With 10 bytes left, an Int32
    // array may have 10 / 4 = 2 elements at most.
    if (length < 0 || static_cast<size_t>(length) > in_.remaining() / size) {
      in_.RefuseAt(
          at, "array " + std::to_string(id) + " length " + std::to_string(length) + " exceeds the bytes that remain");
    }
    if (type == PrimitiveType::Boolean) {
      std::vector<bool> values(static_cast<size_t>(length));
      for (size_t i = 0; i < values.size(); ++i) values[i] = in_.Boolean("array element");
      arrays_[id] = std::move(values);
    } else {
      std::vector<int32_t> values(static_cast<size_t>(length));
      for (int32_t& v : values) v = in_.Int32("array element");
      arrays_[id] = std::move(values);
    }
  }

  // Only the end record leaves the loop; a stream that stops without one is refused as truncated
  // by the next Byte. A second class is damage here, since the root has already been read.
  void ReadArraysUntilEnd() {
    for (;;) {
      const size_t at = in_.offset();
      const uint8_t type = in_.Byte("record");
      switch (static_cast<RecordType>(type)) {
        case RecordType::MessageEnd: return;
        case RecordType::ArraySinglePrimitive: ReadArray(); break;
        case RecordType::BinaryLibrary: ReadLibrary(); break;
        default: in_.RefuseAt(at, "unexpected " + RecordName(type));
      }
    }
  }

  void ResolveReferences() {
    std::set<int32_t> used;
    for (const Reference& r : references_) {
      const auto found = arrays_.find(r.id);
      Member& m = record_.members[r.member];
      if (found == arrays_.end()) {
        in_.RefuseAt(r.at, "member \"" + m.name + "\" refers to missing object " + std::to_string(r.id));
      }
      // Still valid for an array taken by an earlier member: a moved-from variant keeps its
      // alternative, so a repeated reference gets as far as the check on used.
      const bool isBool = std::holds_alternative<std::vector<bool>>(found->second);
      if (isBool != (m.primitiveType == PrimitiveType::Boolean)) {
        in_.RefuseAt(r.at, "member \"" + m.name + "\" refers to an array of another element type");
      }
      // The game never shares an array between members; refusing it also keeps one array from
      // being copied into many members.
      if (!used.insert(r.id).second) {
        in_.RefuseAt(r.at, "object " + std::to_string(r.id) + " is referred to twice");
      }
      // The emptied entry stays in arrays_, so the loop below can still compare every id with
      // used.
      m.value = std::move(found->second);
    }
    for (const auto& [id, array] : arrays_) {
      if (!used.count(id)) in_.Refuse("array " + std::to_string(id) + " is not referred to by any member");
    }
  }

  struct Reference {
    size_t member;
    int32_t id;
    // Offset of the member's record, kept so that a late refusal can still name the place.
    size_t at;
  };

  Input in_;
  int32_t rootId_ = 0;
  std::map<int32_t, std::string> libraries_;
  std::set<int32_t> ids_;
  std::vector<Declared> declared_;
  std::vector<Reference> references_;
  std::map<int32_t, Value> arrays_;
  ClassRecord record_;
};

}  // namespace

// Only Refused is caught; other exceptions, such as a failed allocation, reach the caller. On
// refusal the record stays unset, so the result tests false.
Reader::Result Reader::Read(std::string_view bytes) {
  Result result;
  if (bytes.empty()) {
    result.error = "empty stream";
    return result;
  }
  try {
    result.record = StreamReader(bytes).Read();
  } catch (const Refused& refused) {
    result.error = refused.reason;
    result.foreign = refused.foreign;
  }
  return result;
}

}  // namespace engine::nrbf
