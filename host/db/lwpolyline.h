// LWPOLYLINE: a planar polyline held in one entity, with bulges (arc segments), widths,
// elevation, thickness and extrusion.
#pragma once

#include <optional>
#include <vector>

#include "host/db/entity.h"
#include "host/db/pooled_allocator.h"
#include "host/geom/bulge.h"
#include "host/geom/line.h"

namespace host::db {

class LwPolyline : public Entity {
 public:
  // Group 70 bits.
  static constexpr int kClosed = 1;
  static constexpr int kPlinegen = 128;

  struct Vertex {
    geom::Point2d pt;  // entity coordinates
    double bulge = 0;
    double startWidth = 0, endWidth = 0;
    bool operator==(const Vertex&) const = default;
  };
  using Vertices = std::vector<Vertex, PooledAllocator<Vertex>>;
  enum class SegType { kLine, kArc, kCoincident, kPoint, kEmpty };

  LwPolyline() = default;
  const char* dxfName() const override { return "LWPOLYLINE"; }
  const char* className() const override { return "AcDbPolyline"; }
  std::unique_ptr<DbObject> clone() const override {
    return std::unique_ptr<DbObject>(new LwPolyline(*this));
  }

  // Vertices.
  std::size_t numVerts() const { return vertices_.size(); }
  const Vertex& vertex(std::size_t i) const { return vertices_[i]; }
  const Vertices& vertices() const { return vertices_; }
  void addVertex(const geom::Point2d& pt, double bulge = 0, double startWidth = 0,
                 double endWidth = 0) {
    vertices_.push_back({pt, bulge, startWidth, endWidth});
  }
  // Inserts before `index` (== numVerts() appends); eInvalidInput beyond the end.
  ErrorStatus addVertexAt(std::size_t index, const geom::Point2d& pt, double bulge = 0,
                          double startWidth = 0, double endWidth = 0);
  ErrorStatus removeVertexAt(std::size_t index);
  ErrorStatus setPointAt(std::size_t index, const geom::Point2d& pt);
  ErrorStatus setBulgeAt(std::size_t index, double bulge);
  ErrorStatus setWidthsAt(std::size_t index, double startWidth, double endWidth);
  // The vertex in entity coordinates, and in world coordinates at the elevation.
  geom::Point2d point2dAt(std::size_t index) const { return vertices_[index].pt; }
  geom::Point3d pointAt(std::size_t index) const;
  double bulgeAt(std::size_t index) const { return vertices_[index].bulge; }

  // The one width of every segment end, when they agree.
  std::optional<double> constantWidth() const;
  void setConstantWidth(double width);

  bool isClosed() const { return (flags_ & kClosed) != 0; }
  void setClosed(bool closed) { flags_ = closed ? flags_ | kClosed : flags_ & ~kClosed; }
  bool hasPlinegen() const { return (flags_ & kPlinegen) != 0; }
  void setPlinegen(bool on) { flags_ = on ? flags_ | kPlinegen : flags_ & ~kPlinegen; }
  int flags() const { return flags_; }
  double elevation() const { return elevation_; }
  void setElevation(double z) { elevation_ = z; }
  double thickness() const { return sparseThickness(); }
  void setThickness(double t) { setSparseThickness(t); }
  geom::Vector3d normal() const { return sparseNormal(); }
  void setNormal(const geom::Vector3d& n) { setSparseNormal(n); }

  // Segments: segment i runs from vertex i to the next (the last of a closed polyline back to
  // the first). kPoint for the last vertex of an open polyline or a lone vertex, kCoincident
  // for two equal points, kEmpty past the end.
  std::size_t segmentCount() const;
  SegType segmentType(std::size_t index) const;
  geom::LineSeg2d lineSegmentAt(std::size_t index) const;  // entity coordinates
  std::optional<geom::BulgeArc> arcSegmentAt(std::size_t index) const;
  // In entity coordinates, for host::geom's measures.
  geom::Polyline2d toPolyline2d() const;
  double length() const;
  // The enclosed area, arcs exactly; an open polyline counts as closed by a straight segment.
  double area() const;

  // A mirror turns every bulge over; widths follow the scale.
  ErrorStatus transformBy(const geom::Matrix3d& m) override;
  // The box of the wide outline: arc bulges exactly, widths to both sides of each segment.
  bool extents(geom::Extents3d& out) const override;
  // Exact for the centre line of each straight and arc segment.
  bool crossesRect(const geom::Point2d& lo, const geom::Point2d& hi) const override;
  // LINE and ARC pieces with the polyline's properties, thickness and extrusion; widths are
  // lost, zero-length segments dropped.
  ErrorStatus explode(std::vector<std::unique_ptr<Entity>>& pieces) const override;
  const FieldTable& kindFields() const override;
  // Each vertex is a run of 10 (40 41) 42 groups after the scalar groups; a file leaves out
  // widths covered by group 43 and zero bulges, a data list gives every group. Reading
  // replaces the vertices only when the input has a group 10.
  void dxfOutFields(DxfFiler& filer) const override;
  void dxfInFields(DxfFiler& filer) override;

 private:
  LwPolyline(const LwPolyline&) = default;
  // Reading state: the first group 10 replaces the vertices; group 43 gives the widths of the
  // vertices that follow. (The flag first, where the entity's last bytes leave room.)
  bool restartVertices_ = false;
  Vertices vertices_;
  int flags_ = 0;
  double elevation_ = 0;
  double readWidth_ = 0;
  friend const FieldTable& lwpolylineFields();
};

}  // namespace host::db
