/*
 * Turns hatch boundary loops into DXF groups and back, breaks them into segments and arcs, and
 * carries them through a plane map. The writer and the reader must keep the same group order,
 * since reading walks forward once through the list. Arc angles stay as filed, negated for
 * clockwise edges, so geometry code goes through ccwArcOf or does the same negation itself.
 * Splines stay raw groups, from which later steps pick by group code.
 */
#include "host/db/hatch_loop.h"

#include <cmath>

#include "host/geom/angle.h"

namespace host::db {

namespace {

geom::Point3d flat(const geom::Point2d& p) {
  return {p.x, p.y, 0};
}

// Reads the groups of one loop in order, leniently: a group that is not where expected is
// left for the next reader.
struct GroupCursor {
  // References, not copies: each group taken moves the caller's own position, so the caller goes
  // on where the loop ended.
  const TypedValues& groups;
  std::size_t& pos;
  bool at(int code, std::size_t ahead = 0) const {
    return pos + ahead < groups.size() && groups[pos + ahead].code == code;
  }
  const TypedValue* take(int code) { return at(code) ? &groups[pos++] : nullptr; }
  geom::Point2d point(int code) {
    const TypedValue* v = take(code);
    return v ? v->point().to2d() : geom::Point2d();
  }
  double real(int code, double fallback = 0) {
    const TypedValue* v = take(code);
    return v ? v->real() : fallback;
  }
  std::int64_t integer(int code, std::int64_t fallback = 0) {
    const TypedValue* v = take(code);
    return v ? v->integer() : fallback;
  }
};

// Copies a spline edge's groups into raw in file order. The pointers that keep returns go into the
// input list, so they stay valid while raw grows.
void readSpline(GroupCursor& in, TypedValues& raw, bool lastEdge) {
  auto keep = [&](int code) {
    if (const TypedValue* v = in.take(code)) {
      raw.push_back(*v);
      return v;
    }
    return static_cast<const TypedValue*>(nullptr);
  };
  keep(94);
  const TypedValue* rational = keep(73);
  keep(74);
  const TypedValue* knots = keep(95);
  const TypedValue* controls = keep(96);
  for (std::int64_t k = 0, n = knots ? knots->integer() : 0; k < n; ++k)
    keep(40);
  for (std::int64_t c = 0, n = controls ? controls->integer() : 0; c < n; ++c) {
    keep(10);
    if (rational && rational->integer() != 0) keep(42);
  }
  // Newer files add fit data whose count shares code 97 with the loop's source objects.
  if (!in.at(97)) return;
  // A positive count is the spline's own only if a fit point 11 comes next: 97 = 3 before an 11
  // counts fit points, 97 = 2 before a 330 counts source objects. A zero before another edge must
  // be the spline's, as the source count follows the last edge; on the last edge a second 97 must
  // follow.
  std::int64_t fits = in.groups[in.pos].integer();
  bool isFitCount = fits > 0 ? in.at(11, 1) : (!lastEdge || in.at(97, 1));
  // The 97 is still unread here, so readHatchLoop finds it as the source count.
  if (!isFitCount) return;
  keep(97);
  for (std::int64_t f = 0; f < fits; ++f)
    keep(11);
  keep(12);
  keep(13);
}

// The angles a circular arc edge actually runs through, counter-clockwise.
geom::CircArc2d ccwArcOf(const HatchEdge& e) {
  if (e.counterClockwise) return {e.center, e.radius, e.startAngle, e.endAngle};
  // Clockwise from -start to -end is the same curve as counter-clockwise from -end to -start.
  // Filed angles 0 to 90 degrees run clockwise from 0 to -90, which gives -90 to 0 here.
  return {e.center, e.radius, -e.endAngle, -e.startAngle};
}

}  // namespace

HatchEdge HatchEdge::line(const geom::Point2d& a, const geom::Point2d& b) {
  HatchEdge e;
  e.type = kLine;
  e.start = a;
  e.end = b;
  return e;
}

HatchEdge HatchEdge::arc(const geom::Point2d& center, double radius, double start, double end) {
  HatchEdge e;
  e.type = kCircularArc;
  e.center = center;
  e.radius = radius;
  e.startAngle = start;
  e.endAngle = end;
  return e;
}

HatchLoop HatchLoop::fromPolyline(const geom::Polyline2d& pl, int flags) {
  HatchLoop loop;
  loop.flags = flags | kPolyline;
  loop.polyline = pl;
  for (const auto& v : pl.vertices)
    if (v.bulge != 0) loop.hasBulge = true;
  return loop;
}

bool HatchLoop::operator==(const HatchLoop& o) const {
  if (flags != o.flags || hasBulge != o.hasBulge || edges != o.edges ||
      sourceObjects != o.sourceObjects || polyline.closed != o.polyline.closed ||
      polyline.vertices.size() != o.polyline.vertices.size())
    return false;
  for (std::size_t i = 0; i < polyline.vertices.size(); ++i) {
    if (polyline.vertices[i].pt != o.polyline.vertices[i].pt ||
        polyline.vertices[i].bulge != o.polyline.vertices[i].bulge)
      return false;
  }
  return true;
}

void writeHatchLoop(const HatchLoop& loop, DxfFiler& out) {
  out.write(92, loop.flags);
  if (loop.isPolyline()) {
    // The vertices are looked at again in case bulges came in after hasBulge was set; without 72 =
    // 1 they would not be filed.
    bool bulges = loop.hasBulge;
    for (const auto& v : loop.polyline.vertices)
      if (v.bulge != 0) bulges = true;
    out.write(72, bulges ? 1 : 0);
    out.write(73, loop.polyline.closed ? 1 : 0);
    out.write(93, int(loop.polyline.vertices.size()));
    for (const auto& v : loop.polyline.vertices) {
      out.write2d(10, flat(v.pt));
      if (bulges) out.write(42, v.bulge);
    }
  } else {
    out.write(93, int(loop.edges.size()));
    for (const HatchEdge& e : loop.edges) {
      out.write(72, e.type);
      switch (e.type) {
        case HatchEdge::kLine:
          out.write2d(10, flat(e.start));
          out.write2d(11, flat(e.end));
          break;
        case HatchEdge::kCircularArc:
          out.write2d(10, flat(e.center));
          out.write(40, e.radius);
          out.write(50, geom::toDegrees(e.startAngle));
          out.write(51, geom::toDegrees(e.endAngle));
          out.write(73, e.counterClockwise ? 1 : 0);
          break;
        case HatchEdge::kEllipticArc:
          out.write2d(10, flat(e.center));
          out.write2d(11, geom::Point3d(e.majorAxis.x, e.majorAxis.y, 0));
          out.write(40, e.minorRatio);
          out.write(50, geom::toDegrees(e.startAngle));
          out.write(51, geom::toDegrees(e.endAngle));
          out.write(73, e.counterClockwise ? 1 : 0);
          break;
        default:
          // Control and fit points of a boundary spline are 2-D in files.
          for (const TypedValue& v : e.splineGroups) {
            if (v.isPoint())
              out.write2d(v.code, v.point());
            else
              out.write(v);
          }
          break;
      }
    }
  }
  // Written even when zero: a last spline whose own fit count is 0 is told from the source count
  // by the second 97 behind it.
  out.write(97, int(loop.sourceObjects.size()));
  for (ObjectId id : loop.sourceObjects)
    out.write(330, id);
}

// On false, loop holds the vertices or edges read so far and pos stands at the group that did not
// fit, or at the end.
bool readHatchLoop(int flags, const TypedValues& groups, std::size_t& pos, HatchLoop& loop) {
  GroupCursor in{groups, pos};
  loop = HatchLoop();
  loop.flags = flags;
  if (loop.isPolyline()) {
    loop.hasBulge = in.integer(72) != 0;
    loop.polyline.closed = in.integer(73, 1) != 0;
    std::int64_t n = in.integer(93);
    for (std::int64_t i = 0; i < n; ++i) {
      if (!in.at(10)) return false;
      geom::PolylineVertex2d v;
      v.pt = in.point(10);
      v.bulge = in.real(42);
      loop.polyline.vertices.push_back(v);
    }
  } else {
    std::int64_t n = in.integer(93);
    for (std::int64_t i = 0; i < n; ++i) {
      if (!in.at(72)) return false;
      HatchEdge e;
      e.type = int(in.integer(72));
      switch (e.type) {
        case HatchEdge::kLine:
          e.start = in.point(10);
          e.end = in.point(11);
          break;
        case HatchEdge::kCircularArc:
        case HatchEdge::kEllipticArc:
          e.center = in.point(10);
          if (e.type == HatchEdge::kEllipticArc) e.majorAxis = in.point(11).asVector();
          if (e.type == HatchEdge::kCircularArc)
            e.radius = in.real(40);
          else
            e.minorRatio = in.real(40, 1);
          e.startAngle = geom::toRadians(in.real(50));
          // Missing angles give 0 to 360 degrees, a full turn.
          e.endAngle = geom::toRadians(in.real(51, 360));
          e.counterClockwise = in.integer(73, 1) != 0;
          break;
        default:
          readSpline(in, e.splineGroups, i + 1 == n);
          break;
      }
      loop.edges.push_back(std::move(e));
    }
  }
  // The 330 check ends the list early without failing: a count of 3 with two handles gives two
  // objects and still true.
  std::int64_t sources = in.integer(97);
  for (std::int64_t i = 0; i < sources && in.at(330); ++i)
    loop.sourceObjects.push_back(in.take(330)->id());
  return true;
}

std::vector<LoopPiece> loopPieces(const HatchLoop& loop) {
  std::vector<LoopPiece> out;
  auto segment = [&](geom::Point2d a, geom::Point2d b) { out.push_back({false, a, b, {}}); };
  if (loop.isPolyline()) {
    const geom::Polyline2d& pl = loop.polyline;
    for (std::size_t i = 0; i < pl.segmentCount(); ++i) {
      geom::Polyline2d::Segment s = pl.segment(i);
      if (auto arc = geom::bulgeToArc(s.start, s.end, s.bulge))
        out.push_back({true, s.start, s.end, arc->arc()});
      else
        segment(s.start, s.end);
    }
    if (pl.vertices.size() == 1) segment(pl.vertices[0].pt, pl.vertices[0].pt);
    return out;
  }
  for (const HatchEdge& e : loop.edges) {
    switch (e.type) {
      case HatchEdge::kLine:
        segment(e.start, e.end);
        break;
      case HatchEdge::kCircularArc: {
        geom::CircArc2d a = ccwArcOf(e);
        out.push_back({true, a.startPoint(), a.endPoint(), a});
        break;
      }
      case HatchEdge::kEllipticArc: {
        double from = e.counterClockwise ? e.startAngle : -e.endAngle;
        double to = e.counterClockwise ? e.endAngle : -e.startAngle;
        double sweep = geom::ccwAngle(from, to);
        // A sweep of zero stands for the full ellipse, not an empty one.
        if (sweep == 0) sweep = geom::kTwoPi;
        // The angles are parameters, not directions from the center: with a major half-axis of 4
        // and a ratio of 0.5, t = 45 degrees lies 2.83 along the major and 1.41 along the minor
        // axis.
        geom::Vector2d minor = e.majorAxis.perp() * e.minorRatio;
        auto at = [&](double t) {
          return e.center + e.majorAxis * std::cos(t) + minor * std::sin(t);
        };
        constexpr int kSteps = 64;
        // The step count is fixed, so a full ellipse gets chords of 5.625 degrees and a quarter
        // about 1.4.
        for (int k = 0; k < kSteps; ++k)
          segment(at(from + sweep * k / kSteps), at(from + sweep * (k + 1) / kSteps));
        break;
      }
      default: {
        std::vector<geom::Point2d> controls;
        for (const TypedValue& v : e.splineGroups)
          if (v.code == 10) controls.push_back(v.point().to2d());
        for (std::size_t k = 0; k + 1 < controls.size(); ++k)
          segment(controls[k], controls[k + 1]);
        if (controls.size() == 1) segment(controls[0], controls[0]);
        break;
      }
    }
  }
  return out;
}

void transformHatchLoop(HatchLoop& loop, const std::function<geom::Point2d(geom::Point2d)>& point,
                        const std::function<geom::Vector2d(geom::Vector2d)>& vector, bool mirrored,
                        double scale) {
  for (auto& v : loop.polyline.vertices) {
    v.pt = point(v.pt);
    // The sign of a bulge is its turning direction, which a mirror reverses; its size is unchanged
    // by uniform scaling.
    if (mirrored) v.bulge = -v.bulge;
  }
  for (HatchEdge& e : loop.edges) {
    switch (e.type) {
      case HatchEdge::kLine:
        e.start = point(e.start);
        e.end = point(e.end);
        break;
      case HatchEdge::kCircularArc: {
        geom::CircArc2d before = ccwArcOf(e);
        geom::Point2d c = point(e.center);
        bool ccw = e.counterClockwise != mirrored;
        e.radius *= scale;
        // A full circle keeps its angles: its two ends map to one point, and angles measured from
        // them would lose the full turn.
        if (!before.isFullCircle()) {
          // The ends the arc actually runs between, in its running order.
          geom::Point2d first = point(e.counterClockwise ? before.startPoint() : before.endPoint());
          geom::Point2d last = point(e.counterClockwise ? before.endPoint() : before.startPoint());
          // Measuring from the mapped center to the mapped ends brings in turning and mirroring at
          // once. A counter-clockwise arc from 0 to 90 degrees mirrored in the x axis ends at -90;
          // it becomes clockwise, so negating gives filed angles 0 to 90 again.
          double a1 = geom::angleFromTo(c, first), a2 = geom::angleFromTo(c, last);
          e.startAngle = ccw ? a1 : geom::normalizeAngle(-a1);
          e.endAngle = ccw ? a2 : geom::normalizeAngle(-a2);
        }
        e.center = c;
        e.counterClockwise = ccw;
        break;
      }
      case HatchEdge::kEllipticArc:
        e.center = point(e.center);
        // The angles stay as they are because they count from the major axis, which moves with the
        // map. A mirror only reverses the running direction.
        e.majorAxis = vector(e.majorAxis);
        e.counterClockwise = e.counterClockwise != mirrored;
        break;
      default:
        for (TypedValue& v : e.splineGroups) {
          // Points take the whole map, while 12 and 13 take only its vector part, so a shift
          // leaves them alone. Knots (40) and weights (42) do not change.
          if (v.code == 10 || v.code == 11) v.value = geom::Point3d(point(v.point().to2d()), 0);
          if (v.code == 12 || v.code == 13) {
            geom::Vector2d d = vector(v.point().to2d().asVector());
            v.value = geom::Point3d(d.x, d.y, 0);
          }
        }
        break;
    }
  }
}

// Splines do not count, since their control points can be mapped one by one.
bool hatchLoopHasCurves(const HatchLoop& loop) {
  for (const auto& v : loop.polyline.vertices)
    if (v.bulge != 0) return true;
  for (const HatchEdge& e : loop.edges)
    if (e.type == HatchEdge::kCircularArc || e.type == HatchEdge::kEllipticArc) return true;
  return false;
}

}  // namespace host::db
