// The second half of the opening cut: every wall line cut at the opening's two edges, the
// pieces of each face pair closed at both edges (a nested pair set back from the outer one),
// the edge lines along the faces and the finish lines handed back.
#include <cmath>
#include <vector>

#include "host/db/database.h"
#include "host/db/line.h"
#include "openings/opening_cut.h"
#include "openings/opening_helpers.h"
#include "runtime/entity_helpers.h"
#include "rxDatabase.h"
#include "rxGeometry.h"
#include "rxScaleTolerance.h"

namespace qv::openings {

using host::ErrorStatus;
using host::db::ObjectId;
using host::db::OpenMode;
using host::geom::Point3d;

namespace {

struct Edge {
  Point3d a, b;
};

// Where the infinite lines meet; false when they are parallel.
bool meet(const Point3d& a1, const Point3d& a2, const Point3d& b1, const Point3d& b2,
          Point3d& out) {
  const double dx1 = a2.x - a1.x, dy1 = a2.y - a1.y, dx2 = b2.x - b1.x, dy2 = b2.y - b1.y;
  const double cross = dx1 * dy2 - dy1 * dx2;
  const double scale = std::hypot(dx1, dy1) * std::hypot(dx2, dy2);
  if (scale <= 0 || std::abs(cross) <= 1e-12 * scale) return false;
  const double t = ((b1.x - a1.x) * dy2 - (b1.y - a1.y) * dx2) / cross;
  out = Point3d(a1.x + t * dx1, a1.y + t * dy1, a1.z + t * (a2.z - a1.z));
  return true;
}

// Cuts one face at the opening: the line keeps its kept end up to the nearer edge; a line
// crossing the whole opening gets a new piece from its end to the farther edge (its id).
ObjectId CutWallLineAtOpening(ObjectId id, const Edge& t1, const Edge& t2,
                              const OpeningPoints& box) {
  host::db::Database* db = rxWorkingDatabase();
  host::db::Line* line = nullptr;
  if (!db || db->open(line, id, OpenMode::kForWrite) != ErrorStatus::eOk) return {};
  const Point3d s = line->startPoint(), e = line->endPoint();
  const bool sIn = pointInOpening(s, box), eIn = pointInOpening(e, box);
  Point3d r1, r2;
  if (!meet(s, e, t1.a, t1.b, r1) || !meet(s, e, t2.a, t2.b, r2)) {
    line->close();
    return {};
  }
  const Point3d k = sIn ? e : s;
  if (r1.distanceTo(k) > r2.distanceTo(k)) std::swap(r1, r2);
  line->setStartPoint(k);
  line->setEndPoint(r1);
  std::unique_ptr<host::db::Line> piece;
  if (!sIn && !eIn) {
    piece = std::make_unique<host::db::Line>(e, r2);
    piece->setNormal(line->normal());
    piece->setLayer(line->layerId());
    piece->setColorIndex(line->colorIndex());
  }
  line->close();
  ObjectId pieceId;
  if (piece && AppendEntityToModelSpace(std::move(piece), pieceId) != ErrorStatus::eOk) return {};
  return pieceId;
}

// The end of a line that lies at the opening: its start when the start is in the opening, or
// when neither end is and the start is strictly nearer to p0; else its end.
bool startAtOpening(const Point3d& s, const Point3d& e, const OpeningPoints& box) {
  if (pointInOpening(s, box)) return true;
  if (pointInOpening(e, box)) return false;
  return s.distanceTo(box.p0) < e.distanceTo(box.p0);
}

void AlignPairToLineEnd(ObjectId reference, ObjectId first, ObjectId second,
                        const OpeningPoints& box, double setBack) {
  Point3d s, e;
  if (!GetLineEndPoints(reference, s, e)) return;
  const bool sIn = pointInOpening(s, box), eIn = pointInOpening(e, box);
  const bool atStart = sIn || (!eIn && s.distanceTo(box.p0) < e.distanceTo(box.p0));
  const Point3d end = atStart ? s : e, other = atStart ? e : s;
  Point3d p;
  rxPolar(end, rxAngle(end, other), setBack, p);
  Point3d q;
  rxPolar(p, rxAngle(s, e) + kRxHalfPi, 1000, q);
  const bool refStartNearer = !sIn && !eIn && s.distanceTo(box.p0) < e.distanceTo(box.p0);
  for (ObjectId id : {first, second}) {
    Point3d ls, le, x;
    if (!GetLineEndPoints(id, ls, le)) continue;
    if (!meet(ls, le, p, q, x)) continue;
    if (pointInOpening(ls, box) || refStartNearer)
      SetLineEndPoints(x, le, id);
    else
      SetLineEndPoints(ls, x, id);
  }
}

void CloseWallPairEnd(ObjectId first, ObjectId second, const OpeningPoints& box) {
  host::db::Database* db = rxWorkingDatabase();
  host::db::Line* line = nullptr;
  if (!db || db->open(line, first, OpenMode::kForRead) != ErrorStatus::eOk) return;
  const Point3d s1 = line->startPoint(), e1 = line->endPoint();
  const ObjectId layer = line->layerId();
  const int color = line->colorIndex();
  line->close();
  Point3d s2, e2;
  if (!GetLineEndPoints(second, s2, e2)) return;
  auto closing = std::make_unique<host::db::Line>(startAtOpening(s1, e1, box) ? s1 : e1,
                                                  startAtOpening(s2, e2, box) ? s2 : e2);
  closing->setLayer(layer);
  closing->setColorIndex(color);
  AppendToModelSpace(std::move(closing));
}

void PairAndCloseWallLines(const WallLineIdList& lines, const OpeningPoints& box) {
  const std::vector<ObjectId>& ids = lines.Ids();
  std::vector<ObjectId> layers;
  for (ObjectId id : ids)
    layers.push_back(GetEntityLayerId(id));
  std::vector<int> pair(ids.size(), 0);
  int counter = 0;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (pair[i] != 0) continue;
    std::size_t m = i + 1;
    while (m < ids.size() && (pair[m] != 0 || layers[m] != layers[i]))
      ++m;
    if (m >= ids.size()) continue;
    // The nearest earlier line already paired, and whether its partner encloses this pair.
    std::size_t ref = i;
    while (ref > 0 && pair[ref - 1] == 0)
      --ref;
    if (ref > 0) {
      --ref;
      bool encloses = false;
      for (std::size_t k = m + 1; k < ids.size() && !encloses; ++k)
        encloses = pair[k] == pair[ref];
      AlignPairToLineEnd(ids[ref], ids[i], ids[m], box, encloses ? 100 : 0);
    }
    CloseWallPairEnd(ids[i], ids[m], box);
    ++counter;
    pair[i] = pair[m] = counter;
  }
}

}  // namespace

