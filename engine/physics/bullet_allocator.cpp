#include "engine/physics/bullet_allocator.h"

#include <LinearMath/btAlignedAllocator.h>

#include <array>
#include <cstdlib>
#include <mutex>
#include <new>

namespace engine {
namespace {

// Every block starts with this header, so that a freed block finds its list again. Its size
// keeps the block after it as aligned as operator new's.
struct alignas(16) Header {
  uint32_t mark;
  uint32_t sizeClass;
};
constexpr uint32_t kMark = 0x4c69646fu;
// Sizes are rounded up to steps of 16 bytes; larger blocks than the last step go straight to
// the heap and back (Bullet's arrays when they grow, which they rarely do).
constexpr size_t kStep = 16;
constexpr uint32_t kClasses = 64;
constexpr uint32_t kUnpooled = kClasses;

struct FreeBlock {
  FreeBlock* next;
};

struct Pools {
  std::mutex mutex;  // Bullet may be used on more than one thread, one world each
  std::array<FreeBlock*, kClasses> free{};
  uint64_t allocations = 0;
  uint64_t blocksMade = 0;
};

// Never destroyed: Bullet may free blocks while the program ends.
Pools& ThePools() {
  static Pools* pools = new Pools();
  return *pools;
}

void* Allocate(size_t size) {
  const uint32_t sizeClass = size <= kStep * kClasses ? static_cast<uint32_t>((size + kStep - 1) / kStep) : kUnpooled;
  Pools& pools = ThePools();
  Header* header = nullptr;
  {
    const std::lock_guard<std::mutex> lock(pools.mutex);
    ++pools.allocations;
    if (sizeClass < kClasses) {
      if (FreeBlock* block = pools.free[sizeClass]) {
        pools.free[sizeClass] = block->next;
        header = reinterpret_cast<Header*>(block) - 1;
      }
    }
    if (!header) ++pools.blocksMade;
  }
  if (!header) {
    const size_t payload = sizeClass < kClasses ? (sizeClass == 0 ? 1 : sizeClass) * kStep : size;
    header = static_cast<Header*>(::operator new(sizeof(Header) + payload));
  }
  header->mark = kMark;
  header->sizeClass = sizeClass;
  return header + 1;
}

void Free(void* memory) {
  if (!memory) return;
  Header* header = static_cast<Header*>(memory) - 1;
  if (header->mark != kMark) {
    // Taken from Bullet's own allocator (malloc) before the pools were installed.
    std::free(memory);
    return;
  }
  if (header->sizeClass >= kClasses) {
    ::operator delete(header);
    return;
  }
  Pools& pools = ThePools();
  const std::lock_guard<std::mutex> lock(pools.mutex);
  auto* block = static_cast<FreeBlock*>(memory);
  block->next = pools.free[header->sizeClass];
  pools.free[header->sizeClass] = block;
}

}  // namespace

// At the program's start, before anything can take a block from Bullet's own allocator.
[[maybe_unused]] const bool installedAtStart = (BulletAllocator::Install(), true);

void BulletAllocator::Install() {
  static std::once_flag installed;
  std::call_once(installed, [] { btAlignedAllocSetCustom(&Allocate, &Free); });
}

uint64_t BulletAllocator::allocations() {
  Pools& pools = ThePools();
  const std::lock_guard<std::mutex> lock(pools.mutex);
  return pools.allocations;
}

uint64_t BulletAllocator::blocksMade() {
  Pools& pools = ThePools();
  const std::lock_guard<std::mutex> lock(pools.mutex);
  return pools.blocksMade;
}

}  // namespace engine
