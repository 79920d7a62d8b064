/*
 * Provides plane geometry and rounding arithmetic beside makers that put entities into the working
 * drawing. The line, circle and text makers build an entity, take its normal from the current UCS
 * and pass it to one shared step that sets defaults, layer and colour before appending. The two
 * general append functions skip that step and leave the entity's properties to the caller.
 * Entities travel as unique pointers, so one that is turned down before the append is freed on
 * return.
 */
#include "runtime/entity_helpers.h"

#include <cmath>
#include <memory>

#include "host/db/circle.h"
#include "host/db/database.h"
#include "host/db/line.h"
#include "host/db/text.h"
#include "host/editor/session.h"

namespace {

using host::ErrorStatus;
using host::geom::Point3d;
using host::geom::Vector3d;

// The defaults are the world axes at the origin, which currentUcs falls back to.
struct Ucs {
  Point3d origin;
  Vector3d x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
};

Ucs currentUcs() {
  auto& session = host::editor::Session::current();
  const auto* doc = session.currentDocument();
  Ucs ucs;
  ucs.origin = session.sysvars().getPoint(doc, "UCSORG");
  ucs.x = session.sysvars().getPoint(doc, "UCSXDIR").asVector().normal();
  ucs.y = session.sysvars().getPoint(doc, "UCSYDIR").asVector().normal();
  // One axis without length makes the whole system unusable, so the origin read above is dropped
  // as well and plain world coordinates apply.
  if (ucs.x.length() == 0 || ucs.y.length() == 0) return Ucs{};
  ucs.z = ucs.x.cross(ucs.y).normal();
  return ucs;
}

// Gives the entity the drawing's defaults, CLAYER and the colour, and appends it to model
// space.
ErrorStatus appendToModelSpace(std::unique_ptr<host::db::Entity> entity, int color,
                               host::db::ObjectId& id) {
  auto& session = host::editor::Session::current();
  host::db::Database* db = session.workingDatabase();
  if (!db) return ErrorStatus::eNoDatabase;
  entity->setDatabaseDefaults(*db);
  const std::string layer = session.sysvars().getString(session.currentDocument(), "CLAYER", "0");
  const host::db::ObjectId layerId = db->findRecord(host::db::Database::kLayerTable, layer);
  // A layer name with no record ends the call before anything is appended, and the entity is freed
  // with its pointer.
  if (layerId.isNull()) return ErrorStatus::eKeyNotFound;
  entity->setLayer(layerId);
  if (ErrorStatus es = entity->setColorIndex(color); es != ErrorStatus::eOk) return es;
  return db->appendEntity(std::move(entity), id, db->modelSpaceId());
}

}  // namespace

double DegreesToRadians(double degrees) {
  return degrees * 0.017453292519943295;
}

double RadiansToDegrees(double radians) {
  return radians * 57.29577951308232;
}

// Halves go up, also below zero: with no places, 2.5 gives 3 and -2.5 gives -2.
double RoundToDecimals(double x, int places) {
  const double scale = std::pow(10.0, places);
  return std::floor(x * scale + 0.5) / scale;
}

double TruncateToDecimals(double x, int places) {
  const double scale = std::pow(10.0, places);
  return std::floor(x * scale) / scale;
}

int IntersectInsideSegment(const Point3d& a, const Point3d& b, const Point3d& c, const Point3d& d) {
  const double rx = b.x - a.x, ry = b.y - a.y, sx = d.x - c.x, sy = d.y - c.y;
  const double denom = rx * sy - ry * sx;
  const double length = std::hypot(rx, ry) * std::hypot(sx, sy);
  // Dividing by both lengths makes this a test of the sine of the angle, independent of drawing
  // scale. Segments without length and parallel ones, even overlapping, count as not meeting.
  if (length == 0 || std::fabs(denom) <= 1e-10 * length) return -1;
  const double qx = c.x - a.x, qy = c.y - a.y;
  // t and u are the shares of a-b and c-d at the crossing. For (0,0)-(4,0) and (2,-1)-(2,3), denom
  // is 16, t is 8 / 16 = 0.5 and u is 4 / 16 = 0.25, so they meet at (2,0), 1 from c and 3 from d:
  // the result is 1.
  const double t = (qx * sy - qy * sx) / denom;
  const double u = (qx * ry - qy * rx) / denom;
  // The slack lets segments that just touch at an end count as meeting despite rounding.
  constexpr double eps = 1e-10;
  if (t < -eps || t > 1 + eps || u < -eps || u > 1 + eps) return -1;
  const Point3d at(a.x + t * rx, a.y + t * ry, a.z);
  const double toC = RoundToDecimals(std::hypot(at.x - c.x, at.y - c.y), 2);
  const double toD = RoundToDecimals(std::hypot(at.x - d.x, at.y - d.y), 2);
  return toC != 0 && toD != 0 ? 1 : 0;
}

