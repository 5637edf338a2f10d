#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serial/nrbf_record.h"
#include "game/engine_names.h"

namespace lido {

struct PlayerDataParseResult;

// The record stored in the save file: these members, in this order, are exactly what the
// file holds. Absent arrays are written as null and read back as nullopt.
struct PlayerData {
  static constexpr std::string_view kLibraryName =
      "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
  static constexpr std::string_view kClassName = "PlayerData";
  // Declared by the record; nothing uses them.
  static constexpr std::string_view levelKey = "level";
  static constexpr std::string_view moneyKey = "money";
  static constexpr std::string_view tutorialPlayedKey = "tutorialPlayed";

  int32_t failCounter = 0;
  int32_t highscore = 0;
  bool tutorialPlayed = false;
  int32_t tutorialStep = 0;
  int32_t level = 0;
  int32_t unlockedSeatZones = 0;
  std::optional<std::vector<bool>> unlockedSeats;
  std::optional<std::vector<int32_t>> seatsState;
  std::optional<std::vector<int32_t>> priceForZone;
  int32_t tableCapacity = 0;
  int32_t maximumStackOfhelper = 0;
  float cleaningTime = 0.f;
  float helperCleaningTime = 0.f;
  int32_t helperAmount = 0;
  int32_t helperMaxStack = 0;
  float washingTime = 0.f;
  int32_t washingCapacity = 0;
  int32_t money = 0;

  bool operator==(const PlayerData&) const = default;

  // The one list of the save's members: calls visit(name, record.member...) for every member,
  // in file order, so that the file's layout is written down only here. Any record with members
  // of these names can be visited (the player record has them all), and visiting two at once
  // walks them side by side, e.g. to copy one into the other.
  template <class Visit, class... Records>
  static void ForEachMember(Visit&& visit, Records&... records) {
    visit("failCounter", records.failCounter...);
    visit("highscore", records.highscore...);
    visit("tutorialPlayed", records.tutorialPlayed...);
    visit("tutorialStep", records.tutorialStep...);
    visit("level", records.level...);
    visit("unlockedSeatZones", records.unlockedSeatZones...);
    visit("unlockedSeats", records.unlockedSeats...);
    visit("seatsState", records.seatsState...);
    visit("priceForZone", records.priceForZone...);
    visit("tableCapacity", records.tableCapacity...);
    visit("maximumStackOfhelper", records.maximumStackOfhelper...);
    visit("cleaningTime", records.cleaningTime...);
    visit("helperCleaningTime", records.helperCleaningTime...);
    visit("helperAmount", records.helperAmount...);
    visit("helperMaxStack", records.helperMaxStack...);
    visit("washingTime", records.washingTime...);
    visit("washingCapacity", records.washingCapacity...);
    visit("money", records.money...);
  }

  // The member names in file order.
  static const std::vector<std::string_view>& MemberNames();

  nrbf::ClassRecord ToRecord() const;
  // The same into a record kept from the last time, whose members keep their room.
  void ToRecord(nrbf::ClassRecord& record) const;
  // Fills a record from a read stream by member name. Refuses, with the reason, a record of
  // another library or class, or one that lacks a member or has it with another type.
  static std::optional<PlayerData> FromRecord(const nrbf::ClassRecord& record, std::string* error = nullptr);

  // The save file's bytes.
  std::string Serialize() const;
  // The same into kept buffers, for a save written again and again.
  void Serialize(std::string& bytes, nrbf::ClassRecord& record) const;
  // "not a PlayerData: ..." for a valid stream of another type; the reader's reason otherwise.
  static PlayerDataParseResult Deserialize(std::string_view bytes);
};

struct PlayerDataParseResult {
  std::optional<PlayerData> data;
  std::string error;
  explicit operator bool() const { return data.has_value(); }
};

}  // namespace lido
