// Object snap points of lines, arcs, circles, polylines, points, texts and inserts.
#include "host/editor/osnap.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "host/db/arc.h"
#include "host/db/block_reference.h"
#include "host/db/circle.h"
#include "host/db/database.h"
#include "host/db/ellipse.h"
#include "host/db/layer_table_record.h"
#include "host/db/line.h"
#include "host/db/lwpolyline.h"
#include "host/db/mtext.h"
#include "host/db/point_entity.h"
#include "host/db/spatial_index.h"
#include "host/db/text.h"
#include "host/editor/keyword_match.h"
#include "host/geom/bulge.h"
#include "host/geom/intersect.h"
#include "host/geom/ucs.h"

namespace host::editor {

namespace {

using geom::Point2d;
using geom::Point3d;
using geom::Vector3d;

// The entity itself is depth 0, so an entity reached at depth 4 still gives its own points but is
// not exploded further.
constexpr int kMaxSnapDepth = 4;  // nested blocks followed for snap points

// A stretch of geometry lying in a plane parallel to XY (lines may slope: their Z is
// interpolated), in world coordinates.
struct Piece {
  // Selects the valid fields: arc and z when true, seg with z0 and z1 when false.
  bool isArc = false;
  geom::LineSeg2d seg;
  double z0 = 0, z1 = 0;
  geom::CircArc2d arc;
  double z = 0;
  std::size_t owner = 0;  // index of the entity it came from, for intersections

  // Lifts a plan point back to its height on the piece. On a line from Z 0 to Z 10, a point 30%
  // along gets Z 3; the clamp keeps rounding past an end from leaving the range.
  Point3d at(const Point2d& p) const {
    if (isArc) return {p, z};
    double t = seg.length() > 0 ? std::clamp(seg.paramOf(p), 0.0, 1.0) : 0.0;
    return {p, z0 + (z1 - z0) * t};
  }
  Point2d closest(const Point2d& p) const {
    return isArc ? arc.closestPoint(p) : seg.closestPoint(p);
  }
};

// What collect gathers from one top-level entity: fixed snap points, and pieces from which the
// snaps that depend on the pick, the base point or another entity are worked out later.
struct Geometry {
  std::vector<Piece> pieces;
  std::vector<SnapHit> points;  // endpoints, midpoints, centres, nodes, quadrants, insertions
  // Copied into each piece, including those from nested blocks, so hitsOf can tell pieces of one
  // entity from those of another.
  std::size_t owner = 0;
  db::ObjectId entity;

