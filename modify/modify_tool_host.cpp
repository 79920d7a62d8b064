/*
 * Wraps host calls so that the modify tools work with plain values instead of open database
 * objects. The two readers open an entity for reading, copy out what is needed and close it before
 * they return, which leaves it free for the scripted commands that follow. Failure shows in the
 * return value: false from the readers, a default id when there is no working database.
 */
#include "modify/modify_tool_host.h"

#include <cstdio>

#include "host/db/database.h"
#include "host/db/entity.h"
#include "host/db/line.h"
#include "runtime/command_environment.h"
#include "rxDatabase.h"
#include "rxGeometry.h"
#include "rxHostCalls.h"

namespace mtool {

int Command(std::vector<InputToken> answers) {
  return rxHostCommand(std::move(answers));
}

// The longest result, a sign, 25 digits, a point and an exponent, fits the buffer; 1200.0 gives
// 1200 without a point.
std::string RealText(double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.25g", value);
  return buf;
}

Point3d Polar(const Point3d& from, double angle, double distance) {
  Point3d out;
  rxPolar(from, angle, distance, out);
  return out;
}

Point3d Middle(const Point3d& a, const Point3d& b) {
  return {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2};
}

host::db::ObjectId LastEntity() {
  host::db::Database* db = rxWorkingDatabase();
  return db ? db->lastEntity() : host::db::ObjectId();
}

void SetOsmode(int value) {
  SetOsMode(static_cast<short>(value));
}

// Nothing is written to out until the line is open, so a failed read leaves it untouched.
bool ReadLineData(host::db::ObjectId id, LineData& out) {
  host::db::Line* line = nullptr;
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

bool ReadKindAndLayer(host::db::ObjectId id, std::string& kind, std::string& layer) {
  host::db::Entity* e = rxOpenEntity(id, host::db::OpenMode::kForRead);
  if (!e) return false;
  kind = e->dxfName();
  layer = e->layer();
  rxCloseObject(e);
  return true;
}

}  // namespace mtool
