// Database wrappers of the utility library: error reporting, typed opens, conversion, cloning,
// reactors and the old-style polyline and mesh readers.
#include "rxDatabase.h"
#include "rxHostCalls.h"

#include <algorithm>
#include <cstdio>
#include <unordered_set>

#include "host/db/deep_clone.h"
#include "host/db/line.h"
#include "host/db/lwpolyline.h"
#include "host/db/polyline.h"
#include "host/db/symbol_table.h"
#include "host/db/vertex.h"
#include "host/editor/session.h"
#include "host/geom/ucs.h"
#include "host/ui/host_dialogs.h"

using host::ErrorStatus;
using host::db::Database;
using host::db::DbObject;
using host::db::ObjectId;
using host::db::OpenMode;

namespace {}  // namespace

// Opens, converts, clones and reads database objects, and turns host status codes into
// command-line text or boxes. Typed opens and id lookups lead to rxOpenDbObject, which finds the
// database through the id itself; an object opened for a caller stays open until that caller
// closes it, normally through rxCloseObject. The polyline readers share one vertex loop that opens
// a vertex, hands it to a callback and closes it again. They append to the caller's arrays and do
// not clear them, so earlier content stays in front.
void rxPrintError(ErrorStatus es) {
  if (es == ErrorStatus::eOk) return;
  rxPrint("\nARX_ERROR: " + rxErrorText(es));
}

// The box counterpart of rxPrintError; eOk shows nothing, so a status can be passed on without a
// test.
void rxShowError(ErrorStatus es) {
  if (es == ErrorStatus::eOk) return;
  host::ui::messageBox("ARX ERROR: " + rxErrorText(es), {}, host::ui::MB_ICONWARNING);
}

std::string rxErrorText(ErrorStatus es) {
  return host::statusText(es);
}

Database* rxWorkingDatabase() {
  // Asks whether a session exists before touching the current one, so code running without an
  // editor session gets null.
  if (!host::editor::Session::exists()) return nullptr;
  return host::editor::Session::current().workingDatabase();
}

// Can still return null when there is no session, so callers have to test the result.
Database* rxDatabaseOr(Database* db) {
  return db ? db : rxWorkingDatabase();
}

std::string rxFatalMessage(ErrorStatus es) {
  // The Korean text says that work cannot continue and gives the error; the status follows as its
  // number, not as the host's text.
  return "더 이상 작업을 진행할 수 없습니다. 에러: " + std::to_string(static_cast<int>(es));
}

// A failed close is printed here, which lets callers drop the result. Null is refused with
// eInvalidInput and nothing is printed.
ErrorStatus rxCloseObject(DbObject* object) {
  if (!object) return ErrorStatus::eInvalidInput;
  ErrorStatus es = object->close();
  if (es != ErrorStatus::eOk) rxPrint("\n" + rxFatalMessage(es));
  return es;
}

// ---- Opening and conversion ----

host::db::Entity* rxOpenEntity(ObjectId id, OpenMode mode) {
  host::db::Entity* ent = nullptr;
  // Erased entities are refused, since openErased is false. The failure is printed here, so the
  // caller has just a null to test.
  ErrorStatus es = rxOpenDbObjectOf(ent, id, mode, false);
  if (es != ErrorStatus::eOk) {
    rxPrintError(es);
    return nullptr;
  }
  return ent;
}

host::db::Entity* rxOpenEntityByName(const RxEntityName& name, OpenMode mode) {
  ObjectId id;
  // No message is needed here: rxGetObjectId has already printed its own, and rxOpenEntity prints
  // when the open fails.
  if (rxGetObjectId(name, id) != ErrorStatus::eOk) return nullptr;
  return rxOpenEntity(id, mode);
}

DbObject* rxOpenObject(ObjectId id, OpenMode mode) {
  DbObject* obj = nullptr;
  ErrorStatus es = rxOpenDbObject(obj, id, mode, false);
  if (es != ErrorStatus::eOk) {
    rxPrintError(es);
    return nullptr;
  }
  return obj;
}

