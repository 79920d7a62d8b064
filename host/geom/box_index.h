// Rectangles numbered by the caller and found again by overlap (an R-tree), for the searches
// over many items that would otherwise test every pair.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "host/geom/extents.h"

namespace host::geom {

class BoxIndex {
 public:
  BoxIndex();
  ~BoxIndex();
  BoxIndex(const BoxIndex&) = delete;
  BoxIndex& operator=(const BoxIndex&) = delete;

  // Adds a rectangle under a number; several rectangles may share one. An empty box is not
  // added.
  void add(const Extents2d& box, std::uint32_t number);
  std::size_t size() const;

  // The numbers of the rectangles that meet `box` (touching counts), each once, in increasing
  // order. The rectangles added before the first query are packed then, in one pass.
  std::vector<std::uint32_t> meeting(const Extents2d& box) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace host::geom
