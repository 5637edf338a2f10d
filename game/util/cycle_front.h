#pragma once

#include <algorithm>
#include <cassert>
#include <deque>

namespace lido {

// The pools hand out their front item and put it back at the end at once, so that they never
// empty. pop_front and push_back would do the same, but a deque frees and allocates its blocks
// as the items travel round it; rotating in place keeps the order without touching the heap.
template <class T>
T& CycleFront(std::deque<T>& pool) {
  assert(!pool.empty());
  std::rotate(pool.begin(), pool.begin() + 1, pool.end());
  return pool.back();
}

}  // namespace lido