ErrorStatus rxOpenDbObject(DbObject*& out, ObjectId id, OpenMode mode, bool openErased) {
  // Cleared before the checks, so a refused id never leaves an old pointer with the caller.
  out = nullptr;
  if (id.isNull()) return ErrorStatus::eNullObjectId;
  // The database comes from the id, not from the session, so objects outside the working database
  // can be opened too.
  Database* db = id.database();
  if (!db) return ErrorStatus::eInvalidObjectId;
  return db->openObject(out, id, mode, openErased);
}

namespace {

// Opens a vertex and keeps it only when it is of the kind.
ErrorStatus openVertexOfKind(host::db::Vertex*& out, ObjectId id, OpenMode mode, bool erased,
                             host::db::Vertex::Kind kind) {
  ErrorStatus es = rxOpenDbObjectOf(out, id, mode, erased);
  if (es != ErrorStatus::eOk) return es;
  // One Vertex class serves several kinds, so a successful typed open does not prove the kind; it
  // is checked on the open object.
  if (out->kind() != kind) {
    // Close before clearing the pointer; the other way round the vertex would stay open with
    // nothing left to close it by.
    rxCloseObject(out);
    out = nullptr;
    return ErrorStatus::eNotThatKindOfClass;
  }
  return ErrorStatus::eOk;
}

}  // namespace

ErrorStatus rxOpen2dVertex(host::db::Vertex*& out, ObjectId id, OpenMode mode, bool erased) {
  return openVertexOfKind(out, id, mode, erased, host::db::Vertex::Kind::k2d);
}

ErrorStatus rxOpen3dPolylineVertex(host::db::Vertex*& out, ObjectId id, OpenMode mode,
                                   bool erased) {
  return openVertexOfKind(out, id, mode, erased, host::db::Vertex::Kind::k3dPolyline);
}

ErrorStatus rxOpenPolygonMeshVertex(host::db::Vertex*& out, ObjectId id, OpenMode mode,
                                    bool erased) {
  return openVertexOfKind(out, id, mode, erased, host::db::Vertex::Kind::kMesh);
}

ErrorStatus rxOpenSymbolTableRecord(host::db::SymbolTableRecord*& out, ObjectId id, OpenMode mode,
                                    bool erased) {
  return rxOpenDbObjectOf(out, id, mode, erased);
}

ErrorStatus rxOpenMlineStyle(DbObject*& out, ObjectId id, OpenMode mode, bool erased) {
  ErrorStatus es = rxOpenDbObject(out, id, mode, erased);
  if (es != ErrorStatus::eOk) return es;
  // The result is a plain DbObject, so the DXF name takes the place of a class check. A mismatch
  // is closed again, as in openVertexOfKind.
  if (std::string_view(out->dxfName()) != "MLINESTYLE") {
    rxCloseObject(out);
    out = nullptr;
    return ErrorStatus::eNotThatKindOfClass;
  }
  return ErrorStatus::eOk;
}

ErrorStatus rxOpenLine(host::db::Line*& out, ObjectId id, OpenMode mode, bool erased) {
  return rxOpenDbObjectOf(out, id, mode, erased);
}

ErrorStatus rxGetAdsName(ObjectId id, RxEntityName& name) {
  ErrorStatus es = ErrorStatus::eOk;
  // The null test comes first so that a null id gets its own status and not the general invalid
  // one. On either failure the output keeps its old value.
  if (id.isNull())
    es = ErrorStatus::eNullObjectId;
  else if (!id.isValid())
    es = ErrorStatus::eInvalidObjectId;
  if (es != ErrorStatus::eOk) {
    rxPrintError(es);
    return es;
  }
  name = id;
  return es;
}

// An entity name is its id on this host, so both ways check and copy alike.
ErrorStatus rxGetObjectId(const RxEntityName& name, ObjectId& id) {
  return rxGetAdsName(name, id);
}

