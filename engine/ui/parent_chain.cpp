#include "engine/ui/parent_chain.h"

#include "engine/core/transform.h"

namespace engine {

void ParentChain::Record(const Transform& start) {
  length_ = 0;
  int length = 0;
  for (const Transform* t = &start; t; t = t->parent()) {
    if (length == kMaxLength) return;
    links_[static_cast<size_t>(length++)] = t;
  }
  length_ = length;
}

bool ParentChain::Holds(const Transform& start) const {
  if (length_ == 0 || links_[0] != &start) return false;
  // Each link is read only once it has been found to be the live parent of the one below it.
  for (int i = 0; i < length_; ++i) {
    const Transform* expected = i + 1 < length_ ? links_[static_cast<size_t>(i + 1)] : nullptr;
    if (links_[static_cast<size_t>(i)]->parent() != expected) return false;
  }
  return true;
}

}  // namespace engine