  void point(const Point3d& p, int mode) { points.push_back({p, mode, entity}); }
};

// True for normals along +Z and -Z alike. Only then is an arc still a circular arc in plan, which
// Piece requires.
bool isFlat(const Vector3d& normal) {
  Vector3d n = normal.normal();
  return std::fabs(n.x) < 1e-9 && std::fabs(n.y) < 1e-9 && n.z != 0;
}

void addSegment(Geometry& g, const Point3d& a, const Point3d& b) {
  g.point(a, kSnapEndpoint);
  g.point(b, kSnapEndpoint);
  g.point(geom::midpoint(a, b), kSnapMidpoint);
  // A segment parallel to Z is a single point in plan: it keeps its three snap points but makes no
  // piece, so the pieces that reach the curve code have a length.
  if (a.to2d() == b.to2d()) return;
  Piece piece;
  piece.seg = {a.to2d(), b.to2d()};
  piece.z0 = a.z;
  piece.z1 = b.z;
  piece.owner = g.owner;
  g.pieces.push_back(piece);
}

// An arc (or a full circle) given in the entity coordinates of `normal`.
void addArc(Geometry& g, const Point3d& centerOcs, double radius, double start, double end,
            const Vector3d& normal, bool full) {
  // No radius means no points at all, not even the centre.
  if (radius <= 0) return;
  geom::CircArc2d ocs{centerOcs.to2d(), radius, start, full ? start + geom::kTwoPi : end};
  auto world = [&](double angle) {
    Point2d p = ocs.pointAt(angle);
    return geom::ocsToWcs(Point3d(p, centerOcs.z), normal);
  };
  Point3d center = geom::ocsToWcs(centerOcs, normal);
  g.point(center, kSnapCenter);
  double sweep = ocs.sweep();
  if (!full) {
    g.point(world(start), kSnapEndpoint);
    g.point(world(start + sweep), kSnapEndpoint);
    g.point(world(start + sweep / 2), kSnapMidpoint);
  }
  // Quadrants are at 0, 90, 180 and 270 degrees of the entity's own coordinate system, then
  // carried to the world; an arc gives just those within its sweep, ends included.
  for (int k = 0; k < 4; ++k) {
    double angle = k * geom::kHalfPi;
    if (full || ocs.containsAngle(angle, 1e-12)) g.point(world(angle), kSnapQuadrant);
  }
  // A tilted arc projects to an ellipse, which a Piece cannot hold, so it offers its fixed points
  // but no nearest, perpendicular, tangent or intersection snaps.
  if (!isFlat(normal)) return;
  Piece piece;
  piece.isArc = true;
  piece.z = center.z;
  piece.owner = g.owner;
  Point2d c = center.to2d();
  if (full) {
    piece.arc = geom::CircArc2d::fullCircle(c, radius);
  } else {
    // The angles are measured again from the world ends because the entity axes differ from the
    // world's. With normal -Z, entity X points to world -X, so an arc from 0 to 90 degrees starts
    // at world 180 and ends at 90; swapped, it runs counter-clockwise from 90 to 180.
    Point2d s = world(start).to2d(), e = world(start + sweep).to2d();
    // Seen from below (normal -Z) the arc runs clockwise in the world: swap its ends.
    if (normal.z < 0) std::swap(s, e);
    piece.arc = {c, radius, geom::angleFromTo(c, s), geom::angleFromTo(c, e)};
  }
  g.pieces.push_back(piece);
}

void addLwPolyline(Geometry& g, const db::LwPolyline& pl) {
  Vector3d n = pl.normal();
  double elev = pl.elevation();
  auto world = [&](const Point2d& p) { return geom::ocsToWcs(Point3d(p, elev), n); };
  std::size_t count = pl.numVerts();
  // A lone vertex has no segment to supply its endpoint, so it is added here.
  if (count == 1) g.point(world(pl.point2dAt(0)), kSnapEndpoint);
  for (std::size_t i = 0; i < pl.segmentCount(); ++i) {
    // The remainder leads the closing segment of a closed polyline back to vertex 0.
    Point2d p1 = pl.point2dAt(i), p2 = pl.point2dAt((i + 1) % count);
    if (auto arc = geom::bulgeToArc(p1, p2, pl.bulgeAt(i))) {
      // The arc is in entity coordinates, so addArc gets the polyline's elevation and normal and
      // does the conversion to the world itself.
      geom::CircArc2d a = arc->arc();
      addArc(g, Point3d(a.center, elev), a.radius, a.startAngle, a.endAngle, n, false);
    } else {
      addSegment(g, world(p1), world(p2));
    }
  }
}

// Adds points but no piece, so an ellipse has no nearest point and pickDistance measures to its
// box instead.
void addEllipse(Geometry& g, const db::Ellipse& e) {
  g.point(e.center(), kSnapCenter);
  double t0 = e.startParam(), t1 = e.endParam();
  bool full = e.isFull();
  if (!full) {
    g.point(e.pointAtParam(t0), kSnapEndpoint);
    g.point(e.pointAtParam(t1), kSnapEndpoint);
  }
  // A unit circle stands in for the parameter range, so that containsAngle can test ellipse
  // parameters, which are not true angles.
  geom::CircArc2d range{{0, 0}, 1, t0, t1};
  for (int k = 0; k < 4; ++k) {
    double t = k * geom::kHalfPi;
    if (full || range.containsAngle(t, 1e-12)) g.point(e.pointAtParam(t), kSnapQuadrant);
  }
}

// Default, aligned and fit texts snap at their position; other alignments snap at the alignment
// point. Both are stored in entity coordinates.
Point3d textInsertion(const db::Text& t) {
  bool atPosition = t.isDefaultAlignment() || t.horizontalMode() == db::TextHorzMode::kAligned ||
                    t.horizontalMode() == db::TextHorzMode::kFit;
  return geom::ocsToWcs(atPosition ? t.position() : t.alignmentPoint(), t.normal());
}

// Adds the snap points and pieces of one entity to g, calling itself for exploded pieces. Those
// keep the owner and entity id of the top-level entity, so a hit inside a block reports the
// insert.
void collect(const db::Entity& e, Geometry& g, int depth) {
  if (auto* line = dynamic_cast<const db::Line*>(&e)) {
    addSegment(g, line->startPoint(), line->endPoint());
  } else if (auto* arc = dynamic_cast<const db::Arc*>(&e)) {
    addArc(g, arc->center(), arc->radius(), arc->startAngle(), arc->endAngle(), arc->normal(),
           false);
  } else if (auto* circle = dynamic_cast<const db::Circle*>(&e)) {
    addArc(g, circle->center(), circle->radius(), 0, geom::kTwoPi, circle->normal(), true);
  } else if (auto* point = dynamic_cast<const db::PointEntity*>(&e)) {
    g.point(point->position(), kSnapNode);
  } else if (auto* text = dynamic_cast<const db::Text*>(&e)) {
    g.point(textInsertion(*text), kSnapInsertion);
  } else if (auto* mtext = dynamic_cast<const db::MText*>(&e)) {
    g.point(mtext->location(), kSnapInsertion);
  } else if (auto* pl = dynamic_cast<const db::LwPolyline*>(&e)) {
    addLwPolyline(g, *pl);
  } else if (auto* ellipse = dynamic_cast<const db::Ellipse*>(&e)) {
    addEllipse(g, *ellipse);
  } else {
    if (auto* insert = dynamic_cast<const db::BlockReference*>(&e))
      g.point(geom::ocsToWcs(insert->position(), insert->normal()), kSnapInsertion);
    // Other kinds (polylines, dimensions, block contents) snap by the pieces they explode into.
    if (depth >= kMaxSnapDepth) return;
    std::vector<std::unique_ptr<db::Entity>> pieces;
    // When exploding fails, the points gathered so far stay, such as the insertion point of a
    // block reference.
    if (!ok(e.explode(pieces))) return;
    for (const auto& piece : pieces)
      if (piece && piece->isVisible()) collect(*piece, g, depth + 1);
  }
}

double planarDistance(const Point3d& a, const Point3d& b) {
  return a.to2d().distanceTo(b.to2d());
}

// Adds the snaps that depend on where the pick or base point lies. Distances to the aperture are
// not checked here; findSnap does that.
void addCurveSnaps(const Piece& piece, const Point3d& pick, int modes, const Point3d* base,
                   db::ObjectId entity, std::vector<SnapHit>& out) {
  Point2d p = pick.to2d();
  if (modes & kSnapNearest) out.push_back({piece.at(piece.closest(p)), kSnapNearest, entity});
  if (!base) return;
  Point2d b = base->to2d();
  if (modes & kSnapPerpendicular) {
    if (!piece.isArc) {
      // The foot must fall on the segment itself: from (0,0) to (10,0), base (4,3) gives t 0.4 and
      // the foot (4,0), while base (12,3) gives t 1.2 and no snap.
      double t = piece.seg.paramOf(b);
      if (t >= -1e-12 && t <= 1 + 1e-12)
        out.push_back({piece.at(piece.seg.pointAt(t)), kSnapPerpendicular, entity});
    } else if (b != piece.arc.center) {
      // The line through the base and the centre meets the circle at two opposite points, and both
      // are perpendicular feet if the arc covers them. A base at the centre has no such direction
      // and is excluded above.
      geom::Vector2d u = (b - piece.arc.center).normal() * piece.arc.radius;
      for (Point2d foot : {piece.arc.center + u, piece.arc.center - u})
        if (piece.arc.containsAngle(piece.arc.angleOf(foot), 1e-12))
          out.push_back({piece.at(foot), kSnapPerpendicular, entity});
    }
  }
  if ((modes & kSnapTangent) && piece.isArc) {
    double d = b.distanceTo(piece.arc.center), r = piece.arc.radius;
    // A base inside or on the circle gives no tangent snap.
    if (d > r) {
      // The tangent points lie acos(r/d) to either side of the direction to the base: radius 5 at
      // distance 10 gives 60 degrees each way.
      double toBase = piece.arc.angleOf(b), spread = std::acos(r / d);
      for (double a : {toBase + spread, toBase - spread})
        if (piece.arc.containsAngle(geom::normalizeAngle(a), 1e-12))
          out.push_back({piece.at(piece.arc.pointAt(a)), kSnapTangent, entity});
    }
  }
}

geom::Intersection2d meet(const Piece& a, const Piece& b) {
  if (!a.isArc && !b.isArc) return geom::intersect(a.seg, b.seg);
  if (!a.isArc) return geom::intersect(a.seg, b.arc);
  if (!b.isArc) return geom::intersect(a.arc, b.seg);
  return geom::intersect(a.arc, b.arc);
}

std::vector<Geometry> gather(const db::Database& db, const Point3d& pick, double aperture,
                             bool paperSpace) {
  Point2d lo{pick.x - aperture, pick.y - aperture}, hi{pick.x + aperture, pick.y + aperture};
  std::vector<Geometry> out;
  for (db::ObjectId id : db.spatialIndex().candidates(lo, hi)) {
    const db::Entity* e = db::objectCast<db::Entity>(db.peek(id));
    if (!e || e->inPaperSpace() != paperSpace || !isPickable(db, *e)) continue;
    Geometry g;
    // Set before the push, so it is the index this Geometry gets in the result; skipped candidates
    // use no number.
    g.owner = out.size();
    g.entity = id;
    collect(*e, g, 0);
    out.push_back(std::move(g));
  }
  return out;
}

std::vector<SnapHit> hitsOf(const std::vector<Geometry>& geometries, const Point3d& pick, int modes,
                            const Point3d* base) {
  std::vector<SnapHit> hits;
  for (const Geometry& g : geometries) {
    for (const SnapHit& h : g.points)
      if (modes & h.mode) hits.push_back(h);
    for (const Piece& piece : g.pieces)
      addCurveSnaps(piece, pick, modes, base, g.entity, hits);
  }
  if (modes & (kSnapIntersection | kSnapApparentIntersection)) {
    // Holds pointers into the caller's geometries, which stay unchanged while the pairs are tried.
    std::vector<std::pair<const Piece*, db::ObjectId>> all;
    for (const Geometry& g : geometries)
      for (const Piece& piece : g.pieces)
        all.push_back({&piece, g.entity});
    for (std::size_t i = 0; i < all.size(); ++i)
      for (std::size_t j = i + 1; j < all.size(); ++j) {
        // Pieces of one entity are not crossed with each other; otherwise the corners of a
        // polyline would also count as intersections.
        if (all[i].first->owner == all[j].first->owner) continue;
        for (const Point2d& p : meet(*all[i].first, *all[j].first).points) {
          Point3d a = all[i].first->at(p), b = all[j].first->at(p);
          // A true intersection meets in space too; apparent ones only in plan (at the height
          // of the first piece).
          double tolerance = 1e-9 * std::max({1.0, std::fabs(a.z), std::fabs(b.z)});
          // The tolerance grows with height: at Z 1000 it is 1e-6. A crossing that meets in space
          // is still reported as apparent when just that bit is set.
          if ((modes & kSnapIntersection) && std::fabs(a.z - b.z) <= tolerance)
            hits.push_back({a, kSnapIntersection, all[i].second});
          else if (modes & kSnapApparentIntersection)
            hits.push_back({a, kSnapApparentIntersection, all[i].second});
        }
      }
  }
  return hits;
}

}  // namespace

// 10 pixels in a view 50 units high on a 1000 pixel screen are 0.5 units; a height of zero or less
// counts as 1000.
double pixelsToUnits(double pixels, double viewSize, double screenHeight) {
  return pixels * viewSize / (screenHeight > 0 ? screenHeight : 1000.0);
}

bool isPickable(const db::Database& db, const db::Entity& entity) {
  if (entity.isErased() || !entity.isVisible()) return false;
  auto* layer = db::objectCast<db::LayerTableRecord>(db.peek(entity.layerId()));
  // An entity whose layer record is not found counts as being on a visible layer.
  return !layer || (!layer->isOff() && !layer->isFrozen());
}

std::vector<SnapHit> snapPointsOf(const db::Entity& entity, const Point3d& pick, int modes,
                                  const Point3d* base) {
  // With a single Geometry there is no second owner, so this gives no intersection hits.
  std::vector<Geometry> one(1);
  one[0].entity = entity.objectId();
  collect(entity, one[0], 0);
  return hitsOf(one, pick, modes, base);
}

std::optional<SnapHit> findSnap(const db::Database& db, const Point3d& pick, int modes,
                                double aperture, const Point3d* base, bool paperSpace) {
  if (modes <= 0 || (modes & kSnapsOff)) return std::nullopt;
  if (!base) modes &= ~(kSnapPerpendicular | kSnapTangent);
  std::vector<SnapHit> hits = hitsOf(gather(db, pick, aperture, paperSpace), pick, modes, base);
  double eps = 1e-9 * std::max(1.0, aperture);
  std::optional<SnapHit> best, nearest;
  double bestD = 0, nearestD = 0;
  for (const SnapHit& h : hits) {
    double d = planarDistance(h.point, pick);
    // The candidates came from a square, but the limit here is a circle: with aperture 1, a point
    // off by (0.9, 0.9) is 1.27 away and is dropped.
    if (d > aperture + eps) continue;
    // Kept apart because the nearest point of a curve is at least as close as that curve's
    // endpoints and would otherwise beat them.
    if (h.mode == kSnapNearest) {
      if (!nearest || d < nearestD) nearest = h, nearestD = d;
      continue;
    }
    // Within eps the lower bit wins: an endpoint (1) beats a quadrant (16) at the same place,
    // whichever came first.
    if (!best || d < bestD - eps || (d <= bestD + eps && h.mode < best->mode)) {
      best = h;
      bestD = d;
    }
  }
  return best ? best : nearest;
}

std::optional<Point3d> nearestPointOn(const db::Entity& entity, const Point3d& near) {
  std::vector<SnapHit> hits = snapPointsOf(entity, near, kSnapNearest);
  std::optional<Point3d> best;
  for (const SnapHit& h : hits)
    if (!best || planarDistance(h.point, near) < planarDistance(*best, near)) best = h.point;
  return best;
}

// The box is used when the entity has no pieces; with no box either, the distance is 0.
double pickDistance(const db::Entity& entity, const Point3d& pick) {
  if (auto near = nearestPointOn(entity, pick)) return planarDistance(*near, pick);
  geom::Extents3d box;
  if (!entity.extents(box)) return 0;
  // Zero while the pick is within the box's X range; for a box from 2 to 6, a pick at 9 gives 3.
  double dx = std::max({box.min().x - pick.x, 0.0, pick.x - box.max().x});
  double dy = std::max({box.min().y - pick.y, 0.0, pick.y - box.max().y});
  return std::hypot(dx, dy);
}

std::optional<int> osnapOverride(std::string_view typed) {
  static const std::pair<const char*, int> kNames[] = {
      {"ENDpoint", kSnapEndpoint},
      {"MIDpoint", kSnapMidpoint},
      {"CENter", kSnapCenter},
      {"NODe", kSnapNode},
      {"QUAdrant", kSnapQuadrant},
      {"INTersection", kSnapIntersection},
      {"INSertion", kSnapInsertion},
      {"PERpendicular", kSnapPerpendicular},
      {"TANgent", kSnapTangent},
      {"NEArest", kSnapNearest},
      {"APParent", kSnapApparentIntersection},
      {"NONe", 0},
  };
  if (!typed.empty() && typed.front() == '_') typed.remove_prefix(1);
  for (const auto& [name, mode] : kNames)
    if (abbreviates(typed, name)) return mode;
  // Unlike the 0 of NONe, which readPointAnswer keeps as an override that turns running snaps off
  // for the pick, this means the text is no snap name.
  return std::nullopt;
}

}  // namespace host::editor
