// An allocator drawing on the object pool, for the small arrays objects own (a polyline's
// vertices): a drawing read on several threads then takes them from the pool's huge pages, not
// page by page from each thread's heap.
#pragma once

#include <cstddef>

#include "host/db/object_pool.h"

namespace host::db {

template <class T>
struct PooledAllocator {
  using value_type = T;

  PooledAllocator() = default;
  template <class U>
  PooledAllocator(const PooledAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) { return static_cast<T*>(allocateObjectMemory(n * sizeof(T))); }
  void deallocate(T* memory, std::size_t n) noexcept { freeObjectMemory(memory, n * sizeof(T)); }

  friend bool operator==(const PooledAllocator&, const PooledAllocator&) { return true; }
};

}  // namespace host::db
