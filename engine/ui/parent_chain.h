#pragma once

#include <array>

namespace engine {

class Transform;

// The transforms from an object up to the top of its hierarchy, as they were when written
// down. Whether the object or any object above it has been moved since is then told by
// following parent pointers, without a component look-up: what the interface caches about the
// canvases above an element stays right when a SetParent anywhere above changes them.
class ParentChain {
 public:
  // Deeper hierarchies are not written down, and never hold.
  static constexpr int kMaxLength = 24;

  void Record(const Transform& start);
  void Clear() { length_ = 0; }
  // Whether start still has the parents it had when recorded.
  bool Holds(const Transform& start) const;

 private:
  std::array<const Transform*, kMaxLength> links_{};
  int length_ = 0;  // 0: nothing recorded
};

}  // namespace engine
