// The entity makers: set-up of a new entity, model-space and block appends, the arc through
// three points and text justification.
#include "rxEntityMakers.h"

#include <cmath>
#include <memory>
#include <new>
#include <numbers>

#include "host/db/arc.h"
#include "host/db/circle.h"
#include "host/db/layer_table_record.h"
#include "host/db/line.h"
#include "host/db/lwpolyline.h"
#include "host/db/point_entity.h"
#include "host/db/tables.h"
#include "host/db/text.h"
#include "host/geom/angle.h"
#include "host/geom/ucs.h"
#include "rxBlockRecords.h"
#include "rxGeometry.h"
#include "rxSymbolTables.h"

using host::ErrorStatus;
using host::db::BlockTableRecord;
using host::db::Database;
using host::db::Entity;
using host::db::ObjectId;
using host::db::OpenMode;
using host::geom::kTwoPi;
using host::geom::Point3d;
using host::geom::Vector3d;

namespace {

// The normal of new entities: the UCS of the space they go into (paper space takes the
// paper-space UCS, every other block the model-space UCS).
Vector3d normalFor(Database& db, const BlockTableRecord* record) {
  Vector3d n;
  if (record && record->objectId() == db.paperSpaceId())
    rxGetPaperUcsNormal(&db, n);
  else
    rxGetUcsZAxis(n, &db);
  return n;
}

RxMissingLayerMaker& missingLayerMaker() {
  static RxMissingLayerMaker maker = nullptr;
  return maker;
}

// A plain layer, as entmake adds one.
bool addPlainLayer(Database& db, std::string_view name) {
  auto record = std::make_unique<host::db::LayerTableRecord>();
  if (record->setName(std::string(name)) != ErrorStatus::eOk) return false;
  record->setColorIndex(7);
  record->setLinetypeId(db.continuousLinetype());
  host::db::SymbolTable* layers = nullptr;
  if (db.open(layers, db.layerTableId(), OpenMode::kForWrite) != ErrorStatus::eOk) return false;
  ObjectId id;
  const ErrorStatus es = layers->add(std::move(record), id);
  layers->close();
  return es == ErrorStatus::eOk;
}

// The layer of that name, made when the drawing lacks it; layer "0" for a name no layer can
// have or one that could not be made.
ObjectId layerFor(Database& db, std::string_view layer) {
  ObjectId id = db.findRecord(Database::kLayerTable, layer);
  if (id.isNull() && host::db::SymbolTableRecord::isValidName(layer)) {
    if (missingLayerMaker() ? missingLayerMaker()(layer) : addPlainLayer(db, layer))
      id = db.findRecord(Database::kLayerTable, layer);
  }
  return id.isNull() ? db.layerZero() : id;
}

// Database defaults, the layer (made when missing) and the colour.
ErrorStatus setCommon(Entity& ent, Database& db, std::string_view layer, short color) {
  ent.setDatabaseDefaults(db);
  ObjectId layerId = layerFor(db, layer);
  ErrorStatus es = ent.setLayer(layerId);
  if (es != ErrorStatus::eOk) return es;
  return ent.setColorIndex(color);
}

// Appends to model space of the working database (block table read, space written).
ErrorStatus appendToModelSpace(Database& db, std::unique_ptr<Entity> ent, ObjectId& id) {
  host::db::BlockTable* table = nullptr;
  ErrorStatus es = db.open(table, db.blockTableId(), OpenMode::kForRead);
  if (es != ErrorStatus::eOk) return es;
  ObjectId spaceId;
  BlockTableRecord* space = nullptr;
  es = table->getAt("*Model_Space", spaceId);
  if (es == ErrorStatus::eOk) es = rxOpenDbObjectOf(space, spaceId, OpenMode::kForWrite);
  if (ErrorStatus closed = rxCloseObject(table); es == ErrorStatus::eOk) es = closed;
  if (es != ErrorStatus::eOk) {
    if (space) rxCloseObject(space);
    return es;
  }
  es = space->appendEntity(std::move(ent), id);
  ErrorStatus closed = rxCloseObject(space);
  return es != ErrorStatus::eOk ? es : closed;
}

// Appends to a record the caller holds open; a refused entity is reported and dropped.
ErrorStatus appendToRecord(BlockTableRecord* record, std::unique_ptr<Entity> ent, ObjectId& id) {
  if (!record) return ErrorStatus::eInvalidInput;
  ErrorStatus es = record->appendEntity(std::move(ent), id);
  rxPrintError(es);
  return es;
}

// Builds an entity with `build` (which sets the geometry) and appends it to the record, or
// to model space when the record is null.
template <class T, class Build>
ErrorStatus make(BlockTableRecord* record, bool inBlock, ObjectId& id, std::string_view layer,
                 short color, bool withNormal, Build build) {
  id = ObjectId();
  Database* db = rxWorkingDatabase();
  if (!db || (inBlock && !record)) return ErrorStatus::eInvalidInput;
  // Database objects come from their own pool, which has no nothrow form.
  std::unique_ptr<T> ent;
  try {
    ent.reset(new T());
  } catch (const std::bad_alloc&) {
    return ErrorStatus::eOutOfMemory;
  }
  ErrorStatus es = setCommon(*ent, *db, layer, color);
  if (es != ErrorStatus::eOk) return es;
  Vector3d normal = withNormal ? normalFor(*db, record) : Vector3d::zAxis();
  es = build(*ent, normal);
  if (es != ErrorStatus::eOk) return es;
  return inBlock ? appendToRecord(record, std::move(ent), id)
                 : appendToModelSpace(*db, std::move(ent), id);
}

// World centre into the entity plane of the normal.
Point3d centerIn(const Point3d& center, const Vector3d& normal) {
  return host::geom::wcsToOcs(center, normal);
}

ErrorStatus buildPoint(host::db::PointEntity& e, const Vector3d& n, const Point3d& p) {
  e.setNormal(n);
  e.setPosition(p);
  return ErrorStatus::eOk;
}

ErrorStatus buildLine(host::db::Line& e, const Vector3d& n, const Point3d& s, const Point3d& t) {
  e.setNormal(n);
  e.setStartPoint(s);
  e.setEndPoint(t);
  return ErrorStatus::eOk;
}

ErrorStatus buildCircle(host::db::Circle& e, const Vector3d& n, const Point3d& c, double r) {
  e.setNormal(n);
  e.setCenter(centerIn(c, n));
  e.setRadius(r);
  return ErrorStatus::eOk;
}

ErrorStatus buildArc(host::db::Arc& e, const Vector3d& n, const Point3d& c, double r, double a0,
                     double a1) {
  e.setNormal(n);
  e.setCenter(centerIn(c, n));
  e.setRadius(r);
  e.setStartAngle(a0);
  e.setEndAngle(a1);
  return ErrorStatus::eOk;
}

// An arc through three points lies in the plane of the space's normal through the first point,
// the points seen along that normal: the plan's circle through three points, whatever heights
// the points have.
ErrorStatus buildArc3P(host::db::Arc& e, const Vector3d& spaceNormal, const Point3d& p1,
                       const Point3d& p2, const Point3d& p3) {
  Vector3d n = spaceNormal.length() > 0 ? spaceNormal.normal() : Vector3d::zAxis();
  Point3d c;
  double r = 0, a0 = 0, a1 = 0;
  using host::geom::wcsToOcs;
  if (!rxArc3PGeometry(wcsToOcs(p1, n), wcsToOcs(p2, n), wcsToOcs(p3, n), c, r, a0, a1))
    return ErrorStatus::eDegenerateGeometry;
  e.setNormal(n);
  e.setCenter(c);
  e.setRadius(r);
  e.setStartAngle(a0);
  e.setEndAngle(a1);
  return ErrorStatus::eOk;
}

ErrorStatus buildPolyline(host::db::LwPolyline& e, const RxPoint2dArray& vertices, bool closed,
                          double width, double thickness, double elevation) {
  for (const auto& v : vertices)
    e.addVertex(v, 0, -1, -1);
  e.setConstantWidth(width);
  e.setThickness(thickness);
  e.setElevation(elevation);
  e.setClosed(closed);
  return ErrorStatus::eOk;
}

ErrorStatus buildText(host::db::Text& e, Database& db, std::string_view style,
                      std::string_view text, const Point3d& position, double height,
                      double rotation, int justification) {
  using host::db::TextHorzMode;
  using host::db::TextVertMode;
  ObjectId styleId;
  if (rxGetTextStyleId(styleId, style) != ErrorStatus::eOk)
    styleId = db.findRecord(Database::kTextStyleTable, db.header().string("TEXTSTYLE"));
  if (!styleId.isNull()) e.setTextStyle(styleId);
  e.setTextString(std::string(text));
  e.setHeight(height);
  e.setRotation(rotation);
  // Justifications 2 to 4 sit on the base line; 5 to 13 are the top, middle and bottom rows of
  // left, center and right; any other is the plain left-base text.
  static constexpr TextHorzMode kBaseLine[3] = {TextHorzMode::kCenter, TextHorzMode::kMiddle,
                                                TextHorzMode::kRight};
  static constexpr TextHorzMode kColumns[3] = {TextHorzMode::kLeft, TextHorzMode::kCenter,
                                               TextHorzMode::kRight};
  static constexpr TextVertMode kRows[3] = {TextVertMode::kTop, TextVertMode::kMiddle,
                                            TextVertMode::kBottom};
  TextHorzMode horz = TextHorzMode::kLeft;
  TextVertMode vert = TextVertMode::kBase;
  const bool alignment = justification >= 2 && justification <= 13;
  if (justification >= 2 && justification <= 4) {
    horz = kBaseLine[justification - 2];
  } else if (alignment) {
    horz = kColumns[(justification - 5) % 3];
    vert = kRows[(justification - 5) / 3];
  }
  e.setHorizontalMode(horz);
  e.setVerticalMode(vert);
  // The first point of a justified text is its alignment point until the text is laid out.
  if (alignment) e.setAlignmentPoint(position);
  e.setPosition(position);
  return rxTransformUcsToWcs(&e);
}

}  // namespace