ErrorStatus rxHandleToId(std::string_view handle, ObjectId& id, bool report) {
  Database* db = rxWorkingDatabase();
  auto h = host::db::Handle::fromHex(handle);
  // No working database, text that is not a handle, a zero handle and an unknown handle all end as
  // a null id and share one status. "2F" is read as hexadecimal, so it looks up handle 47. On
  // failure the caller's id is untouched.
  ObjectId found = (db && h && !h->isNull()) ? db->idFromHandle(*h) : ObjectId();
  if (found.isNull()) {
    if (report) {
      rxPrintError(ErrorStatus::eInvalidInput);
      rxPrint("\nERROR: Could not translate handle to object Id.");
    }
    return ErrorStatus::eInvalidInput;
  }
  id = found;
  return ErrorStatus::eOk;
}

std::string rxHandleText(const DbObject& object) {
  return object.handle().toHex();
}

std::string rxIdHandleText(ObjectId id) {
  DbObject* obj = nullptr;
  // Opened with openErased true, so an erased object can still give its handle. A failed open
  // yields empty text and no message.
  if (rxOpenDbObject(obj, id, OpenMode::kForRead, true) != ErrorStatus::eOk) return {};
  std::string text = rxHandleText(*obj);
  rxCloseObject(obj);
  return text;
}

// ---- Cloning and reactors ----

namespace {

// Reports one clone: opened for write (as the transform needs), its class printed.
ErrorStatus reportClone(ObjectId copy, const host::geom::Matrix3d* m, bool report) {
  // With nothing to transform or print, the clone is not opened at all.
  if (!m && !report) return ErrorStatus::eOk;
  DbObject* obj = nullptr;
  ErrorStatus es = rxOpenDbObject(obj, copy, OpenMode::kForWrite);
  if (es != ErrorStatus::eOk) return ErrorStatus::eInvalidInput;
  if (m) {
    // The cast gives null for a clone that is not an entity; it has no geometry to move and is
    // just reported.
    if (auto* ent = host::db::objectCast<host::db::Entity>(obj)) ent->transformBy(*m);
  }
  if (report)
    rxPrint(std::string(m ? "\nCloned And Transformed: " : "\nCloned: ") + obj->className());
  return rxCloseObject(obj);
}

ErrorStatus cloneInto(const RxIdArray& ids, ObjectId owner, const host::geom::Matrix3d* m,
                      bool report) {
  // A working database is required even though the clones go to the given owner.
  if (!rxWorkingDatabase()) return ErrorStatus::eInvalidInput;
  host::db::IdMap map;
  ErrorStatus es = host::db::deepCloneObjects(ids, owner, map);
  if (es != ErrorStatus::eOk) {
    rxPrintError(es);
    return es;
  }
  // Primary clones (those asked for) first, in the order given; then what came along.
  std::unordered_set<ObjectId> primary(ids.begin(), ids.end());
  for (ObjectId id : ids) {
    // The map leads from source id to copy. A requested id without a copy ends the work with
    // eInvalidInput; copies handled before it stay as they are.
    ObjectId copy = map.lookup(id);
    if (copy.isNull()) return ErrorStatus::eInvalidInput;
    if (ErrorStatus r = reportClone(copy, m, report); r != ErrorStatus::eOk) return r;
  }
  if (report) {
    std::vector<std::pair<ObjectId, ObjectId>> others;
    // Clones that came along are looked up just for the report, and get a null matrix below so
    // that they are printed and not transformed.
    for (const auto& [from, to] : map.map)
      if (!primary.count(from)) others.emplace_back(from, to);
    // Sorting by source id makes the printed order independent of the map's own order.
    std::sort(others.begin(), others.end());
    for (const auto& entry : others)
      if (ErrorStatus r = reportClone(entry.second, nullptr, true); r != ErrorStatus::eOk) return r;
  }
  return ErrorStatus::eOk;
}

}  // namespace

