/*
 * Turns the time between a save and now into whole money: PaidSeconds vets and caps the seconds,
 * Money multiplies them by the rate.
 */
#include "game/core/away_earnings.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lido {

int64_t AwayEarnings::PaidSeconds(std::optional<int64_t> savedAt, int64_t now) {
  if (!savedAt || *savedAt < kEarliestTrusted || now < kEarliestTrusted) return 0;
  // Also a clock that went backwards: the away time is negative.
  const int64_t away = now - *savedAt;
  if (away < kLeastSeconds) return 0;
  return std::min(away, kMostSeconds);
}

int AwayEarnings::Money(double ratePerMinute, int helpers, std::optional<int64_t> savedAt, int64_t now) {
  // Written as a negated comparison so that a NaN rate also pays 0.
  if (helpers <= 0 || !(ratePerMinute > 0) || !std::isfinite(ratePerMinute)) return 0;
  const double money = ratePerMinute * static_cast<double>(PaidSeconds(savedAt, now)) / 60.0;
  // 2.5 a minute for 150 seconds is 6.25, paid as 6.
  return static_cast<int>(std::min(std::floor(money), static_cast<double>(std::numeric_limits<int>::max() / 2)));
}

}  // namespace lido
