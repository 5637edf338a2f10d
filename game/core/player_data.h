#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serial/nrbf_record.h"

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

  // The member names in file order.
  static const std::vector<std::string_view>& MemberNames();

  nrbf::ClassRecord ToRecord() const;
  // Fills a record from a read stream by member name. Refuses, with the reason, a record of
  // another library or class, or one that lacks a member or has it with another type.
  static std::optional<PlayerData> FromRecord(const nrbf::ClassRecord& record, std::string* error = nullptr);

  // The save file's bytes.
  std::string Serialize() const;
  // "not a PlayerData: ..." for a valid stream of another type; the reader's reason otherwise.
  static PlayerDataParseResult Deserialize(std::string_view bytes);
};

struct PlayerDataParseResult {
  std::optional<PlayerData> data;
  std::string error;
  explicit operator bool() const { return data.has_value(); }
};

}  // namespace lido