ErrorStatus rxCloneIds(const RxIdArray& ids, ObjectId owner, bool report) {
  return cloneInto(ids, owner, nullptr, report);
}

ErrorStatus rxClone(ObjectId id, ObjectId owner, bool report) {
  return rxCloneIds(RxIdArray{id}, owner, report);
}

ErrorStatus rxCloneTransformedIds(const RxIdArray& ids, ObjectId owner,
                                  const host::geom::Matrix3d& m, bool report) {
  return cloneInto(ids, owner, &m, report);
}

ErrorStatus rxCloneTransformed(ObjectId id, ObjectId owner, const host::geom::Matrix3d& m,
                               bool report) {
  return rxCloneTransformedIds(RxIdArray{id}, owner, m, report);
}

ErrorStatus rxAddReactor(ObjectId id, ObjectId reactor) {
  DbObject* obj = nullptr;
  if (rxOpenDbObject(obj, id, OpenMode::kForWrite) != ErrorStatus::eOk)
    return ErrorStatus::eInvalidInput;
  auto& reactors = obj->persistentReactors();
  // A reactor already on the list is not added again, so repeated calls leave one entry.
  if (std::find(reactors.begin(), reactors.end(), reactor) == reactors.end())
    reactors.push_back(reactor);
  return rxCloseObject(obj);
}

// Works on an object the caller already has open, and neither opens nor closes anything.
bool rxHasReactor(const DbObject& object, ObjectId reactor) {
  const auto& reactors = object.persistentReactors();
  return std::find(reactors.begin(), reactors.end(), reactor) != reactors.end();
}

// ---- Polyline and mesh readers ----

namespace {

using host::db::Polyline;
using host::db::Vertex;

// Calls `f` with each vertex of the polyline open for read; stops and returns the status of
// a vertex that cannot be opened.
template <class F>
ErrorStatus forEachVertex(const Polyline& pline, F f) {
  // The vertex is closed right after the callback, so f must copy what it needs and not keep the
  // pointer. f cannot end the loop early; an unreadable vertex does, after the earlier ones were
  // handed over.
  for (ObjectId vid : pline.vertices()) {
    Vertex* v = nullptr;
    ErrorStatus es = rxOpenDbObjectOf(v, vid, OpenMode::kForRead);
    if (es != ErrorStatus::eOk) return es;
    f(*v);
    rxCloseObject(v);
  }
  return ErrorStatus::eOk;
}

// Spline frame vertices shape the curve but do not lie on it, so readers that want the drawn path
// leave them out.
bool isControlVertex(const Vertex& v) {
  return (v.flags() & Vertex::kSplineFrame) != 0;
}

// The 2-D vertex type of the vertex flags: 0 simple, 1 spline control, 2 spline fit, 3 curve fit.
int vertexType(const Vertex& v) {
  // The first match wins: a vertex flagged both as spline frame and as curve fit gives 1.
  if (v.flags() & Vertex::kSplineFrame) return 1;
  if (v.flags() & Vertex::kSplineFitted) return 2;
  if (v.flags() & Vertex::kCurveFitExtra) return 3;
  return 0;
}

host::geom::Point3d worldOf(const Polyline& pline, const Vertex& v) {
  host::geom::Point3d p = v.location();
  // Z comes from the polyline's elevation, not from the vertex. A vertex stored at (1, 2, 9) with
  // elevation 5 and normal +Z gives (1, 2, 5).
  return host::geom::ocsToWcs(host::geom::Point3d(p.x, p.y, pline.elevation()), pline.normal());
}

}  // namespace

bool rxHas2dPolylineWidth(const Polyline& pline) {
  bool width = false;
  forEachVertex(pline, [&](const Vertex& v) {
    // Widths on spline frame vertices do not count, since those vertices are not part of the drawn
    // path.
    if (!isControlVertex(v) && (v.startWidth() != 0 || v.endWidth() != 0)) width = true;
  });
  return width;
}

