// An allocator for large arrays of zeros: the memory comes zeroed from the system (calloc), and
// elements made without a value are left as they are, so that no page is written up front; each
// is touched first by whoever fills it (threads, for a save's marks by slot).
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>
#include <utility>

namespace host::dxf {

template <class T>
struct ZeroedAllocator {
  using value_type = T;

  ZeroedAllocator() = default;
  template <class U>
  ZeroedAllocator(const ZeroedAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    void* memory = std::calloc(n, sizeof(T));
    if (!memory) throw std::bad_alloc();
    return static_cast<T*>(memory);
  }
  void deallocate(T* memory, std::size_t) noexcept { std::free(memory); }

  // Made without a value: the zeros calloc gave (only sound for fresh memory of a trivial T).
  template <class U>
  void construct(U*) noexcept {}
  template <class U, class... Args>
  void construct(U* at, Args&&... args) {
    ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
  }

  friend bool operator==(const ZeroedAllocator&, const ZeroedAllocator&) { return true; }
};

}  // namespace host::dxf
