#include "engine/serial/nrbf_record.h"

#include <cassert>

namespace lido::nrbf {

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
  return "unknown";
}

const Member* ClassRecord::Find(std::string_view memberName) const {
  for (const Member& m : members) {
    if (m.name == memberName) return &m;
  }
  return nullptr;
}

namespace {

template <class T>
constexpr PrimitiveType TypeOf() {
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

}  // namespace

Member MakeMember(std::string name, Value value) {
  assert(!std::holds_alternative<Null>(value) && "an absent array needs MakeNullArray");
  Member member{.name = std::move(name)};
  std::visit(
      [&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        member.primitiveType = TypeOf<T>();
        const bool isArray = std::is_same_v<T, std::vector<bool>> || std::is_same_v<T, std::vector<int32_t>>;
        member.binaryType = isArray ? BinaryType::PrimitiveArray : BinaryType::Primitive;
      },
      value);
  member.value = std::move(value);
  return member;
}

Member MakeNullArray(std::string name, PrimitiveType elementType) {
  return Member{
      .name = std::move(name), .binaryType = BinaryType::PrimitiveArray, .primitiveType = elementType, .value = Null{}};
}

}  // namespace lido::nrbf
