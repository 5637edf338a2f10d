#pragma once

namespace lido {

// The two kinds of towel a worker carries. The values are stable: other code stores them.
enum class StackType : int {
  cleanTowel = 0,
  dirtyTowel = 1,
};

}  // namespace lido
