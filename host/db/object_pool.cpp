#include "host/db/object_pool.h"

#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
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

// The lane each thread keeps to, the same in every pool: the first one no living thread holds,
// which the thread then uses without locking, or the shared one (locked) when every lane is held.
std::array<std::atomic<bool>, ObjectPool::kLanes> laneHeld{};

struct LaneClaim {
  std::size_t index = ObjectPool::kLanes;
  bool held = false;
  LaneClaim() {
    for (std::size_t i = 0; i < ObjectPool::kLanes; ++i) {
      if (!laneHeld[i].exchange(true, std::memory_order_acquire)) {
        index = i;
        held = true;
        return;
      }
    }
  }
  ~LaneClaim() {
    if (held) laneHeld[index].store(false, std::memory_order_release);
  }
};

const LaneClaim& threadLane() {
  thread_local LaneClaim claim;
  return claim;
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

ObjectPool::~ObjectPool() {
  for (char* block : blocks_)
    munmap(block, kBlockBytes);
}

void* ObjectPool::allocate(std::size_t size) {
  const std::size_t sizeClass = classOfSize(size);
  const std::size_t bytes = (sizeClass + 1) * kGrain;
  const LaneClaim& claim = threadLane();
  Lane& lane = lanes_[claim.index];
  std::unique_lock lock(lane.mutex, std::defer_lock);
  if (!claim.held) lock.lock();
  lane.inUse.store(lane.inUse.load(std::memory_order_relaxed) + bytes, std::memory_order_relaxed);
  if (!lane.free[sizeClass] && batchCount_[sizeClass].load(std::memory_order_relaxed) > 0) {
    std::lock_guard shared(mutex_);
    if (FreeCell* batch = batches_[sizeClass]) {
      batches_[sizeClass] = batch->nextBatch;
      batchCount_[sizeClass].fetch_sub(1, std::memory_order_relaxed);
      lane.free[sizeClass] = batch;
      lane.count[sizeClass] = kBatch;
    }
  }
  if (FreeCell* cell = lane.free[sizeClass]) {
    lane.free[sizeClass] = cell->next;
    --lane.count[sizeClass];
    return cell;
  }
  if (std::size_t(lane.end - lane.next) < bytes) refill(lane, bytes);
  void* memory = lane.next;
  lane.next += bytes;
  return memory;
}

void ObjectPool::free(void* memory, std::size_t size) noexcept {
  const std::size_t sizeClass = classOfSize(size);
  const LaneClaim& claim = threadLane();
  Lane& lane = lanes_[claim.index];
  std::unique_lock lock(lane.mutex, std::defer_lock);
  if (!claim.held) lock.lock();
  lane.inUse.store(lane.inUse.load(std::memory_order_relaxed) - (sizeClass + 1) * kGrain,
                   std::memory_order_relaxed);
  auto* cell = static_cast<FreeCell*>(memory);
  cell->next = lane.free[sizeClass];
  lane.free[sizeClass] = cell;
  if (++lane.count[sizeClass] < 2 * kBatch) return;
  // A batch goes where every lane finds it.
  FreeCell* last = cell;
  for (std::uint32_t i = 1; i < kBatch; ++i)
    last = last->next;
  lane.free[sizeClass] = last->next;
  last->next = nullptr;
  lane.count[sizeClass] -= kBatch;
  std::lock_guard shared(mutex_);
  cell->nextBatch = batches_[sizeClass];
  batches_[sizeClass] = cell;
  batchCount_[sizeClass].fetch_add(1, std::memory_order_relaxed);
}

void ObjectPool::refill(Lane& lane, std::size_t bytes) {
  // The rest of the run serves the size class it fits.
  if (const std::size_t rest = std::size_t(lane.end - lane.next); rest >= kGrain) {
    auto* cell = reinterpret_cast<FreeCell*>(lane.next);
    const std::size_t sizeClass = rest / kGrain - 1;
    cell->next = lane.free[sizeClass];
    lane.free[sizeClass] = cell;
    ++lane.count[sizeClass];
  }
  std::lock_guard lock(mutex_);
  // The rest of a block too small for this object stays unused: a block holds thousands.
  if (std::size_t(end_ - next_) < bytes) {
    next_ = takeBlock();
    end_ = next_ + kBlockBytes;
  }
  const std::size_t run = std::min(kRunBytes, std::size_t(end_ - next_));
  lane.next = next_;
  lane.end = next_ + run;
  next_ += run;
}

void* ObjectPool::allocatePiece(std::size_t size) {
  const std::size_t sizeClass = (size + kPieceGrain - 1) / kPieceGrain - 1;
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
    nextPiece_ = takeBlock();
    endPieces_ = nextPiece_ + kBlockBytes;
  }
  void* memory = nextPiece_;
  nextPiece_ += bytes;
  usage_.inUse += bytes;
  return memory;
}

