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

// A block of kBlockBytes aligned for a huge page; null when the system has no memory left.
char* mapPoolBlock() {
  // Twice the size, so that an aligned huge page lies inside; the ends go back.
  void* mapped =
      mmap(nullptr, 2 * kBlockBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) return nullptr;
  const auto start = reinterpret_cast<std::uintptr_t>(mapped);
  const std::uintptr_t aligned = (start + kBlockBytes - 1) & ~(kBlockBytes - 1);
  if (aligned > start) munmap(mapped, aligned - start);
  const std::uintptr_t tail = aligned + kBlockBytes;
  if (tail < start + 2 * kBlockBytes)
    munmap(reinterpret_cast<void*>(tail), start + 2 * kBlockBytes - tail);
  // Only a hint: without huge pages the block is ordinary memory.
  madvise(reinterpret_cast<void*>(aligned), kBlockBytes, MADV_HUGEPAGE);
  return reinterpret_cast<char*>(aligned);
}

}  // namespace

// The blocks' list lives at the start of each block.
struct ObjectPool::Block {
  Block* next;
};

namespace {

// A piece block's link lies in its last unit, which holds no piece.
constexpr std::size_t kPieceSpan = kBlockBytes - ObjectPool::kPieceGrain;

std::size_t classOfPiece(std::size_t size) {
  return (size + ObjectPool::kPieceGrain - 1) / ObjectPool::kPieceGrain - 1;
}

}  // namespace

ObjectPool::~ObjectPool() {
  for (int i = 0; i < warmCount_; ++i)
    munmap(warm_[std::size_t(i)], kBlockBytes);
  while (blocks_) {
    Block* next = blocks_->next;
    munmap(blocks_, kBlockBytes);
    blocks_ = next;
  }
  while (pieceBlocks_) {
    Block* next = pieceBlocks_->next;
    munmap(reinterpret_cast<char*>(pieceBlocks_) - (kBlockBytes - kGrain), kBlockBytes);
    pieceBlocks_ = next;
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

void* ObjectPool::allocatePiece(std::size_t size) {
  const std::size_t sizeClass = classOfPiece(size);
  const std::size_t bytes = (sizeClass + 1) * kPieceGrain;
  std::lock_guard lock(mutex_);
  if (FreeCell* cell = freePieces_[sizeClass]) {
    freePieces_[sizeClass] = cell->next;
    usage_.inUse += bytes;
    return cell;
  }
  if (std::size_t(endPieces_ - nextPiece_) < bytes) {
    // What is left of the block serves the smallest pieces.
    for (; nextPiece_ < endPieces_; nextPiece_ += kPieceGrain) {
      auto* cell = reinterpret_cast<FreeCell*>(nextPiece_);
      cell->next = freePieces_[0];
      freePieces_[0] = cell;
    }
    char* memory = takeBlock();
    auto* link = reinterpret_cast<Block*>(memory + kBlockBytes - kGrain);
    link->next = pieceBlocks_;
    pieceBlocks_ = link;
    nextPiece_ = memory;
    endPieces_ = memory + kPieceSpan;
  }
  void* memory = nextPiece_;
  nextPiece_ += bytes;
  usage_.inUse += bytes;
  return memory;
}

void ObjectPool::freePiece(void* memory, std::size_t size) noexcept {
  const std::size_t sizeClass = classOfPiece(size);
  std::lock_guard lock(mutex_);
  usage_.inUse -= (sizeClass + 1) * kPieceGrain;
  auto* cell = static_cast<FreeCell*>(memory);
  cell->next = freePieces_[sizeClass];
  freePieces_[sizeClass] = cell;
}

ObjectPoolUsage ObjectPool::usage() {
  std::lock_guard lock(mutex_);
  return usage_;
}

char* ObjectPool::takeBlock() {
  if (warmCount_ > 0) {
    char* memory = warm_[std::size_t(--warmCount_)];
    warmTaken_.notify_one();
    return memory;
  }
  char* memory = mapPoolBlock();
  if (!memory) throw std::bad_alloc();
  usage_.reserved += kBlockBytes;
  return memory;
}

void ObjectPool::newBlock() {
  char* memory = takeBlock();
  auto* block = reinterpret_cast<Block*>(memory);
  block->next = blocks_;
  blocks_ = block;
  next_ = memory + kGrain;  // after the block's link
  end_ = memory + kBlockBytes;
}

void ObjectPool::startWarming() {
  std::lock_guard control(warmControl_);
  std::lock_guard lock(mutex_);
  if (warming_++ == 0) warmer_ = std::thread([this] { warm(); });
}

void ObjectPool::stopWarming() {
  std::lock_guard control(warmControl_);
  {
    std::lock_guard lock(mutex_);
    if (warming_ == 0 || --warming_ > 0) return;
  }
  warmTaken_.notify_all();
  warmer_.join();
}

void ObjectPool::warm() {
  std::unique_lock lock(mutex_);
  for (;;) {
    warmTaken_.wait(lock, [this] { return warming_ == 0 || warmCount_ < kWarmBlocks; });
    if (warming_ == 0) return;
    lock.unlock();
    char* memory = mapPoolBlock();
    if (memory) {
      // One write per page makes the kernel give (and clear) the memory now.
      for (std::size_t at = 0; at < kBlockBytes; at += 4096)
        static_cast<volatile char*>(memory)[at] = 0;
    }
    lock.lock();
    if (!memory) return;  // the allocations will say so
    warm_[std::size_t(warmCount_++)] = memory;
    usage_.reserved += kBlockBytes;
  }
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

void* allocateChunkMemory(std::size_t size) {
  if (!kPooled || size < ObjectPool::kPieceGrain || size > ObjectPool::kLargestPiece)
    return ::operator new(size);
  return processPool().allocatePiece(size);
}

void freeChunkMemory(void* memory, std::size_t size) noexcept {
  if (!memory) return;
  if (!kPooled || size < ObjectPool::kPieceGrain || size > ObjectPool::kLargestPiece)
    return ::operator delete(memory, size);
  processPool().freePiece(memory, size);
}

ObjectPoolUsage objectPoolUsage() {
  return processPool().usage();
}

WarmObjectPool::WarmObjectPool() {
  if (kPooled) processPool().startWarming();
}

WarmObjectPool::~WarmObjectPool() {
  if (kPooled) processPool().stopWarming();
}

}  // namespace host::db
