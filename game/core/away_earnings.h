#pragma once

#include <cstdint>
#include <optional>

namespace lido {

// What the helpers earned while the game was closed: the time away, from the last save to now,
// at the club's own helpers-only rate. Nothing for less than two minutes away, nothing when the
// clock went backwards or cannot be trusted (no time of the last save, a date before the game
// existed), nothing without helpers; never more than eight hours' worth.
class AwayEarnings {
 public:
  static constexpr int64_t kLeastSeconds = 2 * 60;
  static constexpr int64_t kMostSeconds = 8 * 60 * 60;
  // 2020-01-01: a clock before that has been reset.
  static constexpr int64_t kEarliestTrusted = 1577836800;

  // The seconds away that are paid: 0 or kLeastSeconds to kMostSeconds.
  static int64_t PaidSeconds(std::optional<int64_t> savedAt, int64_t now);
  // The money for that time at `ratePerMinute`, rounded down; 0 without helpers.
  static int Money(double ratePerMinute, int helpers, std::optional<int64_t> savedAt, int64_t now);
};

}  // namespace lido
