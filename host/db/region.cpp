#include "host/db/region.h"

#include <algorithm>
#include <cmath>

#include "host/db/arc.h"
#include "host/db/field_splice.h"
#include "host/db/line.h"

namespace host::db {

namespace {

// The character coding of body text in groups 1 and 3: each character but the space becomes
// 159 minus its code. A caret that results goes out in the file as "^ ", as every caret of a
// DXF string does.
std::string satCoded(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c != ' ') c = char(159 - static_cast<unsigned char>(c));
  return out;
}

constexpr std::size_t kSatGroupChars = 255;

}  // namespace

const FieldTable& regionFields() {
  static const FieldTable table{
      {"AcDbModelerGeometry",
       {field<&Region::modelerVersion_>(70, "modelerVersion"),
        Field{1, "body",
              [](const DbObject& o, const Database*) {
                const auto& r = static_cast<const Region&>(o);
                return TypedValue(1, r.sat_.empty() ? std::string() : satCoded(r.sat_[0]));
              },
              [](DbObject& o, const TypedValue& v, Database*) {
                static_cast<Region&>(o).sat_.push_back(satCoded(v.str()));
              },
              [](const DbObject& o) { return static_cast<const Region&>(o).sat_.empty(); }},
        Field{3, "bodyMore",
              [](const DbObject&, const Database*) { return TypedValue(3, std::string()); },
              [](DbObject& o, const TypedValue& v, Database*) {
                auto& r = static_cast<Region&>(o);
                if (!r.sat_.empty()) r.sat_.back() += satCoded(v.str());
              },
              [](const DbObject&) { return true; }},
        Field{290, "hasUid",
              [](const DbObject& o, const Database*) {
                return TypedValue(290, std::int64_t(static_cast<const Region&>(o).uidFlag_));
              },
              [](DbObject& o, const TypedValue& v, Database*) {
                auto& r = static_cast<Region&>(o);
                r.uidFlag_ = int(v.integer());
                r.hasUid_ = true;
              },
              [](const DbObject& o) { return !static_cast<const Region&>(o).hasUid_; }},
        Field{2, "uid",
              [](const DbObject& o, const Database*) {
                return TypedValue(2, static_cast<const Region&>(o).uid_);
              },
              [](DbObject& o, const TypedValue& v, Database*) {
                auto& r = static_cast<Region&>(o);
                r.uid_ = v.str();
                r.hasUid_ = true;
              },
              [](const DbObject& o) { return !static_cast<const Region&>(o).hasUid_; }}}}};
  return table;
}

Region::Region(const std::vector<geom::RegionFace>& faces, double elevation, std::string_view date)
    : date_(date) {
  setSatLines(geom::writeSatRegion(faces, elevation, date));
}

const FieldTable& Region::kindFields() const {
  return regionFields();
}

void Region::setSatLines(std::vector<std::string> lines) {
  sat_ = std::move(lines);
  faces_ = geom::readSatRegion(sat_);
}

void Region::dxfOutFields(DxfFiler& filer) const {
  writeFields(entityCommonFields(), *this, filer);
  writeFieldsSplicing(kindFields(), *this, filer, 1, [&] {
    for (const std::string& line : sat_) {
      std::string coded = satCoded(line);
      // Lines past the group's length (a caret counting two) go on in groups 3.
      int code = 1;
      for (std::size_t at = 0; at < coded.size() || code == 1; code = 3) {
        std::size_t n = 0;
        for (std::size_t length = 0; at + n < coded.size(); ++n) {
          length += coded[at + n] == '^' ? 2 : 1;
          if (length > kSatGroupChars) break;
        }
        filer.write(code, coded.substr(at, n));
        at += n;
      }
    }
  });
}

void Region::dxfInFields(DxfFiler& filer) {
  // A list that names the body replaces it; one that does not keeps it.
  std::vector<std::string> kept = std::move(sat_);
  sat_.clear();
  Entity::dxfInFields(filer);
  if (sat_.empty()) sat_ = std::move(kept);
  faces_ = geom::readSatRegion(sat_);
}

