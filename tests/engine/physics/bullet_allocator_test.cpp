/*
 * Checks that blocks freed through Bullet's aligned allocator are handed out again, at the right
 * alignment and usable to their full length. Each pair of size and alignment takes eight blocks,
 * fills and frees them, then takes eight more, while two counters tell a reused block from a newly
 * made one.
 */
#include <gtest/gtest.h>

#include <LinearMath/btAlignedAllocator.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/physics/bullet_allocator.h"
#include "game/engine_names.h"

namespace lido {
namespace {

TEST(BulletAllocatorTest, FreedBlocksAreHandedOutAgainAlignedAndWhole) {
  BulletAllocator::Install();
  // Sizes of Bullet's tree nodes and small arrays, and one past the pooled sizes.
  for (const int size : {1, 48, 900, 5000}) {
    for (const int alignment : {16, 64}) {
      std::vector<void*> blocks;
      for (int i = 0; i < 8; ++i) blocks.push_back(btAlignedAlloc(size, alignment));
      for (void* block : blocks) {
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % alignment, 0u) << size << " bytes at " << alignment;
        std::memset(block, 0xab, static_cast<size_t>(size));  // all of it is usable
      }
      for (void* block : blocks) btAlignedFree(block);
      // Both counters are read after the frees, so the differences below cover just the second
      // round of eight requests.
      const uint64_t made = BulletAllocator::blocksMade();
      const uint64_t asked = BulletAllocator::allocations();
      for (void*& block : blocks) block = btAlignedAlloc(size, alignment);
      EXPECT_EQ(BulletAllocator::allocations() - asked, blocks.size());
      if (size < 5000) {
        EXPECT_EQ(BulletAllocator::blocksMade(), made) << size << " bytes: the freed blocks served again";
      }
      for (void* block : blocks) btAlignedFree(block);
    }
  }
}

}  // namespace
}  // namespace lido
