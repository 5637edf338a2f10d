#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine::nrbf {

// MS-NRBF, the binary object-graph format of .NET's BinaryFormatter: the part of it that one
// class of primitive members and primitive arrays needs.

enum class RecordType : uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
  MethodCall = 21,
  MethodReturn = 22,
};

enum class BinaryType : uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

enum class PrimitiveType : uint8_t {
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};

// The primitive types a member may have here, and their size on the wire (0: not supported).
size_t PrimitiveSize(PrimitiveType type);
std::string_view PrimitiveName(PrimitiveType type);

// An absent array (ObjectNull on the wire).
struct Null {
  bool operator==(const Null&) const = default;
};

// One member's value. Scalars hold the member's declared primitive type; arrays are the two
// element types the game saves.
using Value = std::variant<Null, bool, uint8_t, int8_t, int16_t, uint16_t, int32_t, uint32_t, int64_t, uint64_t, float,
                           double, std::vector<bool>, std::vector<int32_t>>;

struct Member {
  std::string name;
  BinaryType binaryType = BinaryType::Primitive;
  // The scalar's type, or the array's element type.
  PrimitiveType primitiveType = PrimitiveType::Int32;
  Value value;

  bool operator==(const Member&) const = default;
};

// One class instance: the root and only object of the stream.
struct ClassRecord {
  std::string libraryName;
  std::string className;
  std::vector<Member> members;

  const Member* Find(std::string_view memberName) const;
  bool operator==(const ClassRecord&) const = default;
};

// The wire type of a member value's C++ type: the scalar's, or the array's element type.
template <class T>
constexpr PrimitiveType PrimitiveTypeOf() {
  if constexpr (std::is_same_v<T, bool>) return PrimitiveType::Boolean;
  if constexpr (std::is_same_v<T, uint8_t>) return PrimitiveType::Byte;
  if constexpr (std::is_same_v<T, int8_t>) return PrimitiveType::SByte;
  if constexpr (std::is_same_v<T, int16_t>) return PrimitiveType::Int16;
  if constexpr (std::is_same_v<T, uint16_t>) return PrimitiveType::UInt16;
  if constexpr (std::is_same_v<T, int32_t>) return PrimitiveType::Int32;
  if constexpr (std::is_same_v<T, uint32_t>) return PrimitiveType::UInt32;
  if constexpr (std::is_same_v<T, int64_t>) return PrimitiveType::Int64;
  if constexpr (std::is_same_v<T, uint64_t>) return PrimitiveType::UInt64;
  if constexpr (std::is_same_v<T, float>) return PrimitiveType::Single;
  if constexpr (std::is_same_v<T, double>) return PrimitiveType::Double;
  if constexpr (std::is_same_v<T, std::vector<bool>>) return PrimitiveType::Boolean;
  if constexpr (std::is_same_v<T, std::vector<int32_t>>) return PrimitiveType::Int32;
  return PrimitiveType::Null;
}

// Builds the member for a scalar or an array, with its wire type.
Member MakeMember(std::string name, Value value);
// For an absent array, whose wire type cannot be told from the value.
Member MakeNullArray(std::string name, PrimitiveType elementType);

// The same two in place. The member's name and array keep their room, so that a record written
// again and again (the autosave) allocates nothing once it has been filled the first time.
template <class T>
void AssignMember(Member& member, std::string_view name, const T& value) {
  constexpr bool isArray = std::is_same_v<T, std::vector<bool>> || std::is_same_v<T, std::vector<int32_t>>;
  member.name.assign(name);
  member.binaryType = isArray ? BinaryType::PrimitiveArray : BinaryType::Primitive;
  member.primitiveType = PrimitiveTypeOf<T>();
  if (T* held = std::get_if<T>(&member.value)) {
    *held = value;
  } else {
    member.value = value;
  }
}
void AssignNullArray(Member& member, std::string_view name, PrimitiveType elementType);

}  // namespace engine::nrbf