double TurnAngle(const Point3d& p1, const Point3d& p2, const Point3d& p3) {
  const double ax = p1.x - p2.x, ay = p1.y - p2.y, bx = p3.x - p2.x, by = p3.y - p2.y;
  if ((ax == 0 && ay == 0) || (bx == 0 && by == 0)) return 0;
  // The cross and dot products give the signed angle, and fabs drops the side of the turn: corners
  // (1,0), (0,0), (0,1) give atan2(1, 0), a right angle, and so does (0,-1) as the last point.
  return std::fabs(std::atan2(ax * by - ay * bx, ax * bx + ay * by));
}

ErrorStatus AddLineEntity(host::db::ObjectId& id, const Point3d& start, const Point3d& end,
                          int color) {
  auto line = std::make_unique<host::db::Line>(start, end);
  // The UCS supplies the normal alone; the end points are stored as given, without the conversion
  // that AddTextEntity makes.
  line->setNormal(currentUcs().z);
  return appendToModelSpace(std::move(line), color, id);
}

ErrorStatus AddCircleEntity(host::db::ObjectId& id, const Point3d& center, double radius,
                            int color) {
  auto circle = std::make_unique<host::db::Circle>(center, radius);
  circle->setNormal(currentUcs().z);
  return appendToModelSpace(std::move(circle), color, id);
}

ErrorStatus AddTextEntity(host::db::ObjectId& id, const std::string& text, const Point3d& alignment,
                          double height, double rotationDegrees, int horizontalMode,
                          int verticalMode) {
  auto& session = host::editor::Session::current();
  host::db::Database* db = session.workingDatabase();
  if (!db) return ErrorStatus::eNoDatabase;
  auto entity = std::make_unique<host::db::Text>();
  entity->setDatabaseDefaults(*db);
  const std::string style =
      session.sysvars().getString(session.currentDocument(), "TEXTSTYLE", "Standard");
  // Unlike a missing layer, a missing text style is no error: the entity keeps the style it has.
  if (auto styleId = db->findRecord(host::db::Database::kTextStyleTable, style); !styleId.isNull())
    entity->setTextStyle(styleId);
  entity->setTextString(text);
  entity->setHeight(height);
  entity->setRotation(DegreesToRadians(rotationDegrees));
  entity->setHorizontalMode(static_cast<host::db::TextHorzMode>(horizontalMode));
  entity->setVerticalMode(static_cast<host::db::TextVertMode>(verticalMode));
  // From the current UCS to the world: the point through the UCS axes, the text in its plane.
  const Ucs ucs = currentUcs();
  // With origin (10,0,0), x axis (0,1,0) and y axis (-1,0,0), the point (2,1,0) becomes (9,2,0).
  const Point3d world =
      ucs.origin + ucs.x * alignment.x + ucs.y * alignment.y + ucs.z * alignment.z;
  entity->setNormal(ucs.z);
  entity->setAlignmentPoint(world);
  if (verticalMode != 0 || horizontalMode == 0) entity->setPosition(world);
  // Read before the entity is moved away; handing its own colour back keeps it unchanged by the
  // shared append.
  const int color = entity->colorIndex();
  return appendToModelSpace(std::move(entity), color, id);
}

ErrorStatus AppendEntityToModelSpace(std::unique_ptr<host::db::Entity> entity,
                                     host::db::ObjectId& id) {
  host::db::Database* db = host::editor::Session::current().workingDatabase();
  if (!db) return ErrorStatus::eNoDatabase;
  // The database takes the entity; when it refuses it, the entity is freed with the pointer.
  return db->appendEntity(std::move(entity), id);
}

ErrorStatus AppendToModelSpace(std::unique_ptr<host::db::Entity> entity) {
  host::db::ObjectId id;
  return AppendEntityToModelSpace(std::move(entity), id);
}
