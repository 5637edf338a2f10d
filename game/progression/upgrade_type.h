#pragma once

#include <cstdint>

namespace lido {

// What an upgrade button sells; the number is what the scene stores.
enum class UpgradeType : int32_t {
  towels = 0,
  washingCapacity = 1,
  washingSpeed = 2,
  cleaningTime = 3,
  helperCleaningTime = 4,
  helperStackAmount = 5,
  extraHelper = 6,
};

}  // namespace lido
