#include "engine/core/object.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/log.h"

namespace engine::detail {

void UseOfDestroyed(const LifeToken* token) {
  const std::string line = token ? "use of the destroyed object '" + token->name + "'" : "use of an empty reference";
  Log::Error(line);
  // Straight to stderr as well: a capture may be holding the log back, and this is the last word.
  std::fprintf(stderr, "fatal: %s\n", line.c_str());
  std::abort();
}

void LookupOnDestroyed(const LifeToken* token, std::string_view operation) {
  Log::Error(std::string(operation) + " on the destroyed object '" + token->name + "': nothing found");
}

}  // namespace engine::detail
