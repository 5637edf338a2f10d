/*
 * Holds the helpers around the record model: size and name tables for primitive types, member
 * lookup, and the building of members. The Make functions return a new Member and leave the
 * filling to the Assign functions, which write into one the caller already has.
 */
#include "engine/serial/nrbf_record.h"

#include <cassert>

namespace engine::nrbf {

size_t PrimitiveSize(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte: return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16: return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single: return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double: return 8;
    // Zero marks a type without a fixed size here. The reader takes it as unsupported, so giving a
    // type a size also makes the reader accept it as a member, and ReadScalar then needs a case
    // for it.
    default: return 0;
  }
}

std::string_view PrimitiveName(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean: return "Boolean";
    case PrimitiveType::Byte: return "Byte";
    case PrimitiveType::Char: return "Char";
    case PrimitiveType::Decimal: return "Decimal";
    case PrimitiveType::Double: return "Double";
    case PrimitiveType::Int16: return "Int16";
    case PrimitiveType::Int32: return "Int32";
    case PrimitiveType::Int64: return "Int64";
    case PrimitiveType::SByte: return "SByte";
    case PrimitiveType::Single: return "Single";
    case PrimitiveType::TimeSpan: return "TimeSpan";
    case PrimitiveType::DateTime: return "DateTime";
    case PrimitiveType::UInt16: return "UInt16";
    case PrimitiveType::UInt32: return "UInt32";
    case PrimitiveType::UInt64: return "UInt64";
    case PrimitiveType::Null: return "Null";
    case PrimitiveType::String: return "String";
  }
  // Reached by codes cast from a raw byte that match no enumerator.
  return "unknown";
}

// Linear search that returns the first match, or null if there is none. The pointer goes into
// members, so adding or removing members can invalidate it.
const Member* ClassRecord::Find(std::string_view memberName) const {
  for (const Member& m : members) {
    if (m.name == memberName) return &m;
  }
  return nullptr;
}

Member MakeMember(std::string name, Value value) {
  // A Null value carries no element type, so the member's primitive type could not be derived from
  // it.
  assert(!std::holds_alternative<Null>(value) && "an absent array needs MakeNullArray");
  Member member;
  // The visit hands over the concrete type held, which selects the AssignMember to call.
  std::visit([&](const auto& v) { AssignMember(member, name, v); }, value);
  return member;
}

Member MakeNullArray(std::string name, PrimitiveType elementType) {
  Member member;
  AssignNullArray(member, name, elementType);
  return member;
}

void AssignNullArray(Member& member, std::string_view name, PrimitiveType elementType) {
  member.name.assign(name);
  member.binaryType = BinaryType::PrimitiveArray;
  // Kept although there are no elements, so a null array still tells which type it would hold.
  member.primitiveType = elementType;
  member.value = Null{};
}

}  // namespace engine::nrbf
