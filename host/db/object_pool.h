// Memory for database objects: a drawing holds millions of small objects of a few sizes, made
// in bulk when a file is read. They come from size-class free lists carved from large blocks
// that the kernel backs with huge pages, so that a read neither goes through the general heap
// once per object nor takes a page fault every few objects.
#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace host::db {

struct ObjectPoolUsage {
  std::size_t inUse = 0;     // bytes of objects alive, in their size classes
  std::size_t reserved = 0;  // bytes of the blocks taken from the system
};

// Free lists by size class (16-byte steps up to kLargest), carved from 2 MB blocks aligned for
// huge pages; freed memory goes back to its list, never to the system. Large pieces (64 KB
// steps up to kLargestPiece: the chunks of a drawing's per-object tables) come from blocks of
// their own the same way. Thread-safe: each thread keeps to a lane of its own (free lists and a
// run of a block), so that threads making objects at once do not wait on one another; memory
// freed goes to the freeing thread's lane, and what a lane holds past a few batches of a size
// goes to the pool's shared lists, where any lane takes it before new memory. A thread that has
// a lane to itself takes no lock for it; threads past kLanes share one more lane, locked.
class ObjectPool {
 public:
  static constexpr std::size_t kGrain = 16;
  static constexpr std::size_t kLargest = 1024;
  static constexpr std::size_t kPieceGrain = std::size_t(64) << 10;
  static constexpr std::size_t kLargestPiece = std::size_t(1) << 20;
  // Threads past this many share one lane.
  static constexpr std::size_t kLanes = 16;
  // What a lane takes of a block at a time.
  static constexpr std::size_t kRunBytes = std::size_t(64) << 10;
  // Free cells of a size pass between a lane and the shared lists this many at a time; a lane
  // keeps at most two batches of a size.
  static constexpr std::uint32_t kBatch = 64;

  ObjectPool() = default;
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;
  // Gives the blocks back: only when nothing of them is alive.
  ~ObjectPool();

  // size: 1 to kLargest.
  void* allocate(std::size_t size);
  void free(void* memory, std::size_t size) noexcept;
  // size: 1 to kLargestPiece.
  void* allocatePiece(std::size_t size);
  void freePiece(void* memory, std::size_t size) noexcept;
  ObjectPoolUsage usage();

  // While warming, threads of the pool's own keep up to kWarmBlocks blocks mapped and their
  // memory touched ahead of need (warmed or being warmed), so that a bulk load does not wait
  // each time the kernel clears a new block; with cores to spare two threads clear at once.
  // Calls nest; the last stop gives the blocks warmed and not used yet back to the system, so
  // that a load that stops warming near its end does not keep them.
  static constexpr int kWarmBlocks = 2;
  void startWarming();
  void stopWarming();

 private:
  struct FreeCell {
    FreeCell* next;
    FreeCell* nextBatch;  // a batch's first cell on the shared lists: the batch after it
  };
  static constexpr std::size_t kClasses = kLargest / kGrain;
  struct alignas(64) Lane {
    std::mutex mutex;  // taken only on the shared lane
    std::array<FreeCell*, kClasses> free{};
    std::array<std::uint32_t, kClasses> count{};  // of the cells on each list
    char* next = nullptr;                         // the run
    char* end = nullptr;
    // Allocated less freed here (wraps when another lane allocated); written by the lane's
    // thread, read by usage() from any.
    std::atomic<std::size_t> inUse{0};
  };
  // Gives the lane a new run of at least `bytes`, the rest of its old one going to its lists;
  // the caller holds the lane's mutex.
  void refill(Lane& lane, std::size_t bytes);
  // A block, warm when a warmer has one; the caller holds mutex_. A new block is not touched
  // here, so that the kernel clears it outside the lock.
  char* takeBlock();
  void warm();

  std::array<Lane, kLanes + 1> lanes_;  // the last one shared
  std::mutex mutex_;  // the blocks, the pieces, the warming; taken after a lane's, never before
  // Shared free cells: chains of kBatch cells by size class, under mutex_; their number is
  // also read without the lock, so that an empty list costs a lane no locking.
  std::array<FreeCell*, kClasses> batches_{};
  std::array<std::atomic<std::uint32_t>, kClasses> batchCount_{};
  char* next_ = nullptr;
  char* end_ = nullptr;
  ObjectPoolUsage usage_;
  std::vector<char*> blocks_;  // every block taken, small objects' and pieces'
  std::array<FreeCell*, kLargestPiece / kPieceGrain> freePieces_{};
  char* nextPiece_ = nullptr;
  char* endPieces_ = nullptr;

  std::mutex warmControl_;  // start and stop, one at a time
  int warming_ = 0;
  std::array<char*, kWarmBlocks> warm_{};
  int warmCount_ = 0;
  int beingWarmed_ = 0;
  std::condition_variable warmTaken_;
  std::vector<std::thread> warmers_;
};

// While one lives, the process's pool warms its blocks ahead (for a bulk load).
class WarmObjectPool {
 public:
  WarmObjectPool();
  ~WarmObjectPool();
  WarmObjectPool(const WarmObjectPool&) = delete;
  WarmObjectPool& operator=(const WarmObjectPool&) = delete;
};

// Memory for one object of `size` bytes (any size; large ones go to the general heap).
void* allocateObjectMemory(std::size_t size);
// Gives back memory of allocateObjectMemory(size).
void freeObjectMemory(void* memory, std::size_t size) noexcept;

// Memory for a chunk of `size` bytes of a large table (a drawing's slots, its handles): chunks
// of 64 KB to 1 MB come from the pool's huge pages, others from the general heap.
void* allocateChunkMemory(std::size_t size);
void freeChunkMemory(void* memory, std::size_t size) noexcept;

// What the process's pool of database objects holds now (benchmarks add it to the heap's figures).
ObjectPoolUsage objectPoolUsage();

}  // namespace host::db
