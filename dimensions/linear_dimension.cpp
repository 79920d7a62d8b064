/*
 * Copies the geometry of a rotated or aligned dimension into a plain struct, and reads the number
 * it displays from the text in its picture block rather than from the measurement.
 */
#include "dimensions/linear_dimension.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "host/db/block_table_record.h"
#include "host/db/database.h"
#include "host/db/mtext.h"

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

bool readShownValue(const Dimension& d, double& value) {
  const host::db::Database* db = d.database();
  auto* block =
      db ? dynamic_cast<const host::db::BlockTableRecord*>(db->peek(d.dimBlock())) : nullptr;
  if (!block) return false;
  for (host::db::ObjectId id : block->entities()) {
    auto* text = dynamic_cast<const host::db::MText*>(db->peek(id));
    if (!text || text->isErased()) continue;
    std::string plain;
    // strtod stops at a comma, so "1,200" would read as 1 if the commas stayed.
    for (char c : text->plainText())
      if (c != ',') plain += c;
    const char* begin = plain.c_str();
    char* end = nullptr;
    value = std::strtod(begin, &end);
    // The first MTEXT not erased decides, even when it holds no number. Text after the number is
    // ignored.
    return end != begin && std::isfinite(value);
  }
  return false;
}

}  // namespace qv::dim
