// An array indexed by number that grows a chunk at a time: growing never copies what it holds
// nor sets aside as much again, so the per-object tables of a big drawing grow by what is added.
// Chunks of 64 KB and more come from the object pool's huge pages.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

#include "host/db/object_pool.h"

namespace host::db {

template <class T, std::size_t kChunkBits = 14>
class ChunkedArray {
  static_assert(std::is_trivially_destructible_v<T> && std::is_trivially_copyable_v<T>);

 public:
  static constexpr std::size_t kChunk = std::size_t(1) << kChunkBits;

  // Whole chunks: a multiple of kChunk.
  std::size_t size() const { return chunks_.size() * kChunk; }
  T& operator[](std::size_t i) { return chunks_[i >> kChunkBits][i & (kChunk - 1)]; }
  const T& operator[](std::size_t i) const { return chunks_[i >> kChunkBits][i & (kChunk - 1)]; }

  // Makes index n - 1 valid; new elements are `fill`.
  void growTo(std::size_t n, const T& fill) {
    while (size() < n) {
      chunks_.emplace_back(static_cast<T*>(allocateChunkMemory(kChunk * sizeof(T))));
      std::uninitialized_fill_n(chunks_.back().get(), kChunk, fill);
    }
  }
  // n elements (rounded up to whole chunks), all `fill`.
  void assign(std::size_t n, const T& fill) {
    for (auto& chunk : chunks_)
      std::fill_n(chunk.get(), kChunk, fill);
    growTo(n, fill);
  }
  // Gives the memory back.
  void release() { std::vector<Chunk>().swap(chunks_); }

 private:
  struct FreeChunk {
    void operator()(T* chunk) const noexcept { freeChunkMemory(chunk, kChunk * sizeof(T)); }
  };
  using Chunk = std::unique_ptr<T[], FreeChunk>;
  std::vector<Chunk> chunks_;
};

}  // namespace host::db
