#include "game/core/player_data.h"

#include "engine/serial/nrbf_reader.h"
#include "engine/serial/nrbf_writer.h"

namespace lido {
namespace {

using nrbf::BinaryType;
using nrbf::Member;
using nrbf::PrimitiveType;

template <class T>
Member ArrayMember(const char* name, const std::optional<std::vector<T>>& array, PrimitiveType elementType) {
  return array ? nrbf::MakeMember(name, *array) : nrbf::MakeNullArray(name, elementType);
}

// Takes one member by name, refusing a missing one or one of another type.
class Fields {
 public:
  Fields(const nrbf::ClassRecord& record, std::string& error) : record_(record), error_(error) {}

  template <class T>
  void Scalar(const char* name, T& out) {
    const Member* m = Get(name);
    if (!m) return;
    const T* value = std::get_if<T>(&m->value);
    if (m->binaryType != BinaryType::Primitive || !value) return Mismatch(name);
    out = *value;
  }

  template <class T>
  void Array(const char* name, std::optional<std::vector<T>>& out) {
    const Member* m = Get(name);
    if (!m) return;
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
  static const std::vector<std::string_view> names = {"failCounter",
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
  return names;
}

nrbf::ClassRecord PlayerData::ToRecord() const {
  nrbf::ClassRecord record;
  record.libraryName = kLibraryName;
  record.className = kClassName;
  record.members = {
      nrbf::MakeMember("failCounter", failCounter),
      nrbf::MakeMember("highscore", highscore),
      nrbf::MakeMember("tutorialPlayed", tutorialPlayed),
      nrbf::MakeMember("tutorialStep", tutorialStep),
      nrbf::MakeMember("level", level),
      nrbf::MakeMember("unlockedSeatZones", unlockedSeatZones),
      ArrayMember("unlockedSeats", unlockedSeats, PrimitiveType::Boolean),
      ArrayMember("seatsState", seatsState, PrimitiveType::Int32),
      ArrayMember("priceForZone", priceForZone, PrimitiveType::Int32),
      nrbf::MakeMember("tableCapacity", tableCapacity),
      nrbf::MakeMember("maximumStackOfhelper", maximumStackOfhelper),
      nrbf::MakeMember("cleaningTime", cleaningTime),
      nrbf::MakeMember("helperCleaningTime", helperCleaningTime),
      nrbf::MakeMember("helperAmount", helperAmount),
      nrbf::MakeMember("helperMaxStack", helperMaxStack),
      nrbf::MakeMember("washingTime", washingTime),
      nrbf::MakeMember("washingCapacity", washingCapacity),
      nrbf::MakeMember("money", money),
  };
  return record;
}

std::optional<PlayerData> PlayerData::FromRecord(const nrbf::ClassRecord& record, std::string* error) {
  std::string reason;
  if (record.className != kClassName) {
    reason = "class \"" + record.className + "\"";
  } else if (record.libraryName != kLibraryName) {
    reason = "library \"" + record.libraryName + "\"";
  }
  PlayerData data;
  Fields fields(record, reason);
  fields.Scalar("failCounter", data.failCounter);
  fields.Scalar("highscore", data.highscore);
  fields.Scalar("tutorialPlayed", data.tutorialPlayed);
  fields.Scalar("tutorialStep", data.tutorialStep);
  fields.Scalar("level", data.level);
  fields.Scalar("unlockedSeatZones", data.unlockedSeatZones);
  fields.Array("unlockedSeats", data.unlockedSeats);
  fields.Array("seatsState", data.seatsState);
  fields.Array("priceForZone", data.priceForZone);
  fields.Scalar("tableCapacity", data.tableCapacity);
  fields.Scalar("maximumStackOfhelper", data.maximumStackOfhelper);
  fields.Scalar("cleaningTime", data.cleaningTime);
  fields.Scalar("helperCleaningTime", data.helperCleaningTime);
  fields.Scalar("helperAmount", data.helperAmount);
  fields.Scalar("helperMaxStack", data.helperMaxStack);
  fields.Scalar("washingTime", data.washingTime);
  fields.Scalar("washingCapacity", data.washingCapacity);
  fields.Scalar("money", data.money);
  if (!fields.ok()) {
    if (error) *error = "not a PlayerData: " + reason;
    return std::nullopt;
  }
  return data;
}

std::string PlayerData::Serialize() const { return nrbf::Writer::Write(ToRecord()); }

PlayerDataParseResult PlayerData::Deserialize(std::string_view bytes) {
  PlayerDataParseResult result;
  nrbf::Reader::Result read = nrbf::Reader::Read(bytes);
  if (!read) {
    result.error = read.foreign ? "not a PlayerData: " + read.error : read.error;
    return result;
  }
  result.data = FromRecord(*read.record, &result.error);
  return result;
}

}  // namespace lido