void ObjectPool::freePiece(void* memory, std::size_t size) noexcept {
  const std::size_t sizeClass = (size + kPieceGrain - 1) / kPieceGrain - 1;
  std::lock_guard lock(mutex_);
  usage_.inUse -= (sizeClass + 1) * kPieceGrain;
  auto* cell = static_cast<FreeCell*>(memory);
  cell->next = freePieces_[sizeClass];
  freePieces_[sizeClass] = cell;
}

ObjectPoolUsage ObjectPool::usage() {
  std::size_t inLanes = 0;
  for (Lane& lane : lanes_)
    inLanes += lane.inUse.load(std::memory_order_relaxed);
  std::lock_guard lock(mutex_);
  ObjectPoolUsage usage = usage_;
  usage.inUse += inLanes;
  return usage;
}

char* ObjectPool::takeBlock() {
  blocks_.reserve(blocks_.size() + 1);
  char* memory = nullptr;
  if (warmCount_ > 0) {
    memory = warm_[std::size_t(--warmCount_)];
    warmTaken_.notify_one();
  } else {
    memory = mapPoolBlock();
    if (!memory) throw std::bad_alloc();
    usage_.reserved += kBlockBytes;
  }
  blocks_.push_back(memory);
  return memory;
}

void ObjectPool::startWarming() {
  std::lock_guard control(warmControl_);
  std::lock_guard lock(mutex_);
  if (warming_++ > 0) return;
  // Two threads where the others leave cores to spare: clearing a block is most of its cost.
  const int threads = std::thread::hardware_concurrency() >= 8 ? 2 : 1;
  for (int i = 0; i < threads; ++i)
    warmers_.emplace_back([this] { warm(); });
}

void ObjectPool::stopWarming() {
  std::lock_guard control(warmControl_);
  {
    std::lock_guard lock(mutex_);
    if (warming_ == 0 || --warming_ > 0) return;
  }
  warmTaken_.notify_all();
  for (std::thread& warmer : warmers_)
    warmer.join();
  warmers_.clear();
  std::lock_guard lock(mutex_);
  for (; warmCount_ > 0; --warmCount_) {
    munmap(warm_[std::size_t(warmCount_ - 1)], kBlockBytes);
    usage_.reserved -= kBlockBytes;
  }
}

void ObjectPool::warm() {
  std::unique_lock lock(mutex_);
  for (;;) {
    warmTaken_.wait(lock,
                    [this] { return warming_ == 0 || warmCount_ + beingWarmed_ < kWarmBlocks; });
    if (warming_ == 0) return;
    ++beingWarmed_;
    lock.unlock();
    char* memory = mapPoolBlock();
    if (memory) {
      // One write per page makes the kernel give (and clear) the memory now.
      for (std::size_t at = 0; at < kBlockBytes; at += 4096)
        static_cast<volatile char*>(memory)[at] = 0;
    }
    lock.lock();
    --beingWarmed_;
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
