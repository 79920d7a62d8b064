/*
 * Stores a hatch as boundary loops, pattern lines and seed points in the plane given by a normal
 * and an elevation, and files, transforms and measures it. Its groups repeat and depend on order,
 * so reading and writing are coded by hand beside the field table. Reading first gathers the
 * groups, then steps through them with one shared position that nested runs advance. Transforming
 * maps the 2D data through world coordinates into the new plane.
 */
#include "host/db/hatch.h"

#include <cmath>

#include "host/db/angle_field.h"
#include "host/db/complex_fields.h"
#include "host/db/entity_clip.h"
#include "host/geom/ucs.h"

namespace host::db {

// Holds only the single-valued groups; loops, pattern lines and seeds repeat under the same codes
// and have no entry here.
const FieldTable& hatchFields() {
  static const FieldTable table = [] {
    // The elevation travels as the Z of a point with zero X and Y. The code 0 given by the getter
    // is replaced in writeField.
    Field elevation{10, "elevation",
                    [](const DbObject& o, const Database*) {
                      return TypedValue(
                          0, geom::Point3d(0, 0, static_cast<const Hatch&>(o).elevation_));
                    },
                    [](DbObject& o, const TypedValue& v, Database*) {
                      static_cast<Hatch&>(o).elevation_ = v.point().z;
                    },
                    nullptr};
    return FieldTable{
        {"AcDbHatch",
         {elevation, field<&Hatch::normal_>(210, "normal"),
          field<&Hatch::patternName_>(2, "patternName"), field<&Hatch::solid_>(70, "solidFill"),
          field<&Hatch::associative_>(71, "associative"), field<&Hatch::style_>(75, "hatchStyle"),
          field<&Hatch::patternType_>(76, "patternType"),
          degreesField<&Hatch::patternAngle_>(52, "patternAngle"),
          field<&Hatch::patternScale_>(41, "patternScale"),
          field<&Hatch::patternDouble_>(77, "patternDouble"),
          optionalField<&Hatch::pixelSize_>(47, "pixelSize")}}};
  }();
  return table;
}

const FieldTable& Hatch::kindFields() const {
  return hatchFields();
}

// Turning the fill on also selects the predefined SOLID pattern; turning it off leaves the pattern
// as it is.
void Hatch::setSolidFill(bool solid) {
  solid_ = solid;
  if (solid) setPattern(kPredefined, "SOLID");
}

// The order carries meaning: group 10 is the elevation before the loops and a seed point after 98,
// and the counts in 91, 78 and 98 tell the reader how long each run may be.
void Hatch::dxfOutFields(DxfFiler& out) const {
  writeFields(entityCommonFields(), *this, out);
  out.write(100, "AcDbHatch");
  out.write(10, geom::Point3d(0, 0, elevation_));
  out.write(210, geom::Point3d(normal_.x, normal_.y, normal_.z));
  out.write(2, patternName_);
  out.write(70, solid_ ? 1 : 0);
  out.write(71, associative_ ? 1 : 0);
  out.write(91, int(loops_.size()));
  for (const HatchLoop& loop : loops_)
    writeHatchLoop(loop, out);
  out.write(75, style_);
  out.write(76, patternType_);
  if (solid_ && (patternAngle_ != 0 || patternScale_ != 1)) {
    // A solid fill keeps the angle and scale a file stated for its pattern.
    out.write(52, geom::toDegrees(patternAngle_));
    out.write(41, patternScale_);
  }
  if (!solid_) {
    out.write(52, geom::toDegrees(patternAngle_));
    out.write(41, patternScale_);
    out.write(77, patternDouble_ ? 1 : 0);
    out.write(78, int(lines_.size()));
    for (const HatchPatternLine& l : lines_) {
      out.write(53, geom::toDegrees(l.angle));
      out.write(43, l.base.x);
      out.write(44, l.base.y);
      out.write(45, l.offset.x);
      out.write(46, l.offset.y);
      out.write(79, int(l.dashes.size()));
      for (double d : l.dashes)
        out.write(49, d);
    }
  }
  if (pixelSize_ != 0) out.write(47, pixelSize_);
  out.write(98, int(seeds_.size()));
  for (const geom::Point2d& s : seeds_)
    out.write2d(10, geom::Point3d(s.x, s.y, 0));
  // Groups found after the seeds go back last, in the order they were read.
  for (const TypedValue& v : trailing_)
    out.write(v);
}

void Hatch::dxfInFields(DxfFiler& in) {
  // Gathered first because the nested runs look ahead at the next code before taking it.
  TypedValues groups;
  for (TypedValue v; in.next(v);)
    groups.push_back(std::move(v));
  Database* db = in.database();
  // The lists are emptied so that a second reading replaces them; single values that the data
  // leaves out keep their present state.
  loops_.clear();
  lines_.clear();
  seeds_.clear();
  trailing_.clear();
  bool seedsRead = false;
  std::size_t pos = 0;
  while (pos < groups.size()) {
    const TypedValue& v = groups[pos++];
    // After the seeds every group is kept unread, even one with a code known below: with (98 . 1)
    // and two points, the second point lands here and does not change the elevation.
    if (seedsRead) {
      trailing_.push_back(v);
      continue;
    }
    switch (v.code) {
      case 100:
        break;
      case 10:
        elevation_ = v.point().z;
        break;
      case 210:
        normal_ = v.point().asVector();
        break;
      case 2:
        patternName_ = v.str();
        break;
      case 70:
        solid_ = v.integer() != 0;
        break;
      case 71:
        associative_ = v.integer() != 0;
        break;
      case 75:
        style_ = int(v.integer());
        break;
      case 76:
        patternType_ = int(v.integer());
        break;
      case 52:
        patternAngle_ = geom::toRadians(v.real());
        break;
      case 41:
        patternScale_ = v.real();
        break;
      case 77:
        patternDouble_ = v.integer() != 0;
        break;
      case 47:
        pixelSize_ = v.real();
        break;
      case 91:
        // The count is only an upper limit. With (91 . 3) and two loops, the third pass finds no
        // 92 and stops, and the outer loop goes on from that group.
        for (std::int64_t i = 0, n = v.integer(); i < n && pos < groups.size(); ++i) {
          if (groups[pos].code != 92) break;
          int flags = int(groups[pos++].integer());
          HatchLoop loop;
          bool complete = readHatchLoop(flags, groups, pos, loop);
          loops_.push_back(std::move(loop));
          // The loop that ended early is kept as far as it was read.
          if (!complete) {
            in.reportError("HATCH: boundary loop ends early");
            break;
          }
        }
        break;
      case 78:
        // A count past the pattern lines that follow makes no more of them.
        for (std::int64_t i = 0, n = v.integer();
             i < n && pos < groups.size() && groups[pos].code == 53; ++i) {
          HatchPatternLine l;
          // Takes a group only when it is the next one. If 44 is missing, base.y keeps its default
          // and the 45 that follows is still read as the offset.
          auto take = [&](int code, double& out) {
            if (pos < groups.size() && groups[pos].code == code) out = groups[pos++].real();
          };
          double angle = 0;
          take(53, angle);
          l.angle = geom::toRadians(angle);
          take(43, l.base.x);
          take(44, l.base.y);
          take(45, l.offset.x);
          take(46, l.offset.y);
          double count = 0;
          take(79, count);
          for (int d = 0; d < int(count) && pos < groups.size() && groups[pos].code == 49; ++d)
            l.dashes.push_back(groups[pos++].real());
          lines_.push_back(std::move(l));
        }
        break;
      case 98:
        for (std::int64_t i = 0, n = v.integer();
             i < n && pos < groups.size() && groups[pos].code == 10; ++i)
          seeds_.push_back(groups[pos++].point().to2d());
        seedsRead = true;
        break;
      default:
        // Remaining codes are tried as common entity groups; those unknown there too are dropped.
        if (const Field* f = findField(entityCommonFields(), v.code)) f->set(*this, v, db);
        break;
    }
  }
}

ErrorStatus Hatch::transformBy(const geom::Matrix3d& m) {
  if (!writable()) return ErrorStatus::eNotOpenForWrite;
  // Unequal scaling would turn circular arcs into ellipses. The refusal comes before anything is
  // changed, so the hatch stays whole.
  if (!m.isUniformScaled()) {
    for (const HatchLoop& loop : loops_)
      if (hatchLoopHasCurves(loop)) return ErrorStatus::eNotApplicable;
  }
  geom::OcsAxes axes = geom::ocsAxes(normal_);
  bool mirrored = m.determinant() < 0;
  // The new normal comes from the images of the plane's axes, and a mirror reverses their cross
  // product. Mirroring X with normal (0,0,1) gives (-1,0,0) x (0,1,0) = (0,0,-1), which the
  // negation turns back to (0,0,1).
  geom::Vector3d n = m.applyVector(axes.xAxis).cross(m.applyVector(axes.yAxis)).normal();
  if (mirrored) n = -n;
  // No normal is left when the plane collapses to a line or a point.
  if (n.length() == 0) return ErrorStatus::eDegenerateGeometry;
  // Goes from the old plane to world, through the matrix, and into the new plane. It reads
  // elevation_ and normal_, so both must keep their old values until all points are mapped.
  auto point3 = [&](geom::Point2d p) {
    return geom::wcsToOcs(m.apply(geom::ocsToWcs(geom::Point3d(p, elevation_), normal_)), n);
  };
  auto point = [&](geom::Point2d p) { return point3(p).to2d(); };
  geom::Point2d origin = point({0, 0});
  // Subtracting the image of the origin removes the translation: a move by (5,0) leaves the vector
  // (1,0) unchanged.
  auto vector = [&](geom::Vector2d v) { return point({v.x, v.y}) - origin; };
  geom::Vector2d xImage = vector({1, 0});
  // Scale and turn are measured on the image of the X axis: doubling and rotating by 90 degrees
  // about Z gives (0,2), so scale 2 and turn 90 degrees.
  double scale = xImage.length();
  double turn = xImage.angle();
  for (HatchLoop& loop : loops_)
    transformHatchLoop(loop, point, vector, mirrored, scale);
  for (HatchPatternLine& l : lines_) {
    l.base = point(l.base);
    l.offset = vector(l.offset);
    l.angle = geom::normalizeAngle(l.angle + turn);
    for (double& d : l.dashes)
      d *= scale;
  }
  for (geom::Point2d& s : seeds_)
    s = point(s);
  // Last user of the old plane; normal_ may change only after it.
  elevation_ = point3({0, 0}).z;
  normal_ = n;
  patternAngle_ = geom::normalizeAngle(patternAngle_ + turn);
  patternScale_ *= scale;
  return ErrorStatus::eOk;
}

bool Hatch::extents(geom::Extents3d& out) const {
  out = geom::Extents3d();
  geom::Extents2d box;
  for (const HatchLoop& loop : loops_) {
    for (const LoopPiece& p : loopPieces(loop)) {
      if (p.isArc) {
        box.addExtents(p.arc.extents());
      } else {
        box.addPoint(p.a);
        box.addPoint(p.b);
      }
    }
  }
  // Without any loop pieces there is no box to give.
  if (box.isEmpty()) return false;
  // The box is taken in the hatch's plane and its four corners are moved to world, so a tilted or
  // rotated plane can give extents larger than the outline.
  for (const geom::Point2d& c : {box.min(), box.max(), geom::Point2d(box.min().x, box.max().y),
                                 geom::Point2d(box.max().x, box.min().y)})
    out.addPoint(geom::ocsToWcs(geom::Point3d(c, elevation_), normal_));
  return true;
}

bool Hatch::crossesRect(const geom::Point2d& lo, const geom::Point2d& hi) const {
  // Only with the normal along +Z do entity X and Y equal world X and Y, so that the pieces can be
  // compared with the rectangle directly.
  if (!(normal_.x == 0 && normal_.y == 0 && normal_.z > 0)) return Entity::crossesRect(lo, hi);
  for (const HatchLoop& loop : loops_) {
    for (const LoopPiece& p : loopPieces(loop)) {
      bool meets = p.isArc ? arcMeetsRect(p.arc.center, p.arc.radius, p.arc.startAngle,
                                          p.arc.endAngle, lo, hi)
                           : segmentMeetsRect(p.a, p.b, lo, hi);
      if (meets) return true;
    }
  }
  return false;
}

// The boundary's source objects are references as well, so each id is replaced in place by what
// the map returns.
void Hatch::remapReferences(const std::function<ObjectId(ObjectId)>& map) {
  Entity::remapReferences(map);
  for (HatchLoop& loop : loops_)
    for (ObjectId& id : loop.sourceObjects)
      id = map(id);
}

}  // namespace host::db
