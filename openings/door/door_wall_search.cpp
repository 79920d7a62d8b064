// The wall at the pick of the one-point methods: the face picked, then the faces met by a
// line across the wall, nearest first.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "host/db/line.h"
#include "host/db/symbol_table.h"
#include "openings/door/door_drawing.h"
#include "openings/door/door_routines.h"
#include "openings/door/door_settings.h"
#include "openings/door/wall_line_table.h"
#include "openings/opening_layers.h"
#include "runtime/command_environment.h"
#include "rxDatabase.h"
#include "rxGeometry.h"
#include "rxHostCalls.h"
#include "rxScaleTolerance.h"
#include "rxSelectionSet.h"

using host::geom::Point3d;

namespace {

std::string layerOf(const char* code) {
  std::string name;
  OpeningSetLayer(code, &name);
  return name;
}

bool isWallLayer(const std::string& layer, const std::vector<std::string>& names) {
  for (const std::string& n : names)
    if (!n.empty() && layer == n) return true;
  return false;
}

Point3d footOnLine(const Point3d& s, const Point3d& e, const Point3d& q) {
  const double dx = e.x - s.x, dy = e.y - s.y, len2 = dx * dx + dy * dy;
  if (len2 <= 0) return q;
  const double t = ((q.x - s.x) * dx + (q.y - s.y) * dy) / len2;
  return {s.x + t * dx, s.y + t * dy, q.z};
}

bool crossAt(const Point3d& a1, const Point3d& a2, const Point3d& b1, const Point3d& b2,
             Point3d& out) {
  const double dx1 = a2.x - a1.x, dy1 = a2.y - a1.y, dx2 = b2.x - b1.x, dy2 = b2.y - b1.y;
  const double cross = dx1 * dy2 - dy1 * dx2;
  const double scale = std::hypot(dx1, dy1) * std::hypot(dx2, dy2);
  if (scale <= 0 || std::abs(cross) <= 1e-12 * scale) return false;
  const double t = ((b1.x - a1.x) * dy2 - (b1.y - a1.y) * dx2) / cross;
  out = Point3d(a1.x + t * dx1, a1.y + t * dy1, a1.z);
  return true;
}

}  // namespace

WallLineTable& WallLines() {
  static WallLineTable table;
  return table;
}

int FindWallLineAtPick() {
  SetOsMode(0);
  DoorPlacement& f = Placement();
  // The pick's point, widened by the tolerance at its coordinates' size so that a point typed
  // or computed on an oblique face still meets it.
  const double tol = rxToleranceAt({f.HingePoint});
  const Point3d lo(f.HingePoint.x - tol, f.HingePoint.y - tol, f.HingePoint.z);
  const Point3d hi(f.HingePoint.x + tol, f.HingePoint.y + tol, f.HingePoint.z);
  RxSelectionSet set;
  if (set.SelectCrossing(lo, hi) != 0 || set.Length() <= 0) return 0;
  const std::vector<std::string> layers{layerOf("C12"), layerOf("C02"), layerOf("C05")};
  const DoorDrawState& d = DrawState();
  const DoorSettings* s = CurrentDoorSettings();
  for (RxSelectionSetIterator it(set); !it.Done(); it.Next()) {
    host::db::Entity* ent = it.Open(host::db::OpenMode::kForRead);
    if (!ent) continue;
    auto* line = dynamic_cast<host::db::Line*>(ent);
    const bool kept = line && isWallLayer(ent->layer(), layers);
    const Point3d ls = line ? line->startPoint() : Point3d(),
                  le = line ? line->endPoint() : Point3d();
    rxCloseObject(ent);
    if (!kept) continue;
    if (d.BasePointMode == 1) {
      if (s && s->UseWallEndDistance) {
        const bool startNearer = f.HingePoint.distanceTo(ls) < f.HingePoint.distanceTo(le);
        const Point3d nearEnd = startNearer ? ls : le, other = startNearer ? le : ls;
        f.HingePoint = Polar(nearEnd, rxAngle(nearEnd, other), d.WallEndDistanceReal);
        f.AlongAngle = rxAngle(f.HingePoint, other);
      } else {
        const bool endFarther = f.HingePoint.distanceTo(le) > f.HingePoint.distanceTo(ls);
        f.AlongAngle = rxAngle(f.HingePoint, endFarther ? le : ls);
      }
    } else {
      f.DirectionPoint = footOnLine(ls, le, f.DirectionPoint);
      f.HingePoint = footOnLine(ls, le, f.HingePoint);
      f.AlongAngle = rxAngle(f.HingePoint, f.DirectionPoint);
      f.HingePoint = Polar(f.HingePoint, f.AlongAngle, f.StartDistance);
    }
  }
  return 1;
}

int FindWallLinesAcrossPoint() {
  const std::vector<std::string> layers{layerOf("C01"), layerOf("C12"), layerOf("C02"),
                                        layerOf("C05")};
  const std::vector<std::string> wallLayers(layers.begin() + 1, layers.end());
  DoorPlacement& f = Placement();
  const Point3d q1 = Polar(f.HingePoint, f.AlongAngle + kRxHalfPi, 500);
  const Point3d q2 = Polar(f.HingePoint, f.AlongAngle + kRxThreeHalfPi, 500);
  WallLineTable& table = WallLines();
  table.count = 0;
  RxSelectionSet set;
  if (set.SelectCrossing(q1, q2) == 0) {
    for (RxSelectionSetIterator it(set); !it.Done() && table.count < kWallLineTableSize;
         it.Next()) {
      host::db::Entity* ent = it.Open(host::db::OpenMode::kForRead);
      if (!ent) continue;
      auto* line = dynamic_cast<host::db::Line*>(ent);
      if (line && isWallLayer(ent->layer(), wallLayers)) {
        WallLineRecord& r = table.entries[table.count];
        r.Start = line->startPoint();
        r.End = line->endPoint();
        r.Name = line->objectId();
        if (crossAt(r.Start, r.End, q1, q2, r.Cross)) {
          const auto scaled = static_cast<std::int64_t>(q1.distanceTo(r.Cross) * 10000);
          r.Distance = static_cast<double>(scaled / 10000);
          ++table.count;
        }
      }
      rxCloseObject(ent);
    }
  }
  if (table.count < 2) {
    rxPrint("\n<*ERROR*> 벽체를 정확하게 선택하세요.");
    return 0;
  }
  WallLineRecord* e = table.entries;
  const int n = table.count;
  for (int i = 0; i < n - 1; ++i)
    for (int j = 0; j < n - 1 - i; ++j)
      if (e[j].Distance > e[j + 1].Distance) std::swap(e[j], e[j + 1]);
  if (f.HingePoint.distanceTo(e[n - 1].Cross) < f.HingePoint.distanceTo(e[0].Cross))
    for (int i = 0; i < n - 1; ++i)
      for (int j = 0; j < n - 1 - i; ++j)
        if (e[j].Distance < e[j + 1].Distance) std::swap(e[j], e[j + 1]);
  f.HingePoint = e[0].Cross;
  f.FarPoint = e[n - 1].Cross;
  if (DrawState().BasePointMode == 1) {
    const bool endFarther = f.HingePoint.distanceTo(e[0].End) > f.HingePoint.distanceTo(e[0].Start);
    f.AlongAngle = rxAngle(f.HingePoint, endFarther ? e[0].End : e[0].Start);
  }
  f.SwingAngle = rxAngle(f.FarPoint, f.HingePoint);
  return 1;
}
