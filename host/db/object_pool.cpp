#include "host/db/object_pool.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

namespace host::db {

namespace {

// Under the address sanitizer each object keeps its own heap block, so that use after free
// and overruns are still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kBlockBytes = std::size_t(2) << 20;  // one huge page

std::size_t classOfSize(std::size_t size) {
  return (size + ObjectPool::kGrain - 1) / ObjectPool::kGrain - 1;
}

}  // namespace

// The blocks' list lives at the start of each block.
struct ObjectPool::Block {
  Block* next;
};

ObjectPool::~ObjectPool() {
  while (blocks_) {
    Block* next = blocks_->next;
    munmap(blocks_, kBlockBytes);
    blocks_ = next;
  }
}

void* ObjectPool::allocate(std::size_t size) {
  const std::size_t sizeClass = classOfSize(size);
  const std::size_t bytes = (sizeClass + 1) * kGrain;
  std::lock_guard lock(mutex_);
  if (FreeCell* cell = free_[sizeClass]) {
    free_[sizeClass] = cell->next;
    usage_.inUse += bytes;
    return cell;
  }
  // The rest of a block too small for this object stays unused: a block holds thousands.
  if (std::size_t(end_ - next_) < bytes) newBlock();
  void* memory = next_;
  next_ += bytes;
  usage_.inUse += bytes;
  return memory;
}

void ObjectPool::free(void* memory, std::size_t size) noexcept {
  const std::size_t sizeClass = classOfSize(size);
  std::lock_guard lock(mutex_);
  usage_.inUse -= (sizeClass + 1) * kGrain;
  auto* cell = static_cast<FreeCell*>(memory);
  cell->next = free_[sizeClass];
  free_[sizeClass] = cell;
}

ObjectPoolUsage ObjectPool::usage() {
  std::lock_guard lock(mutex_);
  return usage_;
}

void ObjectPool::newBlock() {
  // Twice the size, so that an aligned huge page lies inside; the ends go back.
  void* mapped =
      mmap(nullptr, 2 * kBlockBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<std::uintptr_t>(mapped);
  const std::uintptr_t aligned = (start + kBlockBytes - 1) & ~(kBlockBytes - 1);
  if (aligned > start) munmap(mapped, aligned - start);
  const std::uintptr_t tail = aligned + kBlockBytes;
  if (tail < start + 2 * kBlockBytes)
    munmap(reinterpret_cast<void*>(tail), start + 2 * kBlockBytes - tail);
  // Only a hint: without huge pages the block is ordinary memory.
  madvise(reinterpret_cast<void*>(aligned), kBlockBytes, MADV_HUGEPAGE);
  auto* block = reinterpret_cast<Block*>(aligned);
  block->next = blocks_;
  blocks_ = block;
  next_ = reinterpret_cast<char*>(aligned) + kGrain;  // after the block's link
  end_ = reinterpret_cast<char*>(aligned) + kBlockBytes;
  usage_.reserved += kBlockBytes;
}

namespace {

// Never destroyed: objects of static databases are freed after every other static is gone.
ObjectPool& processPool() {
  static ObjectPool* pool = new ObjectPool;
  return *pool;
}

}  // namespace

void* allocateObjectMemory(std::size_t size) {
  if (!kPooled || size > ObjectPool::kLargest || size == 0) return ::operator new(size);
  return processPool().allocate(size);
}

void freeObjectMemory(void* memory, std::size_t size) noexcept {
  if (!memory) return;
  if (!kPooled || size > ObjectPool::kLargest || size == 0) return ::operator delete(memory, size);
  processPool().free(memory, size);
}

ObjectPoolUsage objectPoolUsage() {
  return processPool().usage();
}

}  // namespace host::db
