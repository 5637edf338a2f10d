/*
 * Forwards a component's queries to its game object, which must be set, and keeps the process-wide
 * ids and answers for type lookups, all without locks.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"

namespace engine {

Transform& Component::transform() const { return gameObject_->transform(); }
Engine& Component::engine() const { return gameObject_->engine(); }
namespace detail {
int NextRegistryIndex() {
  static int next = 0;
  return next++;
}

int NextComponentTypeId() {
  static int next = 0;
  return next++;
}

std::vector<std::vector<Kinship>> kinship;

void RememberKinship(int made, int asked, bool is) {
  const auto m = static_cast<size_t>(made);
  const auto a = static_cast<size_t>(asked);
  if (kinship.size() <= m) kinship.resize(m + 1);
  // New cells start as Unknown, so a pair not yet asked about is not mistaken for a No.
  if (kinship[m].size() <= a) kinship[m].resize(a + 1, Kinship::Unknown);
  kinship[m][a] = is ? Kinship::Yes : Kinship::No;
}
}  // namespace detail

bool Component::CompareTag(const std::string& tag) const { return gameObject_->CompareTag(tag); }

}  // namespace engine
