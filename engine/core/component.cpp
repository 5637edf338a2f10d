#include "engine/core/component.h"

#include "engine/core/game_object.h"

namespace lido {

Transform& Component::transform() const { return gameObject_->transform(); }
Engine& Component::engine() const { return gameObject_->engine(); }
namespace detail {
int NextRegistryIndex() {
  static int next = 0;
  return next++;
}
}  // namespace detail

bool Component::CompareTag(const std::string& tag) const { return gameObject_->CompareTag(tag); }

}  // namespace lido
