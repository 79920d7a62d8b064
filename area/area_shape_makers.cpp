// The piece makers: each piece is measured in metres from numbers rounded as they are written,
// so that the stored area is its formula recomputed from the printed numbers.
#include <cmath>
#include <cstdio>
#include <numbers>

#include "area/area_config.h"
#include "area/area_polygon.h"
#include "area/area_records.h"
#include "area/outline_geometry.h"
#include "host/db/database.h"
#include "runtime/entity_helpers.h"
#include "runtime/host_calls.h"
#include "runtime/layer_variants.h"

namespace qv::area {

using host::geom::Point3d;
using host::geom::Vector3d;

namespace {

const CAreaConfigDlg& settings() {
  return areaConfig.get();
}

// Noise below a micrometre (a turned or far-off outline's rounding) must not tip a number
// over a rounding or cut-off edge.
double snapped(double value) {
  return RoundToDecimals(value, 9);
}

// A length in drawing units as metres, or an angle in degrees, rounded as formulas print it.
double calcNumber(double value) {
  const CAreaConfigDlg& c = settings();
  return roundArea(snapped(value), c.DigitCalc, c.RoundUpCalc);
}

double metres(double millimetres) {
  return calcNumber(millimetres / 1000);
}

// Prints with the same DigitCalc that calcNumber rounds to, so the text shows the very number the
// area is computed from.
std::string printed(double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", settings().DigitCalc, value);
  return buf;
}

double pieceArea(double value) {
  const CAreaConfigDlg& c = settings();
  return roundArea(value, c.DigitArea, c.RoundUpArea);
}

Point3d toward(const Point3d& from, const Point3d& to, double distance) {
  const double length = flatDistance(from, to);
  if (length == 0) return from;
  return from + (to - from) * (distance / length);
}

}  // namespace

void CAreaPolygon::useLineLayer() const {
  const CAreaConfigDlg& c = qv::area::settings();
  SetCurrentLayer(c.LayerLine.c_str(), static_cast<short>(c.ColorLine), "CONTINUOUS");
}

void CAreaPolygon::useTextLayer() const {
  const CAreaConfigDlg& c = qv::area::settings();
  SetCurrentLayer(c.LayerText.c_str(), static_cast<short>(c.ColorText), "CONTINUOUS");
}

host::db::ObjectId CAreaPolygon::drawLine(const Point3d& a, const Point3d& b) const {
  host::db::ObjectId id;
  AddLineEntity(id, a, b, 256);
  return id;
}

void CAreaPolygon::forgetLine(host::db::ObjectId id) {
  if (id.isNull()) return;
  std::erase(g_AreaEntityIds, id);
  host::db::Database* db = id.database();
  host::db::Entity* line = nullptr;
  if (db && db->open(line, id, host::db::OpenMode::kForWrite) == host::ErrorStatus::eOk) {
    line->erase();
    line->close();
  }
}

// To be called only once the piece is certain: NextPieceNumber drops a trailing total row, and the
// number is used up by the row appended at the end. The circle's radius equals the text height.
void CAreaPolygon::finishPiece(const Point3d& label, std::string formula, double area,
                               bool subtract) {
  const double s = qv::area::settings().TextHeight * m_dScale;
  const int number = NextPieceNumber();
  useLineLayer();
  host::db::ObjectId circle;
  AddCircleEntity(circle, label, s, 256);
  AddAreaEntity(circle);
  useTextLayer();
  host::db::ObjectId text;
  // The text helper takes UCS coordinates and the circle helper world ones, so only the text's
  // point is converted.
  AddTextEntity(text, std::to_string(number), qv::toUcs(label), s, 0, 1, 2);
  AddAreaEntity(text);
  // Rounding comes before the sign change, so a subtracted piece has the same digits as an added
  // one: at two digits to the nearest, 12.346 becomes 12.35 and is stored as -12.35.
  area = qv::area::pieceArea(area);
  if (subtract) {
    formula = "-(" + formula + ")";
    area = -area;
  }
  AppendPieceItem(number, formula, area, text);
}

void CAreaPolygon::MakeRectanglePiece(const Point3d& a, const Point3d& b, const Point3d& c,
                                      const Point3d&) {
  const Point3d label = host::geom::midpoint(a, c);
  // Both sides are rounded before they are multiplied: 4004 by 3000 at two digits to the nearest
  // gives 4.00 X 3.00 and an area of 12, not 12.012.
  const double sideA = qv::area::metres(qv::area::flatDistance(a, b));
  const double sideB = qv::area::metres(qv::area::flatDistance(b, c));
  finishPiece(label, qv::area::printed(sideA) + " X " + qv::area::printed(sideB), sideA * sideB,
              m_nSign == -1);
}

// A right triangle is measured by its two legs, any other by its longest side and the height onto
// it. Both refusals return before a line is drawn or a number taken, so a refused piece leaves no
// gap in the numbering.
bool CAreaPolygon::MakeTrianglePiece(const Point3d& a, const Point3d& b, const Point3d& c) {
  using qv::area::flatDistance;
  useLineLayer();
  const double s = qv::area::settings().TextHeight * m_dScale, m = s * 0.5;
  const Point3d* corners[3] = {&b, &c, &a};  // the right angle is looked for at B, C, then A
  const Point3d* right = nullptr;
  const Point3d *leg1 = nullptr, *leg2 = nullptr;
  for (int k = 0; k < 3 && !right; ++k) {
    const Point3d& r = *corners[k];
    const Point3d& p = *corners[(k + 2) % 3];
    const Point3d& q = *corners[(k + 1) % 3];
    if (qv::area::cornerDegrees(p, r, q) == 90) {
      right = &r;
      leg1 = &p;
      leg2 = &q;
    }
  }
  double base = 0, height = 0;
  Point3d label;
  if (right) {
    const double l1 = flatDistance(*right, *leg1), l2 = flatDistance(*right, *leg2);
    base = qv::area::metres(std::max(l1, l2));
    height = qv::area::metres(std::min(l1, l2));
    if (base == 0 || height == 0) return false;
    const Point3d pa = qv::area::toward(*right, *leg1, m);
    const Point3d pc = qv::area::toward(*right, *leg2, m);
    // The fourth corner of the square right-angle mark, whose side is half the text height.
    const Point3d k = pa + (pc - *right);
    AddAreaEntity(drawLine(pa, k));
    AddAreaEntity(drawLine(k, pc));
    label = host::geom::midpoint(*right, host::geom::midpoint(*leg1, *leg2));
  } else {
    // The longest side is the base, ties in the order AB, BC, CA.
    const Point3d* ends[3][3] = {{&a, &b, &c}, {&b, &c, &a}, {&c, &a, &b}};
    int longest = 0;
    double length = flatDistance(a, b);
    for (int k = 1; k < 3; ++k)
      if (const double l = flatDistance(*ends[k][0], *ends[k][1]); l > length) {
        longest = k;
        length = l;
      }
    const Point3d &p = *ends[longest][0], &q = *ends[longest][1], &apex = *ends[longest][2];
    // Projects the apex on the base as a fraction of its length. With P (0,0), Q (10,0) and apex
    // (4,3), t is 40 / 100 = 0.4, the foot (4,0) and the height 3. Since the base is the longest
    // side, the foot falls between its ends.
    const double t =
        ((apex.x - p.x) * (q.x - p.x) + (apex.y - p.y) * (q.y - p.y)) / (length * length);
    const Point3d foot = p + (q - p) * t;
    base = qv::area::metres(length);
    height = qv::area::metres(flatDistance(apex, foot));
    if (base == 0 || height == 0) return false;
    AddAreaEntity(drawLine(apex, foot));
    // The direction from foot to apex turns the mark with the triangle: one side of the square
    // runs along the base, the other up the height line.
    const double theta = std::atan2(apex.y - foot.y, apex.x - foot.x);
    const Point3d p1 = qv::polar(foot, theta - std::numbers::pi / 2, m);
    const Point3d k = qv::polar(p1, theta, m);
    const Point3d p3 = qv::polar(foot, theta, m);
    AddAreaEntity(drawLine(p1, k));
    AddAreaEntity(drawLine(k, p3));
    label = host::geom::midpoint(foot, apex);
  }
  finishPiece(label, qv::area::printed(base) + " X " + qv::area::printed(height) + " / 2",
              base * height * 0.5, m_nSign == -1);
  return true;
}

// The segment between chord and arc becomes a piece of its own: sector minus triangle below a half
// circle, sector plus triangle above it. The result depends on the outline's corners too, since
// IsInside decides the sign.
void CAreaPolygon::MakeArcPieces() {
  const CAreaConfigDlg& config = qv::area::settings();
  for (const AreaArc& arc : m_arcs) {
    const double bulge = std::fabs(arc.bulge);
    // The bulge is the tangent of a quarter of the arc's angle: 1 gives 180 degrees, 0.4142 gives
    // 90.
    const double theta = 4 * std::atan(bulge);
    const double chord = qv::area::flatDistance(arc.start, arc.end);
    if (chord == 0) continue;
    const Point3d mid = host::geom::midpoint(arc.start, arc.end);
    // A positive bulge turns counter-clockwise: the arc stands to the right of start to end.
    const Vector3d along = (arc.end - arc.start) / chord;
    const Vector3d bulgeSide =
        arc.bulge > 0 ? Vector3d(along.y, -along.x, 0) : Vector3d(-along.y, along.x, 0);
    // A traced half circle's bulge may miss 1 by a rounding.
    const bool half = qv::area::snapped(bulge) == 1, minor = !half && bulge < 1;
    // Distance from the chord to the centre. Beyond a half circle the tangent is negative, hence
    // the absolute value; the next line puts the centre opposite the bulge for a minor arc and on
    // the bulge side for a major one.
    const double apothem = half ? 0 : (chord / 2) / std::fabs(std::tan(theta / 2));
    const Point3d centre = minor ? mid - bulgeSide * apothem : mid + bulgeSide * apothem;
    const double radius = half ? chord / 2 : qv::area::flatDistance(arc.start, centre);
    // Half the segment's depth, so the label sits midway between chord and arc; a minor arc with
    // radius 1414 and apothem 1000 gives 207.
    const double rise = half ? radius / 2 : minor ? (radius - apothem) / 2 : (radius + apothem) / 2;
    const Point3d label = mid + bulgeSide * rise;

    const double r = qv::area::metres(radius),
                 degrees = qv::area::calcNumber(RadiansToDegrees(theta));
    const double c = qv::area::metres(chord), h = qv::area::metres(apothem);
    const std::string pi = config.GetPiText();
    std::string formula = pi + " X " + qv::area::printed(r) + " X " + qv::area::printed(r);
    double area = config.Pi * r * r;
    if (half) {
      formula += " X 180/360";
      area *= 0.5;
    } else {
      formula += " X " + qv::area::printed(degrees) + "/360 " + (minor ? "-" : "+") + " " +
                 qv::area::printed(c) + " X " + qv::area::printed(h) + " / 2";
      // For a chord of 2000 and 90 degrees, at two digits to the nearest, r is 1.41, c 2.00 and h
      // 1.00: the quarter sector is about 1.56 and the triangle 1.00, leaving 0.56.
      area = area * degrees / 360 + (minor ? -1 : 1) * c * h * 0.5;
    }
    // An arc bulging into the outline takes its segment away from an added outline.
    const bool inside = IsInside(label, centre) == 1;
    useLineLayer();
    AddAreaEntity(drawLine(arc.start, arc.end));
    // Lying inside reverses the outline's own sign: an inward arc is taken from an added outline
    // and given back to a subtracted one, while an outward arc follows the outline.
    finishPiece(label, formula, area, inside ? m_nSign == 1 : m_nSign == -1);
  }
}

}  // namespace qv::area