bool rxArc3PGeometry(const Point3d& first, const Point3d& second, const Point3d& third,
                     Point3d& center, double& radius, double& startAngle, double& endAngle) {
  Point3d c;
  double r = 0;
  if (!rxCircleThroughThreePoints(first, second, third, c, r)) return false;
  double a = rxAngle(first, second);
  double b = rxAngle(second, third);
  double d = kTwoPi - (a - b);
  if (d > kTwoPi) d -= kTwoPi;
  if (d >= std::numbers::pi) {
    startAngle = rxAngle(c, third);
    endAngle = rxAngle(c, first);
  } else {
    startAngle = rxAngle(c, first);
    endAngle = rxAngle(c, third);
  }
  center = c;
  radius = r;
  return true;
}

// The four forms of each maker share one builder: `Name##Id` and `Name##InBlockId` build, the
// forms without id drop it.
#define RX_FORMS(Name, T, WithNormal, Params, Args, Build)                                    \
  ErrorStatus rxMake##Name##Id(ObjectId& id, Params, std::string_view layer, short color) {   \
    return make<T>(nullptr, false, id, layer, color, WithNormal, Build);                      \
  }                                                                                           \
  ErrorStatus rxMake##Name##InBlockId(BlockTableRecord* record, ObjectId& id, Params,         \
                                      std::string_view layer, short color) {                  \
    return make<T>(record, true, id, layer, color, WithNormal, Build);                        \
  }                                                                                           \
  ErrorStatus rxMake##Name(Params, std::string_view layer, short color) {                     \
    ObjectId id;                                                                              \
    return rxMake##Name##Id(id, Args, layer, color);                                          \
  }                                                                                           \
  ErrorStatus rxMake##Name##InBlock(BlockTableRecord* record, Params, std::string_view layer, \
                                    short color) {                                            \
    ObjectId id;                                                                              \
    return rxMake##Name##InBlockId(record, id, Args, layer, color);                           \
  }

