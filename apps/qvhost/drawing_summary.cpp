/*
 * Counts a drawing's model-space entities by kind and layer while growing their common extents,
 * then turns the result into Korean text. The maps are ordered, so the lines come out sorted by
 * name.
 */
#include "apps/qvhost/drawing_summary.h"

#include <cstdio>

#include "host/db/database.h"
#include "host/db/entity.h"
#include "host/geom/finite.h"

namespace qvhost {

DrawingSummary summarize(const host::db::Database& db) {
  DrawingSummary s;
  for (host::db::ObjectId id : db.modelSpaceEntities()) {
    auto* e = dynamic_cast<const host::db::Entity*>(db.peek(id));
    // The cast gives null for an object that is no entity, and such an object enters no count.
    if (!e) continue;
    ++s.entityCount;
    ++s.byKind[e->dxfName()];
    ++s.byLayer[e->layer()];
    host::geom::Extents3d ext;
    // An entity without finite extents is still counted above. Letting one infinite or NaN
    // coordinate in would spoil the range of the whole drawing.
    if (e->extents(ext) && host::geom::allFinite(ext.min(), ext.max())) s.extents.addExtents(ext);
  }
  return s;
}

std::string formatSummary(const DrawingSummary& s) {
  std::string out = "엔티티 " + std::to_string(s.entityCount) + "개\n종류별:\n";
  for (const auto& [kind, n] : s.byKind)
    out += "  " + kind + " " + std::to_string(n) + "\n";
  out += "레이어별:\n";
  for (const auto& [layer, n] : s.byLayer)
    out += "  " + layer + " " + std::to_string(n) + "\n";
  char buf[160];
  if (s.extents.isEmpty()) {
    out += "범위: 없음\n";
  } else {
    std::snprintf(buf, sizeof buf, "범위: (%.4f, %.4f) - (%.4f, %.4f)\n", s.extents.min().x,
                  s.extents.min().y, s.extents.max().x, s.extents.max().y);
    out += buf;
  }
  return out;
}

}  // namespace qvhost
