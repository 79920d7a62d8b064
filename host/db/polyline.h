// POLYLINE: the old-style polyline whose vertices are separate VERTEX entities closed by a
// SEQEND: 2-D (with bulges and widths), 3-D, polygon meshes and polyface meshes.
#pragma once

#include "host/db/complex_entity.h"
#include "host/db/vertex.h"
#include "host/geom/bulge.h"

namespace host::db {

class Polyline : public ComplexEntity {
 public:
  // Group 70.
  enum Flag {
    kClosed = 1,
    kCurveFit = 2,
    kSplineFit = 4,
    k3dPolyline = 8,
    kPolygonMesh = 16,
    kMeshClosedInN = 32,
    kPolyFaceMesh = 64,
    kLinetypeGeneration = 128,
  };
  enum class Kind { k2d, k3d, kPolygonMesh, kPolyFaceMesh };

  Polyline() = default;
  explicit Polyline(int flags) : flags_(flags) {}
  const char* dxfName() const override { return "POLYLINE"; }
  const char* className() const override;
  std::unique_ptr<DbObject> clone() const override {
    return std::unique_ptr<DbObject>(new Polyline(*this));
  }

  int flags() const { return flags_; }
  void setFlags(int f) { flags_ = f; }
  Kind kind() const;
  bool isClosed() const { return flags_ & kClosed; }
  void setClosed(bool closed) { flags_ = closed ? flags_ | kClosed : flags_ & ~kClosed; }
  // 2-D polylines lie in the plane of their normal at this elevation.
  double elevation() const { return elevation_; }
  void setElevation(double z) { elevation_ = z; }
  geom::Vector3d normal() const { return normal_; }
  void setNormal(const geom::Vector3d& n) { normal_ = n; }
  double thickness() const { return thickness_; }
  void setThickness(double t) { thickness_ = t; }
  double defaultStartWidth() const { return startWidth_; }
  double defaultEndWidth() const { return endWidth_; }
  void setDefaultWidths(double start, double end) {
    startWidth_ = start;
    endWidth_ = end;
  }
  // Polygon mesh vertex counts (M, N) and smooth surface densities; for polyface meshes
  // 71/72 count vertices and faces.
  int meshM() const { return meshM_; }
  int meshN() const { return meshN_; }
  void setMeshCounts(int m, int n) {
    meshM_ = m;
    meshN_ = n;
  }
  int smoothDensityM() const { return smoothM_; }
  int smoothDensityN() const { return smoothN_; }
  void setSmoothDensities(int m, int n) {
    smoothM_ = m;
    smoothN_ = n;
  }
  int smoothType() const { return smoothType_; }  // 0 none, 5 quadratic, 6 cubic, 8 Bezier
  void setSmoothType(int t) { smoothType_ = t; }

  const std::vector<ObjectId>& vertices() const { return subEntities(); }
  // Adds a vertex after the others (this polyline open for write and in a database). The
  // vertex takes this polyline's layer and properties and the flag of its kind (32 for 3-D,
  // 64 for meshes, 64|128 for polyface vertices) unless it has one.
  ErrorStatus appendVertex(std::unique_ptr<Vertex> vertex, ObjectId& id);

  // The drawn vertices (spline frames and face records left out), read from the database.
  std::vector<const Vertex*> drawnVertices() const;
  // A 2-D polyline as a plane polyline in its OCS.
  geom::Polyline2d toPolyline2d() const;

  ErrorStatus transformBy(const geom::Matrix3d& m) override;
  bool extents(geom::Extents3d& out) const override;
  // 2-D: LINEs and ARCs (widths dropped); 3-D: LINEs; meshes and polyface meshes are not
  // exploded (eNotApplicable).
  ErrorStatus explode(std::vector<std::unique_ptr<Entity>>& pieces) const override;
  bool crossesRect(const geom::Point2d& lo, const geom::Point2d& hi) const override;
  const FieldTable& kindFields() const override;
  bool geometryInSubEntities() const override { return true; }

 private:
  Polyline(const Polyline&) = default;
  int flags_ = 0;
  double elevation_ = 0;
  geom::Vector3d normal_{0, 0, 1};
  double thickness_ = 0;
  double startWidth_ = 0, endWidth_ = 0;
  int meshM_ = 0, meshN_ = 0;
  int smoothM_ = 0, smoothN_ = 0;
  int smoothType_ = 0;
  friend const FieldTable& polylineFields(Polyline::Kind kind);
};

}  // namespace host::db
