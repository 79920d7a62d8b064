// The inside-measure command: the wall faces caught by a window or fence, the rooms picked as
// spaces, the rounded chain points, the auxiliary lines, the chain, then the module marks.
#include "dimensions/inside_measure.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "dimensions/dimension_helpers.h"
#include "dimensions/dimension_makers.h"
#include "dimensions/inside_rounding.h"
#include "dimensions/line_filters.h"
#include "dimensions/linear_dimension.h"
#include "dimensions/module_marks.h"
#include "dimensions/point_chains.h"
#include "host/db/dimension.h"
#include "host/editor/prompts.h"
#include "host/editor/resource_store.h"
#include "host/geom/angle.h"
#include "runtime/entity_helpers.h"
#include "runtime/host_calls.h"
#include "runtime/module_frame.h"
#include "runtime/module_state.h"
#include "rxDatabase.h"
#include "rxScaleTolerance.h"

namespace qv::dim {

namespace {

using host::db::Dimension;
using host::db::ObjectId;

// The command's last kind, kept until unload.
ModuleState<std::string> insideKind;

const char* insideKindText(const std::string& kind) {
  return kind == "H" ? "Hor" : kind == "V" ? "Ver" : "Ali";
}

Point3d footOn(const Point3d& on, double a, const Point3d& p) {
  Point3d foot = p;
  ProjectPointToAxis(on, foot, a, 2);
  return foot;
}

// The nearest face on each side of a pick: side 1 the way to the first face, side 2 the other.
struct Sides {
  // Indexes into the module's point list; -1 while no face is found on that side.
  int line[2] = {-1, -1};
  double distance[2] = {0, 0};
  Point3d foot[2];
};

// Which way from the pick a foot lies across the walls: 1, -1, or 0 on the pick itself. Signed
// offsets, not printed directions: a face straight to the right comes out at 0 or 360 degrees
// by rounding alone, and would be taken for the other side.
int sideOf(const Point3d& pick, const Point3d& foot, double a) {
  // The offset's component along (-sin a, cos a), 90 degrees to the left of the faces' direction;
  // with a = 0 it is simply foot.y - pick.y.
  const double across = -(foot.x - pick.x) * std::sin(a) + (foot.y - pick.y) * std::cos(a);
  const double tolerance = rxToleranceAt({pick, foot});
  return across > tolerance ? 1 : across < -tolerance ? -1 : 0;
}

// The first face in the list settles which way counts as side 0, and a face lying any other way
// goes to side 1. Within a side the nearest face wins and a tie keeps the earlier one; an empty
// list leaves both indexes at -1.
Sides sidesOf(const Point3d& pick, double a) {
  Sides s;
  DimPointList& list = dimPointList();
  int side1 = 0;
  for (int i = 0; i < list.Count(); ++i) {
    const Point3d f = footOn(list.GetPointAt(i)->point, a, pick);
    const double d = pick.distanceTo(f);
    const int way = sideOf(pick, f, a);
    if (i == 0) side1 = way;
    const int side = way == side1 ? 0 : 1;
    if (s.line[side] < 0 || d < s.distance[side]) {
      s.line[side] = i;
      s.distance[side] = d;
      s.foot[side] = f;
    }
  }
  return s;
}

// Collects spaces until the drafter answers without a point. That succeeds only when at least one
// space is registered; a cancel fails even after good picks, and a refused pick just asks again.
bool RegisterSpaces(double a) {
  std::vector<InsideSpace>& spaces = insideSpaces();
  spaces.clear();
  for (;;) {
    Point3d pick;
    const int rc = host::editor::getPoint(nullptr, "\n안목치수 공간 선택: ", pick);
    if (rc == host::RTCAN) return false;
    if (rc != host::RTNORM) {
      if (!spaces.empty()) return true;
      print("\n<*WARNING*> 안목치수 공간이 설정되지 않았습니다.");
      return false;
    }
    const Sides s = sidesOf(pick, a);
    DimPointList& list = dimPointList();
    // A space needs a face on both sides of the pick, so a pick outside the row falls through to
    // the warning below.
    if (s.line[0] >= 0 && s.line[1] >= 0) {
      const Point3d p1 = list.GetPointAt(s.line[0])->point, p2 = list.GetPointAt(s.line[1])->point;
      if (!IsSamePoint(p1, p2)) {
        // The pair is matched whichever end comes first, so a second pick in the same room is
        // refused and adds no duplicate.
        if (FindSpaceOfPair(p1, p2)) {
          print("\n<*WARNING*> 이미 등록된 공간입니다.");
        } else {
          spaces.push_back({p1, p2, s.foot[0], s.foot[1], pick});
          print("--- 설정된 안목치수 공간 " + std::to_string(spaces.size()));
        }
        continue;
      }
    }
    print("\n<*WARNING*> 선택 개체 사이의 공간이 아닙니다.");
  }
}

// Draws each point's line from A one way to B the other and leaves the point at the A end. False,
// with nothing drawn or moved, when the dialog is not confirmed.
bool DrawAuxiliaryLines(double a) {
  InsideMeasureSettings settings;
  int rc;
  {
    host::editor::ResourceModuleScope resources(moduleName());
    CInsideMeasureDlg dialog(settings);
    rc = dialog.doModal();
  }
  if (rc != host::ui::IDOK) return false;
  DimPointList& list = dimPointList();
  for (int i = 0; i < list.Count(); ++i) {
    DimPoint& p = *list.GetPointAt(i);
    const Point3d p1 = polar(p.point, a, settings.A);
    const Point3d p2 = polar(p.point, a + kPi, settings.B);
    if (settings.Check) {
      ObjectId id;
      AddLineEntity(id, toWorld(p1), toWorld(p2), settings.Color);
    }
    // The point moves even with drawing switched off, so the chain measures from the same places
    // either way. With a = 0 and A = 1000, a point at x = 500 goes to 1500.
    p.point = p1;
  }
  return true;
}

// The dimension-line point of a picked linear dimension, in the UCS; RTCAN when none is given.
int pickReferenceDimension(Point3d& position) {
  for (;;) {
    ObjectId id;
    Point3d pick;
    if (host::editor::entSel("\n참조 치수선 선택: ", id, pick) != host::RTNORM) return host::RTCAN;
    if (id.isNull()) {
      print("\n<*ERROR*> Object ID를 획득하지 못했습니다.");
      return host::RTCAN;
    }
    host::db::DbObject* object = rxOpenObject(id, host::db::OpenMode::kForRead);
    if (!object || !host::db::objectCast<host::db::Entity>(object)) {
      if (object) rxCloseObject(object);
      print("\n<*ERROR*> 개체 정보를 획득하지 못했습니다.");
      return host::RTCAN;
    }
    const auto* d = host::db::objectCast<Dimension>(object);
    LinearDimension read;
    const bool linear = d && readLinearDimension(*d, read);
    rxCloseObject(object);
    if (linear) {
      position = toUcs(read.p3);
      return host::RTNORM;
    }
    print("\n<*WARNING*> 선형 치수선을 선택하십시요.");
  }
}

int DrawInsideChain(double a, const MensorSettings& launcher, std::vector<ObjectId>& made) {
  DimPointList& list = dimPointList();
  // Nothing to dimension is no failure: the caller goes on to the module dialog.
  if (list.Count() == 0) return host::RTNORM;
  Point3d first = list.GetPointAt(0)->point, position;
  for (;;) {
    // Set again on each turn, since it holds for the next prompt only.
    host::editor::initGet(host::editor::kArbitraryText, "R");
    const int rc = host::editor::getPoint(&first, "\n치수선 참조(R)/<위치>: ", position);
    if (rc == host::RTNORM) break;
    if (rc != host::RTKWORD) return host::RTCAN;
    std::string answer;
    host::editor::getInput(answer);
    if (answer != "R" && answer != "r") continue;
    if (pickReferenceDimension(position) != host::RTNORM) return host::RTCAN;
    break;
  }
  setSysInt("OSMODE", 0);
  // Drops the sideways part of the picked position: the dimension line's place depends on its
  // distance along the faces alone.
  ProjectPointToAxis(first, position, a, 2);
  if (launcher.IsFixLengthMode()) position = polar(first, a, launcher.GetFixLength());
  if (launcher.IsBaseDraw()) {
    AlignPointsToBase(a, position);
    // The alignment works on the shared list, so the first point is read again and a fixed length
    // is measured from it anew.
    first = list.GetPointAt(0)->point;
    if (launcher.IsFixLengthMode()) position = polar(first, a, launcher.GetFixLength());
  }
  if (list.Count() < 2) return host::RTNORM;
  const double rotation = host::geom::normalizeAngle(a + kPi / 2);
  Point3d p = first;
  for (int i = 1; i < list.Count(); ++i) {
    const Point3d q = list.GetPointAt(i)->point;
    // A width of 3400 gets Z_TICK at both ends, 3405 gets Z_DOT. The variables must be set before
    // the dimension is made, because it takes its arrow blocks from them.
    const bool whole = IsMultipleOf(p, q, a, 10) || IsMultipleOf(p, q, a, 100);
    setSysString("DIMBLK1", whole ? "Z_TICK" : "Z_DOT");
    setSysString("DIMBLK2", whole ? "Z_TICK" : "Z_DOT");
    const ObjectId id = makeRotatedInUcs(p, q, position, rotation);
    if (!id.isNull()) made.push_back(id);
    p = q;
  }
  return host::RTNORM;
}

}  // namespace

// Printing four decimals hides calculation noise, so 2999.99999 counts as 3000. With n = 10, 3405
// truncates to 340 steps, or 3400, and is no multiple; a distance of 0 is one.
bool IsMultipleOf(const Point3d& p, const Point3d& q, double a, double n) {
  char text[64];
  std::snprintf(text, sizeof text, "%.4f", q.distanceTo(footOn(p, a, q)));
  const double d = std::strtod(text, nullptr);
  return d == n * std::trunc(d / n);
}

void DrawInsideMeasureDimensions(const MensorSettings& launcher) {
  print("\n>> 안목치수 그리기...");
  setSysInt("OSMODE", 0);
  setSysInt("ORTHOMODE", 0);
  std::string& remembered = insideKind.get();
  const int rc = askDimKind(remembered, true);
  if (rc == host::RTCAN || rc == host::RTERROR) return;
  const std::string kind = remembered == "H" || remembered == "V" ? remembered : "A";

  Point3d p0, c2;
  LineSelection lines;
  if (kind == "A") {
    if (host::editor::getPoint(nullptr, "\n첫번째점: ", p0) != host::RTNORM) return;
    if (host::editor::getPoint(&p0, "\n두번째점: ", c2) != host::RTNORM) return;
    if (!selectLinesOnFence(p0, c2, lines)) return;
  } else {
    if (host::editor::getPoint(nullptr, "\n영역 첫번째점: ", p0) != host::RTNORM) return;
    setSysInt("ORTHOMODE", 1);
    if (host::editor::getCorner(p0, "\n영역 두번째점: ", c2) != host::RTNORM) return;
    if (!selectLinesInBox(p0, c2, lines)) return;
  }
  // Reads the live selection, so it is asked again after each filter that may have shortened it.
  auto tooFew = [&] {
    if (lines.size() >= 2) return false;
    print(std::string("\n<*WARNING*> 생성할 치수선이 없습니다 !! <Option : ") +
          insideKindText(kind) + ">");
    return true;
  };
  if (tooFew() || !FilterLinesByDirection(lines, kind) || tooFew()) return;
  if (!FilterLinesByLayer(lines) || tooFew()) return;
  double a = 0;
  if (!CollectLineEndPoints(p0, lines, a)) return;

  DimPointList& list = dimPointList();
  // Two faces leave one possible space, so it is registered without asking. With faces along y at
  // x = 0 and x = 3457 and p2 at y = 200, f1 is (0, 200) and the pick is worked out as (1728.5,
  // 200).
  if (list.Count() == 2) {
    std::vector<InsideSpace>& spaces = insideSpaces();
    spaces.clear();
    const Point3d p1 = list.GetPointAt(0)->point, p2 = list.GetPointAt(1)->point;
    const Point3d f1 = footOn(p1, a, p2);
    spaces.push_back({p1, p2, f1, p2, {(p2.x + f1.x) / 2, (p2.y + f1.y) / 2, p2.z}});
  } else if (!RegisterSpaces(a)) {
    return;
  }
  // The order matters: gaps are built from the registered spaces, points are placed from the gaps,
  // and the auxiliary lines then move those points before the chain reads them.
  BuildInsideGaps(a);
  PlaceInsideDimensionPoints(a);
  if (!DrawAuxiliaryLines(a)) return;
  std::vector<ObjectId> made;
  if (DrawInsideChain(a, launcher, made) != host::RTNORM) return;

  ModuleSettings module;
  int answer;
  {
    host::editor::ResourceModuleScope resources(moduleName());
    CModuleDlg dialog(module);
    answer = dialog.doModal();
  }
  // Leaving this dialog skips the marks alone; the lines and dimensions already made stay.
  if (answer != host::ui::IDOK) return;
  MakeModuleBlocks(module);
  DrawModuleMarks(made, module.Diameter, module.Length, module.FixCheck == 0, module.Pos);
}

}  // namespace qv::dim
