// Junction tools: a cross junction cleared of the wall lines inside it ("int"), a tee junction
// likewise ("tee"), and a line opened between two crossings ("opl"), each by TRIM at points
// found on the lines.
#include <cstdint>
#include <string>
#include <vector>

#include "host/editor/prompts.h"
#include "host/editor/selection.h"
#include "modify/modify_tools.h"
#include "modify/tool_entities.h"
#include "runtime/command_environment.h"
#include "runtime/host_calls.h"
#include "runtime/ucs_window.h"
#include "rxGeometry.h"

namespace qv::modify {

using host::geom::Point3d;

namespace {

constexpr const char* kBadInputMessage = "\n<*ERROR*> 데이타 입력이 잘못 되었습니다.";

bool toolEnds(int rc) {
  return rc == host::RTNONE || rc == host::RTCAN || rc == host::RTERROR;
}

// Something lies under a pick at the point.
bool pickFindsEntity(const Point3d& p) {
  std::string set;
  if (host::editor::ssGet("", std::vector<Point3d>{p}, nullptr, set) != host::RTNORM) return false;
  host::editor::ssFree(set);
  return true;
}

std::int64_t crossingCountAt(const Point3d& p) {
  std::string set;
  std::int64_t n = 0;
  if (qv::selectAtPoint(p, nullptr, set) != host::RTNORM) return 0;
  host::editor::ssLength(set, n);
  host::editor::ssFree(set);
  return n;
}

// The point `distance` from the base along the angle, when a pick there finds an entity; where
// more or fewer than one entity cross it, the point at half the distance instead.
bool probe(const Point3d& base, double angle, double distance, Point3d& out) {
  out = qv::polar(base, angle, distance);
  if (!pickFindsEntity(out)) return false;
  if (crossingCountAt(out) != 1) out = qv::polar(base, angle, distance / 2);
  return true;
}

// A crossing asked for and checked: RTNORM, the tool's end (RTNONE, RTCAN, RTERROR), or
// RTREJ when the point is no crossing (the caller starts again).
int askCrossing(const char* prompt, Point3d& p) {
  const int rc = qv::getWorldPoint(nullptr, prompt, p);
  if (toolEnds(rc)) return rc;
  if (rc != host::RTNORM || !CheckIntersectionPick(p)) return host::RTREJ;
  return host::RTNORM;
}

// Three corners of a junction; false when the tool ends, `again` when a pick was no crossing.
bool askJunction(const char* third, Point3d& p1, Point3d& p2, Point3d& p3, bool& again) {
  again = true;
  const char* prompts[] = {"\n첫번째 교차점: ", "\n두번째 교차점: ", third};
  Point3d* points[] = {&p1, &p2, &p3};
  for (int i = 0; i < 3; ++i) {
    const int rc = askCrossing(prompts[i], *points[i]);
    if (rc == host::RTREJ) return true;
    if (rc != host::RTNORM) return false;
  }
  again = false;
  return true;
}

void trimAt(const std::vector<Point3d>& edges, const std::vector<Point3d>& objects) {
  std::vector<qv::InputToken> answers = {qv::word("trim")};
  for (const Point3d& p : edges)
    answers.push_back(qv::at(p));
  answers.push_back(qv::enter());
  for (const Point3d& p : objects)
    answers.push_back(qv::at(p));
  answers.push_back(qv::enter());
  qv::command(std::move(answers));
}

}  // namespace

void OpenCrossJunction() {
  qv::setSysInt("OSMODE", 32);
  for (;;) {
    Point3d p1, p2, p3;
    bool again = false;
    if (!askJunction("\n세번째 교차점: ", p1, p2, p3, again)) break;
    if (again) continue;
    const double a12 = rxAngle(p1, p2), a23 = rxAngle(p2, p3), a21 = rxAngle(p2, p1);
    const double h12 = p1.distanceTo(p2) / 2, h23 = p2.distanceTo(p3) / 2;
    Point3d a, b, c, d;
    if (!probe(p1, a12, h12, a) || !probe(p2, a23, h23, b) || !probe(p1, a23, h23, c) ||
        !probe(p3, a21, h12, d)) {
      qv::print(kBadInputMessage);
      continue;
    }
    trimAt({a, b, c, d}, {a, b, c, d});
  }
  RestoreCommandVars();
}

void OpenTeeJunction() {
  qv::setSysInt("OSMODE", 32);
  for (;;) {
    Point3d p1, p2, p3;
    bool again = false;
    if (!askJunction("\n반대쪽 교차점: ", p1, p2, p3, again)) break;
    if (again) continue;
    const double a12 = rxAngle(p1, p2), a23 = rxAngle(p2, p3), a21 = rxAngle(p2, p1);
    const double h12 = p1.distanceTo(p2) / 2, h23 = p2.distanceTo(p3) / 2;
    Point3d a, b, c;
    // The through line must go on past both corners.
    if (!probe(p1, a23, h23, a) || !probe(p2, a23, h23, b) ||
        !pickFindsEntity(qv::polar(p1, a21, 1)) || !pickFindsEntity(qv::polar(p2, a12, 1)) ||
        !probe(p1, a12, h12, c)) {
      qv::print(kBadInputMessage);
      continue;
    }
    trimAt({a, b, c}, {a, b, c});
  }
  RestoreCommandVars();
}

void OpenLineBetweenCrossings() {
  for (;;) {
    qv::setSysInt("OSMODE", 32);
    Point3d p1, p2;
    int rc = askCrossing("\n첫번째 교차점: ", p1);
    if (rc == host::RTREJ) continue;
    if (rc != host::RTNORM) break;
    rc = askCrossing("\n두번째 교차점: ", p2);
    if (rc == host::RTREJ) continue;
    if (rc != host::RTNORM) break;
    Point3d m = middle(p1, p2);
    if (!pickFindsEntity(m)) continue;
    if (crossingCountAt(m) != 1) m = qv::polar(p1, rxAngle(p1, p2), p1.distanceTo(p2) / 4);
    const double d = rxAngle(p1, p2) + kRxHalfPi;
    const Point3d e1 = qv::polar(p1, d, 100), e2 = qv::polar(p2, d, 100);
    qv::setSysInt("OSMODE", 0);
    // The crossing lines cut back to the line on the side of d, then the line's piece between
    // the two crossings cut out.
    std::string atMiddle, atFirst, atSecond;
    if (qv::selectAtPoint(m, nullptr, atMiddle) == host::RTNORM) {
      qv::command({qv::word("trim"), qv::selectionSet(atMiddle), qv::enter(), qv::at(e1),
                   qv::at(e2), qv::enter()});
      host::editor::ssFree(atMiddle);
    }
    const bool first = qv::selectAtPoint(p1, nullptr, atFirst) == host::RTNORM;
    const bool second = qv::selectAtPoint(p2, nullptr, atSecond) == host::RTNORM;
    std::vector<qv::InputToken> answers = {qv::word("trim")};
    if (first) answers.push_back(qv::selectionSet(atFirst));
    if (second) answers.push_back(qv::selectionSet(atSecond));
    answers.insert(answers.end(), {qv::enter(), qv::at(m), qv::enter()});
    qv::command(std::move(answers));
    if (first) host::editor::ssFree(atFirst);
    if (second) host::editor::ssFree(atSecond);
  }
  RestoreCommandVars();
}

}  // namespace qv::modify
