// Temporary vectors: lines drawn on the screen and not in the drawing, recorded per document
// until the next redraw.
#pragma once

#include <vector>

#include "host/geom/point.h"

namespace host::editor {

struct TempVector {
  geom::Point3d from, to;
  int color = 7;
  bool highlighted = false;
};

class TempVectors {
 public:
  void add(const TempVector& v) { vectors_.push_back(v); }
  const std::vector<TempVector>& all() const { return vectors_; }
  // A redraw or regen wipes them.
  void clear() { vectors_.clear(); }

 private:
  std::vector<TempVector> vectors_;
};

}  // namespace host::editor
