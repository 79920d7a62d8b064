/*
 * Reads a polyline's vertices from the working database, whichever of two forms it is stored in,
 * and removes repeated neighbours from such a list.
 */
#include "runtime/polygon_vertices.h"

#include <cctype>
#include <cmath>
#include <string>

#include "host/db/database.h"
#include "host/db/entity_data.h"
#include "host/db/lwpolyline.h"
#include "host/editor/session.h"

using host::geom::Point3d;

// The tolerance applies to each axis separately, and z is ignored.
bool PointsEqual2d(const Point3d& a, const Point3d& b) {
  return std::fabs(a.x - b.x) < 1e-6 && std::fabs(a.y - b.y) < 1e-6;
}

bool ReadPolylineVertices(host::db::ObjectId entity, PolygonVertexList& out) {
  // Cleared first, so a failed read leaves the list empty rather than with old vertices.
  out.clear();
  host::db::Database* db = host::editor::Session::current().workingDatabase();
  if (!db) return false;
  // Lightweight polylines hold their points themselves. Anything else goes through its entity
  // data, where the vertices follow as separate entities.
  if (const auto* lw = dynamic_cast<const host::db::LwPolyline*>(db->peek(entity))) {
    for (std::size_t i = 0; i < lw->numVerts(); ++i)
      out.push_back({lw->pointAt(i)});
    return true;
  }
  host::db::TypedValues data;
  if (host::db::entget(entity, data) != host::ErrorStatus::eOk) return false;
  const host::db::TypedValue* type = host::db::findGroup(data, 0);
  if (!type || !type->isString()) return false;
  std::string name = type->str();
  for (char& c : name)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (name != "POLYLINE") return false;
  for (host::db::ObjectId id = host::db::entnext(*db, entity); !id.isNull();
       id = host::db::entnext(*db, id)) {
    host::db::TypedValues vertex;
    if (host::db::entget(id, vertex) != host::ErrorStatus::eOk) break;
    const host::db::TypedValue* kind = host::db::findGroup(vertex, 0);
    if (!kind || kind->str() != "VERTEX") break;  // the SEQEND ends the walk
    if (const host::db::TypedValue* at = host::db::findGroup(vertex, 10))
      out.push_back({at->point()});
  }
  return true;
}

void DropRepeatedVertices(PolygonVertexList& v, double within) {
  auto same = [within](const Point3d& a, const Point3d& b) {
    // A within of zero or less falls back to the fixed tolerance.
    return within > 0 ? std::hypot(b.x - a.x, b.y - a.y) < within : PointsEqual2d(a, b);
  };
  PolygonVertexList kept;
  // Compares with the last kept vertex, so small steps add up: with within 1, x values 0, 0.6 and
  // 1.2 keep 0 and 1.2.
  for (const PolygonVertex& vertex : v)
    if (kept.empty() || !same(kept.back().p, vertex.p)) kept.push_back(vertex);
  // The polygon closes itself, so end vertices that repeat the first go too, but one vertex stays.
  while (kept.size() > 1 && same(kept.back().p, kept.front().p))
    kept.pop_back();
  v = std::move(kept);
}