#define RX_PARAMS(...) __VA_ARGS__

RX_FORMS(Point, host::db::PointEntity, true, RX_PARAMS(const Point3d& p), RX_PARAMS(p),
         [&](host::db::PointEntity& e, const Vector3d& n) { return buildPoint(e, n, p); })
RX_FORMS(Line, host::db::Line, true, RX_PARAMS(const Point3d& s, const Point3d& t), RX_PARAMS(s, t),
         [&](host::db::Line& e, const Vector3d& n) { return buildLine(e, n, s, t); })
RX_FORMS(Circle, host::db::Circle, true, RX_PARAMS(const Point3d& c, double r), RX_PARAMS(c, r),
         [&](host::db::Circle& e, const Vector3d& n) { return buildCircle(e, n, c, r); })
RX_FORMS(Arc, host::db::Arc, true, RX_PARAMS(const Point3d& c, double r, double a0, double a1),
         RX_PARAMS(c, r, a0, a1),
         [&](host::db::Arc& e, const Vector3d& n) { return buildArc(e, n, c, r, a0, a1); })
RX_FORMS(Arc3P, host::db::Arc, true,
         RX_PARAMS(const Point3d& p1, const Point3d& p2, const Point3d& p3), RX_PARAMS(p1, p2, p3),
         [&](host::db::Arc& e, const Vector3d& n) { return buildArc3P(e, n, p1, p2, p3); })
RX_FORMS(Polyline, host::db::LwPolyline, false,
         RX_PARAMS(const RxPoint2dArray& v, bool closed, double w, double th, double el),
         RX_PARAMS(v, closed, w, th, el), [&](host::db::LwPolyline& e, const Vector3d&) {
           return buildPolyline(e, v, closed, w, th, el);
         })
RX_FORMS(Text, host::db::Text, false,
         RX_PARAMS(std::string_view style, std::string_view text, const Point3d& pos, double h,
                   double rot, int just),
         RX_PARAMS(style, text, pos, h, rot, just), [&](host::db::Text& e, const Vector3d&) {
           return buildText(e, *rxWorkingDatabase(), style, text, pos, h, rot, just);
         })
#undef RX_FORMS
#undef RX_PARAMS

void rxSetMissingLayerMaker(RxMissingLayerMaker maker) {
  missingLayerMaker() = maker;
}
