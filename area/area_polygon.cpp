/*
 * Measures a closed outline by cutting it into rectangles and triangles, with its arcs handled
 * apart. Measure reads the boundary flat into m_vertices and m_arcs, drops repeated points,
 * refuses an outline that crosses itself, and then repeats the cutting passes: rectangles first,
 * four-cornered parts next, single ears last. A cut makes its pieces and removes or moves corners
 * in m_vertices, so that list holds the part still to be measured. The work is done when fewer
 * than three vertices are left.
 */
#include "area/area_polygon.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "area/area_config.h"
#include "area/outline_geometry.h"
#include "host/db/database.h"
#include "host/db/lwpolyline.h"
#include "host/db/polyline.h"
#include "host/db/vertex.h"
#include "host/ui/host_dialogs.h"
#include "runtime/entity_helpers.h"
#include "runtime/host_calls.h"
#include "runtime/polygon_vertices.h"
#include "runtime/text_style_helpers.h"

namespace qv::area {

using host::geom::Point3d;

CAreaPolygon& areaPolygon() {
  static CAreaPolygon polygon;
  return polygon;
}

namespace {

// Drawing units: a point this close to an edge lies on it. Far above the rounding of site
// coordinates (1e8 mm), far below anything drawn.
constexpr double kOnEdge = 1e-3;

// Twice the signed area of the triangle o, a, b, positive when it turns left: (0,0), (4,0), (0,3)
// gives 4 * 3 - 0 * 0 = 12.
double cross(const Point3d& o, const Point3d& a, const Point3d& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The signed distance of p from the line a-b (left positive); 0 for a point-sized segment.
double sideOf(const Point3d& a, const Point3d& b, const Point3d& p) {
  const double length = flatDistance(a, b);
  return length == 0 ? 0 : cross(a, b, p) / length;
}

// t is the foot of the perpendicular as a fraction of a-b, clamped to the ends. For p (5,3) and a
// segment from (0,0) to (4,0), t = 20/16 becomes 1 and the distance is taken to b.
double distanceToSegment(const Point3d& p, const Point3d& a, const Point3d& b) {
  const double dx = b.x - a.x, dy = b.y - a.y, ll = dx * dx + dy * dy;
  double t = ll == 0 ? 0 : ((p.x - a.x) * dx + (p.y - a.y) * dy) / ll;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Segments that pass through each other: each has its ends on both sides of the other's line,
// clear of it; touching at an end or running along each other is no crossing.
bool crossProperly(const Point3d& a, const Point3d& b, const Point3d& c, const Point3d& d) {
  const double c1 = sideOf(a, b, c), c2 = sideOf(a, b, d);
  const double a1 = sideOf(c, d, a), a2 = sideOf(c, d, b);
  return ((c1 > kOnEdge && c2 < -kOnEdge) || (c1 < -kOnEdge && c2 > kOnEdge)) &&
         ((a1 > kOnEdge && a2 < -kOnEdge) || (a1 < -kOnEdge && a2 > kOnEdge));
}

enum class Where { kOutside, kOnOutline, kInside };

// Crossings of the ray from p along `dir`, each edge taken half open, so that a ray through a
// vertex counts the crossing there once and a touch there not at all.
Where locate(const std::vector<Point3d>& v, const Point3d& p, double dirX, double dirY) {
  const std::size_t n = v.size();
  for (std::size_t i = 0; i < n; ++i)
    if (distanceToSegment(p, v[i], v[(i + 1) % n]) <= kOnEdge) return Where::kOnOutline;
  int count = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const Point3d& a = v[i];
    const Point3d& b = v[(i + 1) % n];
    // Ray frame: u along the ray, w across it.
    const double ua = (a.x - p.x) * dirX + (a.y - p.y) * dirY;
    const double wa = (a.y - p.y) * dirX - (a.x - p.x) * dirY;
    const double ub = (b.x - p.x) * dirX + (b.y - p.y) * dirY;
    const double wb = (b.y - p.y) * dirX - (b.x - p.x) * dirY;
    // Only an edge with its ends on different sides counts, w = 0 going with the negative side. A
    // vertex on the ray whose neighbours have w -1 and 2 is thus counted by its second edge alone.
    if ((wa > 0) == (wb > 0)) continue;
    // This is u where the edge meets the ray's line; wa and wb differ here, so the divisor is not
    // 0. With ua 2, ub 6, wa 3 and wb -1 it is 2 + 4 * 3/4 = 5, ahead of p.
    if (ua + (ub - ua) * wa / (wa - wb) > 0) ++count;
  }
  return count % 2 ? Where::kInside : Where::kOutside;
}

}  // namespace

void CAreaPolygon::Clear() {
  m_vertices.clear();
  m_arcs.clear();
}

// Indices run round the outline. The second modulo is needed because % keeps the sign: with 5
// vertices, -1 gives 4 and 5 gives 0. The list must not be empty.
Point3d& CAreaPolygon::at(int i) {
  const int n = static_cast<int>(m_vertices.size());
  return m_vertices[static_cast<std::size_t>(((i % n) + n) % n)];
}

const Point3d& CAreaPolygon::vertex(int i) const {
  const int n = static_cast<int>(m_vertices.size());
  return m_vertices[static_cast<std::size_t>(((i % n) + n) % n)];
}

double CAreaPolygon::cornerAngle(int i) const {
  return qv::area::cornerDegrees(vertex(i - 1), vertex(i), vertex(i + 1));
}

void CAreaPolygon::removeMarked(const std::vector<bool>& marked) {
  std::vector<Point3d> kept;
  for (std::size_t i = 0; i < m_vertices.size(); ++i)
    if (!marked[i]) kept.push_back(m_vertices[i]);
  m_vertices = std::move(kept);
}

void CAreaPolygon::ReadPolyline(const host::db::LwPolyline& polyline) {
  for (std::size_t i = 0; i < polyline.numVerts(); ++i) {
    const Point3d p = polyline.pointAt(i);
    m_vertices.emplace_back(p.x, p.y, 0);
  }
  readArcs(polyline);
}

// Pairs bulge i with vertex i, so it must follow the reading of the vertices and come before
// RemoveDuplicates, which can shift the indices. A bulge of 0 is a straight side.
void CAreaPolygon::readArcs(const host::db::LwPolyline& polyline) {
  const std::size_t n = std::min(polyline.numVerts(), m_vertices.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (polyline.bulgeAt(i) == 0) continue;
    // The arc of the last vertex ends at the first, closed or not.
    m_arcs.push_back({m_vertices[i], m_vertices[(i + 1) % n], polyline.bulgeAt(i)});
  }
}

// Heights are dropped, so the outline is measured in plan. Without a database nothing is added,
// and Measure then reports the missing vertices.
void CAreaPolygon::Read3dPolyline(const host::db::Polyline& polyline) {
  const host::db::Database* db = polyline.database();
  if (!db) return;
  for (host::db::ObjectId id : polyline.vertices()) {
    const auto* vertex = dynamic_cast<const host::db::Vertex*>(db->peek(id));
    if (!vertex || vertex->vertex3dType() != host::db::Vertex::Vertex3dType::kSimple) continue;
    const Point3d p = vertex->location();
    m_vertices.emplace_back(p.x, p.y, 0);
  }
}

void CAreaPolygon::RemoveDuplicates() {
  PolygonVertexList v;
  for (const Point3d& p : m_vertices)
    v.push_back({p});
  // Closer than what rounds to 0 at 4 decimals.
  DropRepeatedVertices(v, 0.00005);
  m_vertices.clear();
  for (const PolygonVertex& kept : v)
    m_vertices.push_back(kept.p);
}

// An angle of 180 is a point on a straight run, 0 a spike that folds back. The angles are taken
// from the unchanged list, so one removal does not influence the next test.
void CAreaPolygon::RemoveCollinear() {
  const int n = static_cast<int>(m_vertices.size());
  if (n < 3) return;
  std::vector<bool> marked(m_vertices.size());
  for (int i = 0; i < n; ++i) {
    const double angle = cornerAngle(i);
    marked[static_cast<std::size_t>(i)] = angle == 0 || angle == 180;
  }
  removeMarked(marked);
}

int CAreaPolygon::CountCrossings() const {
  const int n = static_cast<int>(m_vertices.size());
  int count = 0;
  for (int h = 0; h + 2 < n; ++h)
    for (int l = h + 2; l < n; ++l) {
      if (h == 0 && l == n - 1) continue;  // they meet at the first vertex
      const std::size_t hs = static_cast<std::size_t>(h), ls = static_cast<std::size_t>(l);
      if (qv::area::crossProperly(m_vertices[hs], m_vertices[hs + 1], m_vertices[ls],
                                  m_vertices[(ls + 1) % m_vertices.size()]))
        ++count;
    }
  return count;
}

// A chord running along an edge passes. CutQuadrilateral relies on this when only four corners are
// left and CutEar when three are, since their chord is then a side of the outline.
int CAreaPolygon::IsInnerChord(const Point3d& p, const Point3d& q) const {
  const std::size_t n = m_vertices.size();
  if (n < 3) return 0;
  for (std::size_t i = 0; i < n; ++i)
    if (qv::area::crossProperly(p, q, m_vertices[i], m_vertices[(i + 1) % n])) return 0;
  // Cut the chord at every vertex on it: between two cuts it runs wholly inside, outside or
  // along an edge, so one point of each piece tells.
  const double dx = q.x - p.x, dy = q.y - p.y, ll = dx * dx + dy * dy;
  if (ll == 0) return 0;
  std::vector<double> cuts{0.0, 1.0};
  for (const Point3d& v : m_vertices) {
    if (qv::area::distanceToSegment(v, p, q) > qv::area::kOnEdge) continue;
    const double t = ((v.x - p.x) * dx + (v.y - p.y) * dy) / ll;
    if (t > 0 && t < 1) cuts.push_back(t);
  }
  std::sort(cuts.begin(), cuts.end());
  const double length = std::sqrt(ll);
  for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
    if ((cuts[i + 1] - cuts[i]) * length <= qv::area::kOnEdge) continue;
    // With one vertex at 0.4 the cuts are 0, 0.4 and 1, and the points tested lie at 0.2 and 0.7.
    const double t = (cuts[i] + cuts[i + 1]) / 2;
    const Point3d m(p.x + t * dx, p.y + t * dy);
    if (qv::area::locate(m_vertices, m, 1, 0) == Where::kOutside) return 0;
  }
  return 1;
}

int CAreaPolygon::IsInside(const Point3d& p, const Point3d& towards) const {
  const double dx = towards.x - p.x, dy = towards.y - p.y, length = std::hypot(dx, dy);
  if (length == 0) return qv::area::locate(m_vertices, p, 1, 0) == Where::kInside;
  return qv::area::locate(m_vertices, p, dx / length, dy / length) == Where::kInside;
}

// Looks for four successive corners a, pb, c, d with right angles at pb and c and an inner chord
// a-d. The size is read afresh on each turn because a cut shortens the list; corners already
// passed are tried again when Measure calls once more.
int CAreaPolygon::CutRectangles() {
  if (m_vertices.size() < 4) return 0;
  int cut = 0;
  for (int b = 0; b < static_cast<int>(m_vertices.size()) && m_vertices.size() >= 4; ++b) {
    const double a2 = cornerAngle(b + 1), a3 = cornerAngle(b + 2);
    if (a2 == 90 && a3 == 90 && IsInnerChord(at(b), at(b + 3))) {
      const double a1 = cornerAngle(b), a4 = cornerAngle(b + 3);
      // Copies, not references, because the corners are overwritten and the list is rebuilt below.
      const Point3d a = at(b), pb = at(b + 1), c = at(b + 2), d = at(b + 3);
      const double ab = qv::area::flatDistance(a, pb), cd = qv::area::flatDistance(c, d);
      // The sides are compared in whole units: 5000.3 and 4999.8 count as equal, and the piece
      // then keeps its four corners as they are.
      const double u = RoundToDecimals(ab, 0), w = RoundToDecimals(cd, 0);
      const int n = static_cast<int>(m_vertices.size());
      std::vector<bool> marked(m_vertices.size());
      auto mark = [&](int i) { marked[static_cast<std::size_t>(((i % n) + n) % n)] = true; };
      Point3d first = a, last = d;
      if (u == w) {
        mark(b + 1);
        mark(b + 2);
        // An end with a right angle has its whole angle inside the rectangle, so it is no corner
        // of the rest.
        if (a1 == 90) mark(b);
        if (a4 == 90) mark(b + 3);
      } else if (u > w) {
        // The longer side is cut to the length of the shorter: with ab 5 and cd 3, first lies 3/5
        // of the way from pb to a. It takes the place of pb in the outline, while c goes.
        first = pb + (a - pb) * (cd / ab);
        at(b + 1) = first;
        mark(b + 2);
        if (a4 == 90) mark(b + 3);
      } else {
        last = c + (d - c) * (ab / cd);
        at(b + 2) = last;
        mark(b + 1);
        if (a1 == 90) mark(b);
      }
      MakeRectanglePiece(first, pb, c, last);
      removeMarked(marked);
      useLineLayer();
      if (m_vertices.size() > 2) AddAreaEntity(drawLine(first, last));
      cut = 1;
    }
    if (cut) RemoveCollinear();
  }
  return cut;
}

// Diagonals that cross mean the four corners form a convex part. One part is cut per call, so
// Measure tries rectangles again before the next.
int CAreaPolygon::CutQuadrilateral() {
  const int n = static_cast<int>(m_vertices.size());
  if (n <= 3) return 0;
  for (int b = 0; b < n; ++b) {
    const Point3d p0 = at(b), p1 = at(b + 1), p2 = at(b + 2), p3 = at(b + 3);
    if (!qv::area::crossProperly(p0, p2, p1, p3) || !IsInnerChord(p0, p3)) continue;
    // Where the diagonals meet.
    const double t =
        qv::area::cross(p1, p0, p3) / (qv::area::cross(p1, p0, p3) - qv::area::cross(p1, p2, p3));
    // p0 and p2 lie on opposite sides of p1-p3, so the divisor is not 0. For the square (0,0),
    // (4,0), (4,4), (0,4), t = -16 / (-16 - 16) = 0.5 and g is (2,2).
    const Point3d g = p0 + (p2 - p0) * t;
    const double d0 = qv::area::flatDistance(g, p0), d1 = qv::area::flatDistance(g, p1);
    const double d2 = qv::area::flatDistance(g, p2), d3 = qv::area::flatDistance(g, p3);
    useLineLayer();
    if (n > 4) AddAreaEntity(drawLine(p0, p3));
    // Divides along the diagonal with the end nearest the meeting point: distances 1 and 6 on
    // p0-p2 against 3 and 3 on p1-p3 choose p0-p2. A tie takes p1-p3.
    const bool acrossP0 = std::min(d0, d2) < std::min(d1, d3);
    const host::db::ObjectId diagonal = acrossP0 ? drawLine(p0, p2) : drawLine(p1, p3);
    AddAreaEntity(diagonal);
    // Both triangles are made, even when the first is dropped.
    const bool first = acrossP0 ? MakeTrianglePiece(p0, p2, p1) : MakeTrianglePiece(p1, p3, p0);
    const bool second = acrossP0 ? MakeTrianglePiece(p0, p2, p3) : MakeTrianglePiece(p1, p3, p2);
    if (!first || !second) forgetLine(diagonal);
    std::vector<bool> marked(m_vertices.size());
    marked[static_cast<std::size_t>((b + 1) % n)] = true;
    marked[static_cast<std::size_t>((b + 2) % n)] = true;
    removeMarked(marked);
    return 1;
  }
  return 0;
}

// Takes the smallest corner angle whose neighbours are joined by an inner chord; among equal
// angles the first wins.
int CAreaPolygon::CutEar() {
  const int n = static_cast<int>(m_vertices.size());
  if (n <= 2) return 0;
  int ear = -1;
  double smallest = 0;
  for (int i = 0; i < n; ++i) {
    const double angle = cornerAngle(i);
    if ((ear < 0 || angle < smallest) && IsInnerChord(at(i - 1), at(i + 1))) {
      ear = i;
      smallest = angle;
    }
  }
  if (ear < 0) return 0;
  const Point3d prev = at(ear - 1), next = at(ear + 1), v = at(ear);
  useLineLayer();
  host::db::ObjectId chord;
  if (n > 3) {
    chord = drawLine(prev, next);
    AddAreaEntity(chord);
  }
  if (!MakeTrianglePiece(prev, next, v) && !chord.isNull()) forgetLine(chord);
  // The corner goes even when its triangle was dropped; otherwise Measure would find the same ear
  // again without end.
  m_vertices.erase(m_vertices.begin() + ear);
  return 1;
}

int CAreaPolygon::Measure(host::db::ObjectId boundary, int sign) {
  m_nSign = sign;
  m_dScale = qv::sysReal("LTSCALE");
  const host::db::Database* db = boundary.database();
  const host::db::DbObject* object = db && !boundary.isErased() ? db->peek(boundary) : nullptr;
  if (const auto* lw = dynamic_cast<const host::db::LwPolyline*>(object)) {
    // The corners as the site's boundaries are read, flattened; the arcs from the bulges.
    PolygonVertexList corners;
    ReadPolylineVertices(boundary, corners);
    for (const PolygonVertex& corner : corners)
      m_vertices.emplace_back(corner.p.x, corner.p.y, 0);
    readArcs(*lw);
  } else if (const auto* pl = dynamic_cast<const host::db::Polyline*>(object);
             pl && pl->kind() == host::db::Polyline::Kind::k3d)
    Read3dPolyline(*pl);
  // Two vertices are enough, because two arcs can enclose an area; MakeArcPieces then handles them
  // and the cutting loop is not entered.
  if (m_vertices.size() < 2) {
    host::ui::messageBox("면적 계산할 Vertex List가 없습니다.");
    return 0;
  }
  RemoveDuplicates();
  if (const int crossings = CountCrossings(); crossings > 0) {
    char text[128];
    std::snprintf(text, sizeof text, "선분이 서로 교차하여 면적을 계산할 수 없습니다..=%d ",
                  crossings);
    host::ui::messageBox(text);
    return 0;
  }
  m_dPerimeter = 0;
  // at(i + 1) wraps round, so the closing side is included. Clear leaves this sum in place.
  for (int i = 0; i < static_cast<int>(m_vertices.size()); ++i)
    m_dPerimeter += qv::area::flatDistance(at(i), at(i + 1));
  const CAreaConfigDlg& c = qv::area::areaConfig.get();
  CreateFontTextStyle(c.UniFont, c.BigFont, 0.0, 1.0, 0, 0, 0, 0);
  if (!m_arcs.empty()) MakeArcPieces();
  // A successful pass removes at least one corner, so the loop ends, and each turn starts again
  // with rectangles.
  while (m_vertices.size() >= 3) {
    if (CutRectangles() || CutQuadrilateral() || CutEar()) continue;
    // A degenerate outline that no pass can cut: keep the pieces made, say what is left.
    char text[128];
    std::snprintf(text, sizeof text, "면적을 더 나눌 수 없습니다. (남은 꼭지점 %d개)",
                  static_cast<int>(m_vertices.size()));
    host::ui::messageBox(text);
    Clear();
    return 0;
  }
  Clear();
  return 1;
}

}  // namespace qv::area
