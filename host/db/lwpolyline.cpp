#include "host/db/lwpolyline.h"

#include <algorithm>
#include <cmath>

#include "host/db/arc.h"
#include "host/db/entity_clip.h"
#include "host/db/field_splice.h"
#include "host/db/line.h"
#include "host/db/ocs_transform.h"
#include "host/geom/polygon.h"
#include "host/geom/ucs.h"

namespace host::db {

namespace {

// Vertex groups: the first vertex's value for single-value readers; written by the splice.
// Read, 40, 41 and 42 set the vertex that the last group 10 began.
template <int Code>
Field vertexField(const char* name) {
  return Field{Code, name,
               [](const DbObject& o, const Database*) {
                 const auto& p = static_cast<const LwPolyline&>(o);
                 if (p.numVerts() == 0)
                   return Code == 10 ? TypedValue(Code, geom::Point3d()) : TypedValue(Code, 0.0);
                 const LwPolyline::Vertex& v = p.vertex(0);
                 if constexpr (Code == 10) return TypedValue(Code, geom::Point3d(v.pt));
                 if constexpr (Code == 40) return TypedValue(Code, v.startWidth);
                 if constexpr (Code == 41) return TypedValue(Code, v.endWidth);
                 return TypedValue(Code, v.bulge);
               },
               [](DbObject& o, const TypedValue& v, Database*) {
                 auto& p = static_cast<LwPolyline&>(o);
                 if (p.numVerts() > 0) {
                   std::size_t last = p.numVerts() - 1;
                   const LwPolyline::Vertex& cur = p.vertex(last);
                   if constexpr (Code == 40) p.setWidthsAt(last, v.real(), cur.endWidth);
                   if constexpr (Code == 41) p.setWidthsAt(last, cur.startWidth, v.real());
                   if constexpr (Code == 42) p.setBulgeAt(last, v.real());
                 }
               },
               [](const DbObject&) { return true; }};
}

}  // namespace

const FieldTable& lwpolylineFields() {
  static const FieldTable table{
      {"AcDbPolyline",
       {Field{90, "vertexCount",
              [](const DbObject& o, const Database*) {
                return TypedValue(90, std::int64_t(static_cast<const LwPolyline&>(o).numVerts()));
              },
              [](DbObject& o, const TypedValue& v, Database*) {
                // Room for the vertices that follow (a count a file overstates costs little).
                auto& p = static_cast<LwPolyline&>(o);
                if (v.integer() > 0)
                  p.vertices_.reserve(std::size_t(std::min<std::int64_t>(v.integer(), 4096)));
              },
              nullptr},
        field<&LwPolyline::flags_>(70, "flags"),
        Field{43, "constantWidth",
              [](const DbObject& o, const Database*) {
                return TypedValue(43,
                                  static_cast<const LwPolyline&>(o).constantWidth().value_or(0));
              },
              [](DbObject& o, const TypedValue& v, Database*) {
                auto& p = static_cast<LwPolyline&>(o);
                p.readWidth_ = v.real();
                p.setConstantWidth(v.real());
              },
              [](const DbObject& o) {
                return !static_cast<const LwPolyline&>(o).constantWidth().has_value();
              }},
        optionalField<&LwPolyline::elevation_>(38, "elevation"),
        accessorField<&LwPolyline::thickness, &LwPolyline::setThickness, defaults::kZero>(
            39, "thickness"),
        Field{10, "vertex", vertexField<10>("vertex").get,
              [](DbObject& o, const TypedValue& v, Database*) {
                auto& p = static_cast<LwPolyline&>(o);
                if (p.restartVertices_) {
                  p.vertices_.clear();
                  p.restartVertices_ = false;
                }
                p.addVertex(v.point().to2d(), 0, p.readWidth_, p.readWidth_);
              },
              [](const DbObject&) { return true; }},
        vertexField<40>("startWidth"), vertexField<41>("endWidth"), vertexField<42>("bulge"),
        accessorField<&LwPolyline::normal, &LwPolyline::setNormal, defaults::kZAxis>(210,
                                                                                     "normal")}}};
  return table;
}

const FieldTable& LwPolyline::kindFields() const {
  return lwpolylineFields();
}

void LwPolyline::dxfOutFields(DxfFiler& filer) const {
  writeFields(entityCommonFields(), *this, filer);
  bool everyGroup = filer.kind() == DxfFiler::Kind::kDataList;
  bool uniform = constantWidth().has_value();
  writeFieldsSplicing(kindFields(), *this, filer, 10, [&] {
    for (const Vertex& v : vertices_) {
      filer.write2d(10, geom::Point3d(v.pt));
      if (everyGroup || !uniform) {
        filer.write(40, v.startWidth);
        filer.write(41, v.endWidth);
      }
      if (everyGroup || v.bulge != 0) filer.write(42, v.bulge);
    }
  });
}

void LwPolyline::dxfInFields(DxfFiler& filer) {
  // A list that modifies other groups only (entmod) keeps the vertices.
  restartVertices_ = true;
  readWidth_ = 0;
  Entity::dxfInFields(filer);
  restartVertices_ = false;
}

ErrorStatus LwPolyline::addVertexAt(std::size_t index, const geom::Point2d& pt, double bulge,
                                    double startWidth, double endWidth) {
  if (!writable()) return ErrorStatus::eNotOpenForWrite;
  if (index > vertices_.size()) return ErrorStatus::eInvalidInput;
  vertices_.insert(vertices_.begin() + std::ptrdiff_t(index),
                   Vertex{pt, bulge, startWidth, endWidth});
  return ErrorStatus::eOk;
}

ErrorStatus LwPolyline::removeVertexAt(std::size_t index) {
  if (!writable()) return ErrorStatus::eNotOpenForWrite;
  if (index >= vertices_.size()) return ErrorStatus::eInvalidInput;
  vertices_.erase(vertices_.begin() + std::ptrdiff_t(index));
  return ErrorStatus::eOk;
}

ErrorStatus LwPolyline::setPointAt(std::size_t index, const geom::Point2d& pt) {
  if (!writable()) return ErrorStatus::eNotOpenForWrite;
  if (index >= vertices_.size()) return ErrorStatus::eInvalidInput;
  vertices_[index].pt = pt;
  return ErrorStatus::eOk;
}

ErrorStatus LwPolyline::setBulgeAt(std::size_t index, double bulge) {
  if (!writable()) return ErrorStatus::eNotOpenForWrite;
  if (index >= vertices_.size()) return ErrorStatus::eInvalidInput;
  vertices_[index].bulge = bulge;
  return ErrorStatus::eOk;
}

ErrorStatus LwPolyline::setWidthsAt(std::size_t index, double startWidth, double endWidth) {
  if (!writable()) return ErrorStatus::eNotOpenForWrite;
  if (index >= vertices_.size()) return ErrorStatus::eInvalidInput;
  vertices_[index].startWidth = startWidth;
  vertices_[index].endWidth = endWidth;
  return ErrorStatus::eOk;
}

geom::Point3d LwPolyline::pointAt(std::size_t index) const {
  return geom::ocsToWcs(geom::Point3d(vertices_[index].pt, elevation_), normal());
}

std::optional<double> LwPolyline::constantWidth() const {
  if (vertices_.empty()) return 0.0;
  double w = vertices_.front().startWidth;
  for (const Vertex& v : vertices_)
    if (v.startWidth != w || v.endWidth != w) return std::nullopt;
  return w;
}

void LwPolyline::setConstantWidth(double width) {
  for (Vertex& v : vertices_)
    v.startWidth = v.endWidth = width;
}

std::size_t LwPolyline::segmentCount() const {
  std::size_t n = vertices_.size();
  if (n < 2) return 0;
  return isClosed() ? n : n - 1;
}

LwPolyline::SegType LwPolyline::segmentType(std::size_t index) const {
  std::size_t n = vertices_.size();
  if (index >= n) return SegType::kEmpty;
  if (n == 1 || (index == n - 1 && !isClosed())) return SegType::kPoint;
  if (geom::isEqual(vertices_[index].pt, vertices_[(index + 1) % n].pt))
    return SegType::kCoincident;
  return arcSegmentAt(index) ? SegType::kArc : SegType::kLine;
}

geom::LineSeg2d LwPolyline::lineSegmentAt(std::size_t index) const {
  return {vertices_[index].pt, vertices_[(index + 1) % vertices_.size()].pt};
}

std::optional<geom::BulgeArc> LwPolyline::arcSegmentAt(std::size_t index) const {
  if (index >= segmentCount()) return std::nullopt;
  geom::LineSeg2d s = lineSegmentAt(index);
  return geom::bulgeToArc(s.start, s.end, vertices_[index].bulge);
}

geom::Polyline2d LwPolyline::toPolyline2d() const {
  geom::Polyline2d poly;
  poly.closed = isClosed();
  for (const Vertex& v : vertices_)
    poly.vertices.push_back({v.pt, v.bulge, v.startWidth, v.endWidth});
  return poly;
}

double LwPolyline::length() const {
  return toPolyline2d().length();
}

double LwPolyline::area() const {
  return geom::area(toPolyline2d());
}

ErrorStatus LwPolyline::transformBy(const geom::Matrix3d& m) {
  if (!writable()) return ErrorStatus::eNotOpenForWrite;
  bool uniform = m.isUniformScaled();
  if (!uniform)
    for (const Vertex& v : vertices_)
      if (v.bulge != 0) return ErrorStatus::eNotApplicable;  // arcs would become ellipses
  geom::Vector3d n = transformedNormal(m, normal());
  bool flip = reversesOrientation(m, normal());
  geom::OcsAxes axes = geom::ocsAxes(normal());
  double widthScale =
      std::sqrt(m.applyVector(axes.xAxis).cross(m.applyVector(axes.yAxis)).length());
  double z = transformOcsPoint(m, {0, 0, elevation_}, normal(), n).z;
  for (std::size_t i = 0; i < vertices_.size(); ++i) {
    Vertex& v = vertices_[i];
    geom::Point3d p = transformOcsPoint(m, {v.pt, elevation_}, normal(), n);
    if (i == 0) z = p.z;
    v.pt = p.to2d();
    if (flip) v.bulge = -v.bulge;
    v.startWidth *= widthScale;
    v.endWidth *= widthScale;
  }
  elevation_ = z;
  setNormal(n);
  return ErrorStatus::eOk;
}

bool LwPolyline::extents(geom::Extents3d& out) const {
  if (vertices_.empty()) return false;
  geom::Extents2d box;
  for (const Vertex& v : vertices_)
    box.addPoint(v.pt);
  for (std::size_t i = 0; i < segmentCount(); ++i) {
    const Vertex& v = vertices_[i];
    geom::LineSeg2d s = lineSegmentAt(i);
    double half0 = v.startWidth / 2, half1 = v.endWidth / 2;
    if (auto arc = arcSegmentAt(i)) {
      // The wide arc lies between the arcs of radius r -+ the wider half width.
      geom::CircArc2d a = arc->arc();
      double w = std::max(std::abs(half0), std::abs(half1));
      geom::CircArc2d outer = a, inner = a;
      outer.radius += w;
      inner.radius = std::max(0.0, a.radius - w);
      box.addExtents(outer.extents());
      box.addExtents(inner.extents());
    } else if (half0 != 0 || half1 != 0) {
      geom::Vector2d side = (s.end - s.start).normal().perp();
      box.addPoint(s.start + side * half0);
      box.addPoint(s.start - side * half0);
      box.addPoint(s.end + side * half1);
      box.addPoint(s.end - side * half1);
    }
  }
  out = geom::Extents3d();
  for (double x : {box.min().x, box.max().x})
    for (double y : {box.min().y, box.max().y})
      for (double z : {elevation_, elevation_ + thickness()})
        out.addPoint(geom::ocsToWcs(geom::Point3d(x, y, z), normal()));
  return true;
}

bool LwPolyline::crossesRect(const geom::Point2d& lo, const geom::Point2d& hi) const {
  if (vertices_.empty()) return false;
  if (vertices_.size() == 1) return segmentMeetsRect(pointAt(0).to2d(), pointAt(0).to2d(), lo, hi);
  bool plan = normal().normal() == geom::Vector3d::zAxis();
  geom::OcsAxes axes = geom::ocsAxes(normal());
  for (std::size_t i = 0; i < segmentCount(); ++i) {
    if (auto arc = arcSegmentAt(i)) {
      geom::CircArc2d a = arc->arc();
      if (plan) {
        if (arcMeetsRect(a.center, a.radius, a.startAngle, a.endAngle, lo, hi)) return true;
      } else {
        // Seen in plan, the arc of a tilted polyline is part of an ellipse.
        geom::Point3d c = geom::ocsToWcs(geom::Point3d(a.center, elevation_), normal());
        if (ellipseArcMeetsRect(c.to2d(), (axes.xAxis * a.radius).to2d(),
                                (axes.yAxis * a.radius).to2d(), a.startAngle, a.endAngle, lo, hi))
          return true;
      }
    } else if (segmentMeetsRect(pointAt(i).to2d(), pointAt((i + 1) % numVerts()).to2d(), lo, hi)) {
      return true;
    }
  }
  return false;
}

ErrorStatus LwPolyline::explode(std::vector<std::unique_ptr<Entity>>& pieces) const {
  for (std::size_t i = 0; i < segmentCount(); ++i) {
    SegType type = segmentType(i);
    std::unique_ptr<Entity> piece;
    if (type == SegType::kArc) {
      geom::CircArc2d a = arcSegmentAt(i)->arc();
      auto arc = std::make_unique<Arc>(geom::Point3d(a.center, elevation_), a.radius, a.startAngle,
                                       a.endAngle);
      arc->setNormal(normal());
      arc->setThickness(thickness());
      piece = std::move(arc);
    } else if (type == SegType::kLine) {
      auto line = std::make_unique<Line>(pointAt(i), pointAt((i + 1) % numVerts()));
      line->setNormal(normal());
      line->setThickness(thickness());
      piece = std::move(line);
    } else {
      continue;
    }
    copyPropertiesTo(*piece);
    pieces.push_back(std::move(piece));
  }
  return ErrorStatus::eOk;
}

}  // namespace host::db
