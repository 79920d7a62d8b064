// The hatch command's four boundary methods: an internal point, a strip of a width along two
// points, a polygon of points, picked objects.
#include <cmath>
#include <cstdio>

#include "detail/hatch/hatch.h"
#include "host/db/database.h"
#include "host/db/entity.h"
#include "host/db/entity_data.h"
#include "host/editor/command_calls.h"
#include "host/editor/prompts.h"
#include "host/editor/selection.h"
#include "host/editor/session.h"
#include "host/editor/wildcard.h"
#include "host/lisp/functions.h"
#include "host/lisp/resbuf.h"
#include "runtime/host_calls.h"

namespace qv::detail {

namespace hatch {

using host::db::ObjectId;
using host::geom::Point3d;

namespace {

constexpr const char* kNoBoundary = "\n<*ERROR*> 경계를 찾을 수 없습니다.";

// The boundary is what the call made: the outline last, islands before it.
bool takeMade(ObjectId before, Boundary& out) {
  out.made = entitiesAfter(before);
  if (out.made.empty()) {
    reportNoLastEntity();
    return false;
  }
  return true;
}

// Matches on the leading digits of the version text, so "14.01" or "15.0" selects the -BOUNDARY
// command and other versions go through C:bpoly.
bool hostBuildsBoundary() {
  const std::string version = qv::sysString("ACADVER");
  return host::editor::wildcardMatch(version, "14*") || host::editor::wildcardMatch(version, "15*");
}

bool internalPoint(Boundary& out) {
  Point3d p;
  const int rc = qv::getWorldPoint(nullptr, "\n내부점 입력: ", p);
  // Cleared before the result is checked, so a cancelled prompt leaves snapping off too, and
  // -BOUNDARY takes the point unsnapped.
  qv::setSysInt("OSMODE", 0);
  if (rc != host::RTNORM) return false;
  const ObjectId before = qv::lastEntity();
  if (hostBuildsBoundary()) {
    // A point that no boundary holds makes nothing; the host keeps its failure for us to tell.
    if (qv::command({qv::word("-boundary"), qv::at(p), qv::word("")}) != host::RTNORM) return false;
    if (entitiesAfter(before).empty()) {
      qv::print(kNoBoundary);
      return false;
    }
    return takeMade(before, out);
  }
  // C:bpoly gets its point in the current UCS, unlike the world point handed to -BOUNDARY, so a
  // transform that yields no finite x or y ends the method here.
  const Point3d ucs = qv::toUcs(p);
  if (!std::isfinite(ucs.x) || !std::isfinite(ucs.y)) {
    qv::print("\n<*ERROR*> BPOLY 명령을 구성할 수 없습니다.");
    return false;
  }
  host::lisp::ResBufList result;
  if (host::lisp::invoke("C:bpoly", {host::lisp::ResBuf::point(ucs)}, result) != host::RTNORM ||
      entitiesAfter(before).empty()) {
    qv::print(kNoBoundary);
    return false;
  }
  return takeMade(before, out);
}

// Builds a closed rectangle on the line p1 to p2, with the width laid off to the left of that
// direction. For p1 (0,0), p2 (10,0) and width 3 the angle is 0, so p3 is (10,3) and p4 is (0,3).
bool strip(Boundary& out) {
  const double width0 = qv::sysReal("TRACEWID");
  qv::setSysInt("OSMODE", 32);
  Point3d p1, p2;
  // Flag 1 refuses an empty answer and holds for one prompt, so it is set again for the second
  // point. The width prompt goes without it, because Enter there means the default.
  host::editor::initGet(1);
  int rc = qv::getWorldPoint(nullptr, "\n첫번째 점: ", p1);
  if (rc == host::RTNORM) {
    host::editor::initGet(1);
    rc = qv::getWorldPoint(&p1, "\n두번째 점: ", p2);
  }
  double width = width0;
  if (rc == host::RTNORM) {
    char prompt[96];
    // The default is shown without decimals but kept exactly: 12.6 reads as 13, and Enter still
    // draws 12.6.
    std::snprintf(prompt, sizeof prompt, "\n폭 <%.0f>: ", width0);
    const Point3d base = qv::toUcs(p2);
    rc = host::editor::getDist(&base, prompt, width);
    if (rc == host::RTNORM) qv::setSysReal("TRACEWID", width);
    // Enter counts as success with the old width; only an entered width is stored in TRACEWID and
    // becomes the next default.
    if (rc == host::RTNONE) {
      width = width0;
      rc = host::RTNORM;
    }
  }
  qv::setSysInt("OSMODE", 0);
  if (rc != host::RTNORM) return false;
  const double a = std::atan2(p2.y - p1.y, p2.x - p1.x);
  const Point3d p3 = qv::polar(p2, a + M_PI / 2, width);
  const Point3d p4 = qv::polar(p1, a + M_PI / 2, width);
  const ObjectId before = qv::lastEntity();
  // Both widths are set to zero explicitly, since PLINE would otherwise start with the width last
  // used.
  qv::command({qv::word("pline"), qv::at(p1), qv::word("w"), qv::word("0.0"), qv::word("0.0"),
               qv::at(p2), qv::at(p3), qv::at(p4), qv::word("c")});
  return takeMade(before, out);
}

// Keeps one PLINE running while the points are asked for, feeding each point as it comes so the
// user sees the outline grow. Enter ends the loop normally; any other result except a point counts
// as a cancel.
bool polygon(Boundary& out) {
  qv::setSysInt("OSMODE", 32);
  qv::setSysInt("ORTHOMODE", 0);
  Point3d start;
  int rc = qv::getWorldPoint(nullptr, "\n시작점: ", start);
  if (rc != host::RTNORM) {
    qv::setSysInt("OSMODE", 0);
    return false;
  }
  const ObjectId before = qv::lastEntity();
  qv::command({qv::word("pline"), qv::at(start), qv::word("w"), qv::word("0"), qv::word("0")});
  Point3d last = start;
  int added = 0;
  for (;;) {
    Point3d next;
    rc = qv::getWorldPoint(&last, "\n다음점: ", next);
    if (rc != host::RTNORM) break;
    qv::command({qv::at(next)});
    last = next;
    ++added;
  }
  qv::setSysInt("OSMODE", 0);
  // Closing needs three corners, the start and two added points; with fewer, an empty answer ends
  // PLINE instead. This runs after a cancel too, so that the polyline is finished before it is
  // erased.
  qv::command({qv::word(added >= 2 ? "c" : "")});
  // A command still waiting for input would swallow the ERASE or HATCH that follows as its own
  // answers.
  host::editor::CommandCalls& calls = host::editor::Session::current().commandCalls();
  if (calls.pending()) calls.cancelPending();
  if (rc != host::RTNONE) {  // cancelled: the polyline goes
    for (ObjectId id : entitiesAfter(before))
      eraseEntity(id);
    return false;
  }
  return takeMade(before, out);
}

bool pickedObjects(Boundary& out) {
  qv::print("\n해치 선택: ");
  std::string set;
  const int rc = host::editor::ssGet("", nullptr, nullptr, nullptr, set);
  if (rc == host::RTERROR) qv::print("\n<*ERROR*> 해치 엔티티를 선택하세요.");
  if (rc != host::RTNORM) return false;
  // Naming the set makes owned() false, while `made` stays empty, so the user's objects are not
  // taken for a boundary the command drew.
  out.selection = set;
  return true;
}

}  // namespace

std::vector<host::editor::InputToken> Boundary::tokens() const {
  if (!owned()) return {host::editor::InputToken::selection(selection)};
  std::vector<host::editor::InputToken> out;
  for (ObjectId id : made)
    out.push_back(host::editor::InputToken::of(id));
  return out;
}

bool getBoundary(const HatchSettings& s, Boundary& out) {
  switch (s.method) {
    case Method::kInternalPoint:
      return internalPoint(out);
    case Method::kWidthTwoPoints:
      return strip(out);
    case Method::kPolygon:
      return polygon(out);
    case Method::kPickedObjects:
      return pickedObjects(out);
  }
  return false;
}

// Walks the drawing in entity order, which is what lets the callers count on the outline coming
// last. An old-style polyline with four vertices is six entities (header, four VERTEX, one SEQEND)
// but yields one id.
std::vector<ObjectId> entitiesAfter(ObjectId before) {
  std::vector<ObjectId> out;
  host::db::Database* db = host::editor::Session::current().workingDatabase();
  if (!db) return out;
  for (ObjectId id = host::db::entnext(*db, before); !id.isNull();
       id = host::db::entnext(*db, id)) {
    const auto* e = dynamic_cast<const host::db::Entity*>(db->peek(id));
    if (!e || id.isErased()) continue;
    const std::string kind = e->dxfName();
    if (kind == "VERTEX" || kind == "SEQEND" || kind == "ATTRIB") continue;
    out.push_back(id);
  }
  return out;
}

// Goes through the ERASE command, so no other command may be waiting for input. The erased check
// lets a caller pass an id that is already gone.
void eraseEntity(ObjectId id) {
  if (!id.isNull() && !id.isErased())
    qv::command({qv::word("erase"), host::editor::InputToken::of(id), qv::word("")});
}

void reportNoLastEntity() {
  qv::print("\n<*ERROR*> 마지막으로 그려진 엔티티가 없습니다.");
}

}  // namespace hatch

}  // namespace qv::detail
