/*
 * Builds dimension entities and fixes the drawing's current DIM variables on them. A maker fills a
 * dimension in memory with its points by group code, adds a rotation, leader length or flag where
 * its kind needs one, and gives up ownership to ApplyDimVarsToEntity. That function appends the
 * entity, opens it again by id, lays the current style on it, then the listed variables, and
 * finally has its picture computed. The UCS variants turn their input into world values first and
 * then take the same path. Copying placement between two existing dimensions is separate and
 * touches only the target.
 */
#include "dimensions/dimension_makers.h"

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <string>
#include <utility>

#include "host/commands/module_services.h"
#include "host/db/database.h"
#include "host/editor/session.h"
#include "runtime/entity_helpers.h"
#include "runtime/host_calls.h"
#include "rxCoordSystems.h"
#include "rxDatabase.h"

namespace qv::dim {

namespace {

using host::ErrorStatus;
using host::db::Database;
using host::db::Dimension;
using host::db::TypedValue;

// The DIM variables a new dimension keeps as its own, by name and DIMSTYLE group code.
struct OwnVar {
  // The name is what the system variable is read by; the code serves both as the key of the
  // override and as the type of its value, so the two must belong to the same variable.
  const char* name;
  int code;
  // Picks the reader in setOwnValues. Anything other than 'r' or 'i' is treated there as the name
  // of a block to look up.
  char kind;  // 'r' real, 'i' integer, 'b' block name
};
// A further variable needs only a row here, with the kind that matches how the host stores it.
constexpr OwnVar kOwnVars[] = {
    {"DIMASZ", 41, 'r'},   {"DIMBLK1", 343, 'b'},  {"DIMBLK2", 344, 'b'}, {"DIMTXT", 140, 'r'},
    {"DIMSCALE", 40, 'r'}, {"DIMTMOVE", 279, 'i'}, {"DIMDEC", 271, 'i'},  {"DIMEXE", 44, 'r'},
    {"DIMEXO", 42, 'r'},   {"DIMGAP", 147, 'r'},   {"DIMSAH", 173, 'i'},  {"DIMLUNIT", 277, 'i'},
    {"DIMTAD", 77, 'i'},   {"DIMTIX", 174, 'i'},   {"DIMCLRT", 178, 'i'}, {"DIMCLRD", 176, 'i'},
    {"DIMCLRE", 177, 'i'}, {"DIMTOFL", 172, 'i'},
};

// Without a working database the dimension keeps its constructed values; ApplyDimVarsToEntity then
// refuses it, so it never reaches a drawing.
std::unique_ptr<Dimension> newDimension(Dimension::Type type) {
  auto d = std::make_unique<Dimension>(type);
  if (Database* db = rxWorkingDatabase()) d->setDatabaseDefaults(*db);
  return d;
}

// A new dimension with its defining points set in the order given, by group code.
std::unique_ptr<Dimension> withPoints(Dimension::Type type,
                                      std::initializer_list<std::pair<int, Point3d>> points) {
  auto d = newDimension(type);
  for (const auto& [code, point] : points)
    d->setPoint(code, point);
  return d;
}

std::unique_ptr<Dimension> linear(Dimension::Type type, const Point3d& xLine1,
                                  const Point3d& xLine2, const Point3d& dimLine) {
  // Groups 13 and 14 hold the two measured points and group 10 a point the dimension line passes
  // through, for aligned and rotated dimensions alike.
  return withPoints(type, {{13, xLine1}, {14, xLine2}, {10, dimLine}});
}

// Group 51 of a dimension made in the current UCS, so that its text reads in the UCS.
double ucsHorizontal() {
  // The UCS X axis's angle in the world, negated and brought into -pi to pi. A UCS turned by 30
  // degrees gives -30; one turned by 350 gives 10.
  const double h = -std::remainder(rxUcsToWcsAngle(0), 2 * std::numbers::pi);
  // Rounding noise becomes a plain 0, so a dimension made in an unturned UCS carries no tiny
  // rotation.
  return std::abs(h) < 1e-12 ? 0 : h;
}

// The drawing's current values of the listed variables and its text style, set on the open
// dimension over what the current style gave it.
void setOwnValues(Database& db, Dimension& d) {
  for (const OwnVar& v : kOwnVars) {
    TypedValue value;
    if (v.kind == 'r') {
      value = TypedValue(v.code, sysReal(v.name));
    } else if (v.kind == 'i') {
      value = TypedValue(v.code, sysInt(v.name));
    } else {
      // A block the drawing lacks leaves the style's end.
      const ObjectId block = db.findRecord(Database::kBlockTable, sysString(v.name));
      // Skipped rather than set to a null id, which would override the style's block instead of
      // leaving it in force.
      if (block.isNull()) continue;
      value = TypedValue(v.code, block);
    }
    d.setDimVarOverride(v.code, value);
  }
  // The text style is handled apart from the table because its name must be looked up in the text
  // style table, not among the blocks.
  const ObjectId style = db.findRecord(Database::kTextStyleTable, sysString("DIMTXSTY"));
  if (!style.isNull()) d.setDimVarOverride(340, TypedValue(340, style));
}

}  // namespace

ObjectId ApplyDimVarsToEntity(std::unique_ptr<Dimension> dimension) {
  Database* db = rxWorkingDatabase();
  // A dimension refused here is freed with the unique_ptr that holds it.
  if (!db || !dimension) return {};
  ObjectId id;
  // Ownership passes on with this call, so from here on the entity is reached only through its id.
  if (AppendEntityToModelSpace(std::move(dimension), id) != ErrorStatus::eOk) return {};
  Dimension* d = nullptr;
  // The entity is already in the drawing at this point, so its id is returned even when it cannot
  // be opened again; the caller can still find or erase it.
  if (db->open(d, id, host::db::OpenMode::kForWrite) != ErrorStatus::eOk) return id;
  // The current style with every variable that differs from it, then the listed ones always.
  host::commands::applyCurrentStyle(*d);
  setOwnValues(*db, *d);
  // Comes last because the picture is drawn from the points, style and overrides set before it.
  d->recomputeDimensionBlock();
  d->close();
  return id;
}

ObjectId MakeAlignedDim(const Point3d& xLine1, const Point3d& xLine2, const Point3d& dimLine) {
  return ApplyDimVarsToEntity(linear(Dimension::Type::kAligned, xLine1, xLine2, dimLine));
}

ObjectId MakeRotatedDim(const Point3d& xLine1, const Point3d& xLine2, const Point3d& dimLine,
                        double rotation) {
  auto d = linear(Dimension::Type::kRotated, xLine1, xLine2, dimLine);
  // Set while the object is still held here; after the move below d is empty. For points (0,0) and
  // (30,40) a rotation of 0 measures 30, where an aligned dimension measures 50.
  d->setRotation(rotation);
  return ApplyDimVarsToEntity(std::move(d));
}

ObjectId makeAlignedInUcs(const Point3d& xLine1, const Point3d& xLine2, const Point3d& dimLine) {
  // All three points are converted together, since mixing UCS and world points would change the
  // measured length or the line's place.
  auto d = linear(Dimension::Type::kAligned, toWorld(xLine1), toWorld(xLine2), toWorld(dimLine));
  d->setHorizontalDirection(ucsHorizontal());
  return ApplyDimVarsToEntity(std::move(d));
}

ObjectId makeRotatedInUcs(const Point3d& xLine1, const Point3d& xLine2, const Point3d& dimLine,
                          double rotation) {
  auto d = linear(Dimension::Type::kRotated, toWorld(xLine1), toWorld(xLine2), toWorld(dimLine));
  // The rotation needs converting as the points do: 90 degrees in a UCS turned by 30 is 120 in the
  // world.
  d->setRotation(rxUcsToWcsAngle(rotation));
  d->setHorizontalDirection(ucsHorizontal());
  return ApplyDimVarsToEntity(std::move(d));
}

ObjectId MakeDiametricDim(const Point3d& chordPoint, const Point3d& farChordPoint,
                          double leaderLength) {
  auto d = newDimension(Dimension::Type::kDiameter);
  // For a diameter, groups 10 and 15 are the two opposite points on the curve; the radius below
  // keeps its centre in group 10 instead.
  d->setPoint(10, chordPoint);
  d->setPoint(15, farChordPoint);
  d->setLeaderLength(leaderLength);
  return ApplyDimVarsToEntity(std::move(d));
}

ObjectId MakeRadialDim(const Point3d& center, const Point3d& chordPoint, double leaderLength) {
  auto d = newDimension(Dimension::Type::kRadius);
  d->setPoint(10, center);
  d->setPoint(15, chordPoint);
  d->setLeaderLength(leaderLength);
  return ApplyDimVarsToEntity(std::move(d));
}

ObjectId Make2LineAngularDim(const Point3d& arcPoint, const Point3d& line1Start,
                             const Point3d& line1End, const Point3d& line2Start,
                             const Point3d& line2End) {
  // The arc point goes to group 16 here, because group 10 is taken by the end of the second line.
  // The argument order differs from the group order, so the pairs must be kept as they are.
  return ApplyDimVarsToEntity(withPoints(
      Dimension::Type::kAngular2Line,
      {{13, line1Start}, {14, line1End}, {15, line2Start}, {10, line2End}, {16, arcPoint}}));
}

ObjectId Make3PointAngularDim(const Point3d& arcPoint, const Point3d& center, const Point3d& xLine1,
                              const Point3d& xLine2) {
  // With three points the arc point is in group 10 and the vertex in group 15, unlike the two-line
  // kind.
  return ApplyDimVarsToEntity(withPoints(
      Dimension::Type::kAngular3Point, {{10, arcPoint}, {15, center}, {13, xLine1}, {14, xLine2}}));
}

ObjectId MakeOrdinateDim(const Point3d& definingPoint, int useX, int useY, const Point3d& leaderEnd,
                         const Point3d& origin) {
  auto d = newDimension(Dimension::Type::kOrdinate);
  d->setPoint(10, origin);
  d->setPoint(13, definingPoint);
  d->setPoint(14, leaderEnd);
  // The bit is added to the flags already there, so the others survive; without it the dimension
  // measures along Y.
  if (useX == 1) d->setFlags(d->flags() | Dimension::kOrdinateX);
  return ApplyDimVarsToEntity(std::move(d));
}

void CopyDimensionProperties(const Dimension& source, ObjectId target, bool defaultTextPosition) {
  // The database comes from the target's own id, not from the working drawing.
  Database* db = target.database();
  Dimension* d = nullptr;
  if (!db || db->open(d, target, host::db::OpenMode::kForWrite) != ErrorStatus::eOk) return;
  d->setPoint(12, source.point(12));
  d->setDimensionStyle(source.dimensionStyle());
  d->setTextOverride(source.textOverride());
  d->setHorizontalDirection(source.horizontalDirection());
  d->setNormal(source.normal());
  d->setTextRotation(source.textRotation());
  // Clearing this one bit hands the text's place back to the host's computation and keeps the
  // other flags; otherwise the source's point is copied as it stands.
  if (defaultTextPosition)
    d->setFlags(d->flags() & ~Dimension::kUserTextPosition);
  else
    d->setTextPosition(source.textPosition());
  d->close();
}

}  // namespace qv::dim
