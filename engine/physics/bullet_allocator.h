#pragma once

#include <cstdint>

namespace engine {

// Bullet's memory. Bullet allocates through functions of its own, not operator new: its
// broadphase makes and drops tree nodes all the time as bodies move between its trees. Once
// installed, every block Bullet frees is kept on a list by its size and handed out again, so
// that a settled scene takes nothing from the heap; the blocks it does take come through
// operator new, and count with the game's own allocations.
class BulletAllocator {
 public:
  // Routes Bullet's allocations through the pools, for the whole program. Done by the first
  // physics world; a second call does nothing.
  static void Install();
  // Allocations Bullet made through the pools, and of those the ones that took a new block.
  static uint64_t allocations();
  static uint64_t blocksMade();
};

}  // namespace engine