bool rxHasPolylineWidth(const host::db::LwPolyline& pline) {
  return rxHasPolylineWidthIn(pline, 0, static_cast<int>(pline.numVerts()));
}

bool rxHasPolylineWidthIn(const host::db::LwPolyline& pline, int first, int end) {
  int count = static_cast<int>(pline.numVerts());
  // The range is half-open and clamped to the vertices: first -3 and end 99 on four vertices
  // checks 0 to 3. An empty range gives false.
  for (int i = std::max(first, 0); i < std::min(end, count); ++i) {
    const auto& v = pline.vertex(static_cast<std::size_t>(i));
    if (v.startWidth > 0 || v.endWidth > 0) return true;
  }
  return false;
}

int rxPolylineSegmentCount(const host::db::LwPolyline& pline) {
  int count = static_cast<int>(pline.numVerts());
  // Four vertices make 4 segments when closed and 3 when open. The max keeps an empty open
  // polyline at 0 instead of -1.
  return pline.isClosed() ? count : std::max(count - 1, 0);
}

void rxGet2dPolylineVertices(const Polyline& pline, RxPoint3dArray& points, RxDoubleArray& bulges,
                             bool world) {
  // Marks where this polyline starts in the array, so that closing it repeats its own first point
  // and not one appended earlier.
  std::size_t first = points.size();
  forEachVertex(pline, [&](const Vertex& v) {
    if (isControlVertex(v)) return;
    host::geom::Point3d loc = v.location();
    points.push_back(world ? worldOf(pline, v)
                           : host::geom::Point3d(loc.x, loc.y, pline.elevation()));
    bulges.push_back(v.bulge());
  });
  // The size test guards a closed polyline that gave no points, where points[first] would lie past
  // the end.
  if (pline.isClosed() && points.size() > first) {
    points.push_back(points[first]);
    // The closing segment's bulge was already stored with the last vertex; the repeated point
    // starts no segment and gets 0. Three closed vertices give 4 points and 4 bulges.
    bulges.push_back(0.0);
  }
}

void rxGet2dPolylineVertexData(const Polyline& pline, RxPoint3dArray& points,
                               RxIntArray& vertexTypes, RxDoubleArray& bulges,
                               RxDoubleArray& startWidths, RxDoubleArray& endWidths,
                               int& hasWidth) {
  // The arrays are appended to and need not be of one length: each keeps its own first index.
  std::size_t first = points.size(), firstType = vertexTypes.size(),
              firstStart = startWidths.size(), firstEnd = endWidths.size();
  forEachVertex(pline, [&](const Vertex& v) {
    if (isControlVertex(v)) return;
    points.push_back(worldOf(pline, v));
    // Type 1 does not occur here, as control vertices were skipped above; the values are 0, 2 or
    // 3.
    vertexTypes.push_back(vertexType(v));
    bulges.push_back(v.bulge());
    startWidths.push_back(v.startWidth());
    endWidths.push_back(v.endWidth());
    // Set to 1 but never reset, so the caller must clear it first; kept across calls, it tells
    // whether any of several polylines has width.
    if (v.startWidth() != 0 || v.endWidth() != 0) hasWidth = 1;
  });
  // The repeated vertex takes its type and widths from this polyline's first vertex, through the
  // index kept for each array, and a bulge of 0.
  if (pline.isClosed() && points.size() > first) {
    points.push_back(points[first]);
    bulges.push_back(0.0);
    vertexTypes.push_back(vertexTypes[firstType]);
    startWidths.push_back(startWidths[firstStart]);
    endWidths.push_back(endWidths[firstEnd]);
  }
}

void rxGet3dPolylineVertices(const Polyline& pline, RxPoint3dArray& points) {
  std::size_t first = points.size();
  forEachVertex(pline, [&](const Vertex& v) {
    // Locations are taken as stored: a 3-D polyline's vertices are in world coordinates, so
    // neither elevation nor normal applies.
    if (!isControlVertex(v)) points.push_back(v.location());
  });
  if (pline.isClosed() && points.size() > first) points.push_back(points[first]);
}

