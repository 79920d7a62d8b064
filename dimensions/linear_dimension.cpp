#include "dimensions/linear_dimension.h"

namespace qv::dim {

using host::db::Dimension;

bool isLinearDimension(const Dimension& d) {
  return d.type() == Dimension::Type::kRotated || d.type() == Dimension::Type::kAligned;
}

bool readLinearDimension(const Dimension& d, LinearDimension& out) {
  if (!isLinearDimension(d)) return false;
  out.rotated = d.type() == Dimension::Type::kRotated;
  out.p1 = d.point(13);
  out.p2 = d.point(14);
  out.p3 = d.point(10);
  out.rotation = out.rotated ? d.rotation() : 0;
  return true;
}

}  // namespace qv::dim
