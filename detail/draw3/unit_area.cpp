// The area the unit plan measures: by an internal point inside a boundary, or by corner
// points, through the host's AREA; square metres and pyeong from the drawing's square
// millimetres.
#include <cstdio>
#include <vector>

#include "detail/draw3/unit_plan.h"
#include "host/db/entity_data.h"
#include "host/editor/prompts.h"
#include "host/editor/session.h"
#include "runtime/host_calls.h"
#include "runtime/pyeong.h"
#include "runtime/room_boundary.h"

namespace qv::detail {

namespace draw3 {

using host::geom::Point3d;

namespace {

// AREA of the boundary around an inside point, the boundary erased again. Without a boundary
// nothing is measured or erased: the last entity is the user's.
void eraseEntitiesAfter(host::db::ObjectId entity) {
  host::db::Database* db = host::editor::Session::current().workingDatabase();
  if (!db) return;
  std::vector<host::db::ObjectId> made;
  for (host::db::ObjectId id = host::db::entnext(*db, entity); !id.isNull();
       id = host::db::entnext(*db, id))
    made.push_back(id);
  for (host::db::ObjectId id : made)
    host::db::entdel(id);
}

bool boundaryArea() {
  Point3d inside;
  if (qv::getWorldPoint(nullptr, "\n내부점 입력: ", inside) != host::RTNORM) return false;
  const host::db::ObjectId before = qv::lastEntity();
  // The floor up to the wall faces, the openings closed along the walls' lines.
  qv::roomBoundaryCommand(qv::toUcs(inside));
  if (qv::lastEntity() == before) {
    qv::print("\n<*ERROR*> 내부점 둘레에서 경계를 찾을 수 없습니다.");
    return false;
  }
  // The outer boundary is made last, after the islands' boundaries: it is measured, and every
  // boundary made is erased again.
  const bool measured =
      qv::command({qv::word("area"), qv::word("o"), qv::word("l")}) == host::RTNORM;
  eraseEntitiesAfter(before);
  return measured;
}

bool pointsArea() {
  qv::setSysInt("BLIPMODE", 1);
  qv::setSysInt("OSMODE", 33);
  std::vector<Point3d> points(1);
  if (qv::getWorldPoint(nullptr, "\n시작점: ", points[0]) != host::RTNORM) return false;
  Point3d next;
  while (qv::getWorldPoint(nullptr, "\n다음점: ", next) == host::RTNORM)
    points.push_back(next);
  qv::setSysInt("OSMODE", 0);
  std::vector<host::editor::InputToken> answers{qv::word("area")};
  for (const Point3d& p : points)
    answers.push_back(qv::at(p));
  answers.push_back(qv::word(""));
  return qv::command(std::move(answers)) == host::RTNORM;
}

}  // namespace

bool measureArea(double& squareMetres, double& pyeong) {
  host::editor::initGet(0, "Point Boundary");
  std::string keyword;
  const int rc = host::editor::getKword("\n좌표 입력(P)/<경계선 추출(B)>: ", keyword);
  bool measured = false;
  if (rc == host::RTNONE || (rc == host::RTNORM && keyword == "Boundary"))
    measured = boundaryArea();
  else if (rc == host::RTNORM && keyword == "Point")
    measured = pointsArea();
  if (!measured) return false;
  host::editor::Session& s = host::editor::Session::current();
  squareMetres = s.sysvars().getReal(s.currentDocument(), "AREA") * 1e-6;
  pyeong = squareMetres * qv::kUnitPlanPyeongPerSquareMetre;
  return true;
}

void measureRoom() {
  UnitPlanState& s = unitPlanState();
  // Nothing is measured that no room would take.
  if (s.roomIndex < 0 || s.roomIndex >= static_cast<int>(s.rooms.size())) return;
  double squareMetres = 0, pyeong = 0;
  if (!measureArea(squareMetres, pyeong)) return;
  const std::vector<std::string> fields = RoomFields(s.rooms[s.roomIndex]);
  char areas[96];
  std::snprintf(areas, sizeof areas, "\t%.2f\t%.2f", squareMetres, pyeong);
  s.rooms[s.roomIndex] = (fields.empty() ? std::string() : fields[0]) + areas;
  writeRoomList();
}

}  // namespace draw3

}  // namespace qv::detail
