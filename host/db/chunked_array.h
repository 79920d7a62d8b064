// An array indexed by number that grows a chunk at a time: growing never copies what it holds
// nor sets aside as much again, so the per-object tables of a big drawing grow by what is added.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

namespace host::db {

template <class T, std::size_t kChunkBits = 14>
class ChunkedArray {
 public:
  static constexpr std::size_t kChunk = std::size_t(1) << kChunkBits;

  // Whole chunks: a multiple of kChunk.
  std::size_t size() const { return chunks_.size() * kChunk; }
  T& operator[](std::size_t i) { return chunks_[i >> kChunkBits][i & (kChunk - 1)]; }
  const T& operator[](std::size_t i) const { return chunks_[i >> kChunkBits][i & (kChunk - 1)]; }

  // Makes index n - 1 valid; new elements are `fill`.
  void growTo(std::size_t n, const T& fill) {
    while (size() < n) {
      chunks_.push_back(std::make_unique_for_overwrite<T[]>(kChunk));
      std::fill_n(chunks_.back().get(), kChunk, fill);
    }
  }
  // n elements (rounded up to whole chunks), all `fill`.
  void assign(std::size_t n, const T& fill) {
    for (auto& chunk : chunks_)
      std::fill_n(chunk.get(), kChunk, fill);
    growTo(n, fill);
  }
  // Gives the memory back.
  void release() { std::vector<std::unique_ptr<T[]>>().swap(chunks_); }

 private:
  std::vector<std::unique_ptr<T[]>> chunks_;
};

}  // namespace host::db