ErrorStatus rxGet2dPolylinePointsAndBulges(const Polyline& pline, RxPoint3dArray& points,
                                           RxDoubleArray& bulges) {
  // Unlike rxGet2dPolylineVertices, this keeps spline control vertices, uses the stored locations
  // without the elevation, and does not repeat the first point of a closed polyline.
  ErrorStatus es = forEachVertex(pline, [&](const Vertex& v) {
    points.push_back(v.location());
    bulges.push_back(v.bulge());
  });
  // The points read so far stay; the caller decides what a broken polyline means.
  if (es != ErrorStatus::eOk) rxPrintError(es);
  return es;
}

ErrorStatus rxGet3dPolylinePoints(const Polyline& pline, RxPoint3dArray& points) {
  // Takes in control vertices as well and adds no closing point, which sets it apart from
  // rxGet3dPolylineVertices.
  ErrorStatus es = forEachVertex(pline, [&](const Vertex& v) { points.push_back(v.location()); });
  if (es != ErrorStatus::eOk) rxPrintError(es);
  return es;
}

void rxGetPolyFaceMeshIds(const Polyline& mesh, RxIdArray& faces, RxPoint3dArray& points) {
  for (ObjectId vid : mesh.vertices()) {
    Vertex* v = nullptr;
    ErrorStatus es = rxOpenDbObjectOf(v, vid, OpenMode::kForRead);
    if (es != ErrorStatus::eOk) {
      rxPrintError(es);
      // An unreadable vertex is reported and passed over, so the rest of the mesh is still read.
      continue;
    }
    // Face records are returned as ids for the caller to open, corner vertices as locations; other
    // kinds are ignored.
    if (v->kind() == Vertex::Kind::kFaceRecord)
      faces.push_back(vid);
    else if (v->kind() == Vertex::Kind::kPolyFace)
      points.push_back(v->location());
    rxCloseObject(v);
  }
}

bool rxGetPolygonMeshVertices(const Polyline& mesh, RxPoint3dArray& points, int& m, int& n) {
  // A smoothed mesh is sized by its smoothing densities instead of its M and N counts, and these
  // sizes decide where a row ends below.
  bool smoothed = mesh.smoothType() != 0;
  m = smoothed ? mesh.smoothDensityM() : mesh.meshM();
  n = smoothed ? mesh.smoothDensityN() : mesh.meshN();
  bool closedM = (mesh.flags() & Polyline::kClosed) != 0;
  bool closedN = (mesh.flags() & Polyline::kMeshClosedInN) != 0;
  std::size_t first = points.size();
  std::size_t rowStart = first;
  int inRow = 0;
  for (ObjectId vid : mesh.vertices()) {
    Vertex* v = nullptr;
    ErrorStatus es = rxOpenDbObjectOf(v, vid, OpenMode::kForRead);
    if (es != ErrorStatus::eOk) {
      rxPrintError(es);
      // Points read so far stay in the array, and m and n already hold the sizes without the
      // closing row or column.
      return false;
    }
    points.push_back(v->location());
    rxCloseObject(v);
    // Vertices arrive row by row, n to a row. When the mesh is closed in N, a full row gets its
    // own first point again at the end.
    if (++inRow == n && n > 0) {
      if (closedN) {
        host::geom::Point3d p = points[rowStart];
        points.push_back(p);
      }
      inRow = 0;
      rowStart = points.size();
    }
  }
  // Must come before the M closing, which copies a whole first row including its repeated point. A
  // 3 by 4 mesh closed both ways becomes 4 by 5: three rows of 5 points, then 5 more, 20 in all.
  if (closedN) ++n;
  if (closedM) {
    ++m;
    // The size test keeps a mesh without vertices from reading past the end of the array.
    for (int i = 0; i < n && first + static_cast<std::size_t>(i) < points.size(); ++i)
      points.push_back(points[first + static_cast<std::size_t>(i)]);
  }
  return true;
}