bool pointInOpening(const Point3d& p, const OpeningPoints& box) {
  const double ax = box.p1.x - box.p0.x, ay = box.p1.y - box.p0.y;  // across the wall
  const double bx = box.p2.x - box.p0.x, by = box.p2.y - box.p0.y;  // along the wall
  const double det = ax * by - ay * bx;
  const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
  if (la <= 0 || lb <= 0 || std::abs(det) <= 1e-12 * la * lb)
    return PointWithinSegmentBox(p, box.p0, box.p3);
  const double tol = rxToleranceAt({p, box.p0, box.p3});
  const double dx = p.x - box.p0.x, dy = p.y - box.p0.y;
  const double s = (dx * by - dy * bx) / det;  // share of p0-p1
  const double t = (ax * dy - ay * dx) / det;  // share of p0-p2
  return s >= -tol / la && s <= 1 + tol / la && t >= -tol / lb && t <= 1 + tol / lb;
}

WallLineIdList CutOpeningInWall(WallLineIdList& lines, const OpeningPoints& points,
                                bool edgeLines) {
  const Edge t1{points.p0, points.p1}, t2{points.p2, points.p3};
  const std::vector<ObjectId> faces = lines.Ids();
  for (ObjectId id : faces) {
    ObjectId piece = CutWallLineAtOpening(id, t1, t2, points);
    if (!piece.isNull()) lines.AddHead(piece);
  }
  WallLineIdList finish;
  lines.FilterByLayer(finish, "FIN");
  WallLineIdList secondEdge;
  MoveLinesCrossedAtPoint(lines, secondEdge, points.p0);
  secondEdge.SortByDistanceFrom(points.p0);
  PairAndCloseWallLines(lines, points);
  PairAndCloseWallLines(secondEdge, points);
  if (edgeLines) {
    ObjectId layer;
    host::db::Database* db = rxWorkingDatabase();
    if (FindLayerIdByPrefix("WID", layer) != ErrorStatus::eOk && db) layer = db->layerZero();
    for (const Edge& edge : {Edge{points.p0, points.p2}, Edge{points.p1, points.p3}}) {
      auto line = std::make_unique<host::db::Line>(edge.a, edge.b);
      line->setLayer(layer);
      AppendToModelSpace(std::move(line));
    }
  }
  return finish;
}

}  // namespace qv::openings