double Region::area() const {
  double a = 0;
  if (faces_)
    for (const geom::RegionFace& f : faces_->faces)
      a += f.area();
  return a;
}

double Region::perimeter() const {
  double p = 0;
  if (faces_)
    for (const geom::RegionFace& f : faces_->faces) {
      p += f.outer.length();
      for (const geom::Polyline2d& h : f.holes)
        p += h.length();
    }
  return p;
}

namespace {

bool transformLoop(geom::Polyline2d& loop, const geom::Matrix3d& m, double z, bool mirrored,
                   double& newZ) {
  for (geom::PolylineVertex2d& v : loop.vertices) {
    geom::Point3d p = m.apply(geom::Point3d(v.pt, z));
    if (std::abs(p.z - newZ) > 1e-9 * std::max(1.0, std::abs(newZ))) return false;
    v.pt = p.to2d();
    if (mirrored) v.bulge = -v.bulge;
  }
  return true;
}

}  // namespace

ErrorStatus Region::transformBy(const geom::Matrix3d& m) {
  if (!writable()) return ErrorStatus::eNotOpenForWrite;
  if (!faces_) return ErrorStatus::eNotApplicable;
  // Only maps that keep the plane level and circles round.
  geom::Vector3d x = m.applyVector(geom::Vector3d(1, 0, 0)),
                 y = m.applyVector(geom::Vector3d(0, 1, 0));
  if (std::abs(x.z) > 1e-12 || std::abs(y.z) > 1e-12 || !m.isUniformScaled())
    return ErrorStatus::eNotApplicable;
  const bool mirrored = x.x * y.y - x.y * y.x < 0;
  geom::SatRegion moved = *faces_;
  moved.elevation = m.apply(geom::Point3d(0, 0, faces_->elevation)).z;
  for (geom::RegionFace& f : moved.faces) {
    if (!transformLoop(f.outer, m, faces_->elevation, mirrored, moved.elevation))
      return ErrorStatus::eNotApplicable;
    for (geom::Polyline2d& h : f.holes)
      if (!transformLoop(h, m, faces_->elevation, mirrored, moved.elevation))
        return ErrorStatus::eNotApplicable;
  }
  setSatLines(geom::writeSatRegion(moved.faces, moved.elevation,
                                   date_.empty() ? std::string(24, ' ') : date_));
  return ErrorStatus::eOk;
}

bool Region::extents(geom::Extents3d& out) const {
  if (!faces_) return false;
  out = geom::Extents3d();
  for (const geom::RegionFace& f : faces_->faces) {
    geom::Extents2d e = f.outer.extents();
    out.addPoint(geom::Point3d(e.min(), faces_->elevation));
    out.addPoint(geom::Point3d(e.max(), faces_->elevation));
  }
  return !faces_->faces.empty();
}

ErrorStatus Region::explode(std::vector<std::unique_ptr<Entity>>& pieces) const {
  if (!faces_) return ErrorStatus::eNotApplicable;
  const double z = faces_->elevation;
  auto explodeLoop = [&](const geom::Polyline2d& loop) {
    for (std::size_t i = 0; i < loop.segmentCount(); ++i) {
      geom::Polyline2d::Segment s = loop.segment(i);
      std::unique_ptr<Entity> piece;
      if (auto arc = geom::bulgeToArc(s.start, s.end, s.bulge)) {
        geom::CircArc2d a = arc->arc();
        piece =
            std::make_unique<Arc>(geom::Point3d(a.center, z), a.radius, a.startAngle, a.endAngle);
      } else if (!(s.start == s.end)) {
        piece = std::make_unique<Line>(geom::Point3d(s.start, z), geom::Point3d(s.end, z));
      } else {
        continue;
      }
      copyPropertiesTo(*piece);
      pieces.push_back(std::move(piece));
    }
  };
  for (const geom::RegionFace& f : faces_->faces) {
    explodeLoop(f.outer);
    for (const geom::Polyline2d& h : f.holes)
      explodeLoop(h);
  }
  return ErrorStatus::eOk;
}

}  // namespace host::db
