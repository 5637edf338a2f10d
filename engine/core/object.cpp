#include "engine/core/object.h"

#include <cstdlib>

#include "engine/core/log.h"

namespace lido::detail {

void UseOfDestroyed(const LifeToken* token) {
  if (!token) {
    Log::Error("use of an empty reference");
  } else {
    Log::Error("use of the destroyed object '" + token->name + "'");
  }
  std::abort();
}

void LookupOnDestroyed(const LifeToken* token, std::string_view operation) {
  Log::Error(std::string(operation) + " on the destroyed object '" + token->name + "': nothing found");
}

}  // namespace lido::detail
