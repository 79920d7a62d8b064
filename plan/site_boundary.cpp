/*
 * Turns a selection of drawing objects into the site's vertex list. GetBoundaryBySelection stores
 * the picked ids in siteBoundaryPicks and passes them to readSiteSelection, which chooses a reader
 * by the type of the first object. Lines go through CheckPolygonClosed, while polylines go to
 * ReadPolylineVertices. Because ids are kept and not points, a call without a prompt reads the
 * objects' present geometry, but it needs an earlier prompted selection to find anything.
 */
#include "plan/site_boundary.h"

#include <cctype>

#include "host/db/database.h"
#include "host/db/entity_data.h"
#include "host/db/line.h"
#include "host/editor/selection.h"
#include "host/editor/session.h"
#include "runtime/host_calls.h"
#include "rxSelectionSet.h"

namespace qv::plan {

using host::geom::Point3d;

namespace {

constexpr const char* kNotClosed = "\n<*ERROR*> 선택된 객체가 닫혀 있지 않습니다.";

host::db::Database* siteDb() {
  return host::editor::Session::current().workingDatabase();
}

// The selection reader's type code of an entity: 8 LINE, 10 POLYLINE, 18 LWPOLYLINE, ...;
// 0 for a type it does not know.
int siteEntityTypeCode(host::db::ObjectId id) {
  // The order is the code: a name's position plus one is returned, so LINE at index 7 gives 8.
  // Inserting or moving a name would break the cases in readSiteSelection.
  static const char* const kTypes[] = {"3DFACE",    "ATTDEF",   "ATTRIB",    "ARC",   "CIRCLE",
                                       "DIMENSION", "INSERT",   "LINE",      "POINT", "POLYLINE",
                                       "SEQEND",    "SHAPE",    "SOLID",     "TEXT",  "TRACE",
                                       "VERTEX",    "VIEWPORT", "LWPOLYLINE"};
  host::db::TypedValues data;
  if (host::db::entget(id, data) != host::ErrorStatus::eOk) return 0;
  const host::db::TypedValue* kind = host::db::findGroup(data, 0);
  if (!kind || !kind->isString()) return 0;
  std::string name = kind->str();
  for (char& c : name)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (int i = 0; i < 18; ++i)
    if (name == kTypes[i]) return i + 1;
  return 0;
}

// Every selected LINE as a line; other objects are skipped.
bool readSiteLines(const std::vector<host::db::ObjectId>& ids, SiteVertexList& out) {
  std::vector<Point3d> starts, ends;
  for (host::db::ObjectId id : ids) {
    const auto* line = dynamic_cast<const host::db::Line*>(siteDb()->peek(id));
    // A remembered selection can hold objects erased since it was made, so these are skipped too.
    if (!line || id.isErased()) continue;
    starts.push_back(line->startPoint());
    ends.push_back(line->endPoint());
  }
  return CheckPolygonClosed(starts, ends, out);
}

bool readSiteSelection(const std::vector<host::db::ObjectId>& ids, SiteVertexList& out) {
  if (ids.empty()) return false;
  switch (siteEntityTypeCode(ids.front())) {
    case 8:
      return readSiteLines(ids, out);
    case 10: {
      host::db::TypedValues data;
      host::db::entget(ids.front(), data);
      const host::db::TypedValue* flags = host::db::findGroup(data, 70);
      // Bit 1 of group 70 marks a polyline as closed.
      if (!flags || (flags->integer() & 1) == 0) {
        qv::print(kNotClosed);
        return false;
      }
      return ReadPolylineVertices(ids.front(), out);
    }
    case 18:
      return ReadPolylineVertices(ids.front(), out);
    default:
      return false;
  }
}

}  // namespace

ModuleState<SiteBoundaryPicks> siteBoundaryPicks;

// Starts with both ends of the first line, then looks for a line starting at the last vertex and
// adds its end unless already known. A closed ring has as many vertices as lines: four sides of a
// square give four, since the last end is the first start, while an open chain of three lines also
// gives four and fails. On failure the list is left empty.
bool CheckPolygonClosed(const std::vector<Point3d>& starts, const std::vector<Point3d>& ends,
                        SiteVertexList& out) {
  out.clear();
  const std::size_t lines = starts.size();
  if (lines == 0) {
    qv::print(kNotClosed);
    return false;
  }
  out.push_back({starts[0]});
  out.push_back({ends[0]});
  auto known = [&](const Point3d& p) {
    for (const SiteVertex& v : out)
      if (PointsEqual2d(v.p, p)) return true;
    return false;
  };
  // One round per line is enough to walk the whole ring; once the chain stops growing, the
  // remaining rounds change nothing.
  for (std::size_t round = 0; round < lines; ++round) {
    const Point3d current = out.back().p;
    for (std::size_t i = 0; i < lines; ++i) {
      if (!PointsEqual2d(starts[i], current)) continue;
      if (!known(ends[i])) out.push_back({ends[i]});
      break;
    }
  }
  if (out.size() != lines) {
    qv::print(kNotClosed);
    out.clear();
    return false;
  }
  for (SiteVertex& v : out)
    v.live = true;
  return true;
}

bool GetBoundaryBySelection(SiteVertexList& out, bool prompt) {
  if (prompt) {
    RxSelectionSet set;
    // Leaving here keeps the previous selection, which is replaced only after a successful pick.
    if (set.UserSelect() != 0) return false;
    siteBoundaryPicks.get().selection = host::editor::selectionMembers(set.Name());
  }
  return readSiteSelection(siteBoundaryPicks.get().selection, out);
}

}  // namespace qv::plan
