/*
 * Midpoint arithmetic and two readers that open an entity for reading, copy its values out and
 * close it again before they return true.
 */
#include "modify/tool_entities.h"

#include "host/db/database.h"
#include "host/db/entity.h"
#include "host/db/line.h"
#include "rxDatabase.h"

namespace qv::modify {

Point3d middle(const Point3d& a, const Point3d& b) {
  return {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2};
}

bool readLineData(host::db::ObjectId id, LineData& out) {
  host::db::Line* line = nullptr;
  // A failed open returns before anything is written, so out still holds what the caller put in
  // it; its fields count only after true.
  if (rxOpenLine(line, id, host::db::OpenMode::kForRead) != host::ErrorStatus::eOk) return false;
  out.id = id;
  out.start = line->startPoint();
  out.end = line->endPoint();
  out.layer = line->layer();
  out.linetype = line->linetype().empty() ? "bylayer" : line->linetype();
  out.color = line->colorIndex();
  rxCloseObject(line);
  return true;
}

bool readKindAndLayer(host::db::ObjectId id, std::string& kind, std::string& layer) {
  host::db::Entity* e = rxOpenEntity(id, host::db::OpenMode::kForRead);
  if (!e) return false;
  kind = e->dxfName();
  layer = e->layer();
  rxCloseObject(e);
  return true;
}

}  // namespace qv::modify
