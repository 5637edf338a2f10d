/*
 * Turns the player record into the save file's bytes and back, by way of an nrbf class record.
 * Both directions walk the members through ForEachMember, so writing follows the file order while
 * reading finds each member by name. Saving fills the record and hands it to the writer. Loading
 * runs the reader first, then checks class, library and members, and yields either a whole
 * PlayerData or a reason, not a half-filled one.
 */
#include "game/core/player_data.h"

#include "engine/serial/nrbf_reader.h"
#include "engine/serial/nrbf_writer.h"
#include "game/engine_names.h"

namespace lido {
namespace {

using nrbf::BinaryType;
using nrbf::Member;
using nrbf::PrimitiveType;

template <class T>
void ToMember(Member& member, const char* name, const T& value) {
  nrbf::AssignMember(member, name, value);
}
// Overload resolution prefers this more specialised template for optional arrays. An absent array
// still records its element type, which Take checks even on a null.
template <class T>
void ToMember(Member& member, const char* name, const std::optional<std::vector<T>>& array) {
  if (array) {
    nrbf::AssignMember(member, name, *array);
  } else {
    nrbf::AssignNullArray(member, name, nrbf::PrimitiveTypeOf<std::vector<T>>());
  }
}

// Takes one member by name, refusing a missing one or one of another type.
class Fields {
 public:
  Fields(const nrbf::ClassRecord& record, std::string& error) : record_(record), error_(error) {}

  template <class T>
  void Take(const char* name, T& out) {
    const Member* m = Get(name);
    if (!m) return;
    const T* value = std::get_if<T>(&m->value);
    if (m->binaryType != BinaryType::Primitive || !value) return Mismatch(name);
    out = *value;
  }

  template <class T>
  void Take(const char* name, std::optional<std::vector<T>>& out) {
    const Member* m = Get(name);
    if (!m) return;
    // The element type is checked before the null, so a null Int32 array is refused where a
    // Boolean array belongs.
    const bool rightType =
        m->binaryType == BinaryType::PrimitiveArray &&
        m->primitiveType == (std::is_same_v<T, bool> ? PrimitiveType::Boolean : PrimitiveType::Int32);
    if (!rightType) return Mismatch(name);
    if (std::holds_alternative<nrbf::Null>(m->value)) {
      out.reset();
      return;
    }
    const auto* value = std::get_if<std::vector<T>>(&m->value);
    if (!value) return Mismatch(name);
    out = *value;
  }

  bool ok() const { return error_.empty(); }

 private:
  // The first error stops the rest: once a reason is set, each later Take gets nullptr here and
  // leaves its output alone, so the reason kept is the earliest one.
  const Member* Get(const char* name) {
    if (!ok()) return nullptr;
    const Member* m = record_.Find(name);
    if (!m) error_ = std::string("member \"") + name + "\" is missing";
    return m;
  }
  void Mismatch(const char* name) { error_ = std::string("member \"") + name + "\" has another type"; }

  const nrbf::ClassRecord& record_;
  std::string& error_;
};

}  // namespace

const std::vector<std::string_view>& PlayerData::MemberNames() {
  // Built once, on the first call. The views stay valid because they point at the string literals
  // in ForEachMember.
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> list;
    PlayerData record;
    ForEachMember([&](const char* name, const auto&) { list.push_back(name); }, record);
    return list;
  }();
  return names;
}

nrbf::ClassRecord PlayerData::ToRecord() const {
  nrbf::ClassRecord record;
  ToRecord(record);
  return record;
}

void PlayerData::ToRecord(nrbf::ClassRecord& record) const {
  record.libraryName.assign(kLibraryName);
  record.className.assign(kClassName);
  size_t count = 0;
  ForEachMember(
      [&](const char* name, const auto& value) {
        // Members left from an earlier call are overwritten in place. An empty record grows to 18
        // members; filling it again adds none.
        if (count == record.members.size()) record.members.emplace_back();
        ToMember(record.members[count++], name, value);
      },
      *this);
  // Drops what a reused record held beyond the members just written.
  record.members.resize(count);
}

std::optional<PlayerData> PlayerData::FromRecord(const nrbf::ClassRecord& record, std::string* error) {
  std::string reason;
  if (record.className != kClassName) {
    reason = "class \"" + record.className + "\"";
  } else if (record.libraryName != kLibraryName) {
    reason = "library \"" + record.libraryName + "\"";
  }
  PlayerData data;
  // Fields shares this reason, so a wrong class or library set above already keeps it from taking
  // any member.
  Fields fields(record, reason);
  ForEachMember([&](const char* name, auto& value) { fields.Take(name, value); }, data);
  if (!fields.ok()) {
    if (error) *error = "not a PlayerData: " + reason;
    return std::nullopt;
  }
  return data;
}

std::string PlayerData::Serialize() const { return nrbf::Writer::Write(ToRecord()); }

void PlayerData::Serialize(std::string& bytes, nrbf::ClassRecord& record) const {
  ToRecord(record);
  nrbf::Writer::Write(record, bytes);
}

PlayerDataParseResult PlayerData::Deserialize(std::string_view bytes) {
  PlayerDataParseResult result;
  nrbf::Reader::Result read = nrbf::Reader::Read(bytes);
  if (!read) {
    result.error = read.foreign ? "not a PlayerData: " + read.error : read.error;
    return result;
  }
  // The error is written only on failure, so it stays empty when data is set.
  result.data = FromRecord(*read.record, &result.error);
  return result;
}

}  // namespace lido
