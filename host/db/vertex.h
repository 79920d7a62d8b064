// VERTEX: one vertex of an old-style POLYLINE (2-D, 3-D, polygon mesh or polyface mesh), or a
// face record of a polyface mesh.
#pragma once

#include "host/db/entity.h"

namespace host::db {

class Vertex : public Entity {
 public:
  // Group 70.
  enum Flag {
    kCurveFitExtra = 1,
    kTangentDefined = 2,
    kSplineFitted = 8,
    kSplineFrame = 16,
    k3dPolylineVertex = 32,
    kMeshVertex = 64,
    kPolyFaceVertex = 128,
  };
  enum class Kind { k2d, k3dPolyline, kMesh, kPolyFace, kFaceRecord };
  // A 3-D polyline vertex: one the user placed, a control point of a spline-fit polyline's
  // frame, or one made by the fitting.
  enum class Vertex3dType { kSimple, kControl, kFit };

  Vertex() = default;
  explicit Vertex(const geom::Point3d& location, double bulge = 0, int flags = 0)
      : location_(location), bulge_(bulge), flags_(flags) {}
  const char* dxfName() const override { return "VERTEX"; }
  const char* className() const override;
  std::unique_ptr<DbObject> clone() const override {
    return std::unique_ptr<DbObject>(new Vertex(*this));
  }

  // In the polyline's OCS for 2-D polylines, in world coordinates otherwise.
  geom::Point3d location() const { return location_; }
  void setLocation(const geom::Point3d& p) { location_ = p; }
  double startWidth() const { return startWidth_; }
  double endWidth() const { return endWidth_; }
  void setWidths(double start, double end) {
    startWidth_ = start;
    endWidth_ = end;
  }
  double bulge() const { return bulge_; }
  void setBulge(double b) { bulge_ = b; }
  int flags() const { return flags_; }
  void setFlags(int f) { flags_ = f; }
  Kind kind() const;
  Vertex3dType vertex3dType() const;
  // Curve-fit tangent direction, radians.
  double tangent() const { return tangent_; }
  void setTangent(double radians) { tangent_ = radians; }
  // Polyface face record: vertex numbers from 1, negative for an invisible edge, 0 unused.
  int faceIndex(int i) const { return faces_[i]; }
  void setFaceIndex(int i, int vertexNumber) { faces_[i] = vertexNumber; }
  // Vertices of spline frames and face records do not lie on the drawn curve.
  bool isDrawn() const { return !(flags_ & kSplineFrame) && kind() != Kind::kFaceRecord; }

  // Treats the location as a world point (3-D polylines and meshes); a 2-D polyline moves its
  // vertices itself, in its OCS.
  ErrorStatus transformBy(const geom::Matrix3d& m) override;
  bool extents(geom::Extents3d& out) const override;
  const FieldTable& kindFields() const override;

 private:
  Vertex(const Vertex&) = default;
  geom::Point3d location_;
  double startWidth_ = 0, endWidth_ = 0;
  double bulge_ = 0;
  int flags_ = 0;
  double tangent_ = 0;
  int faces_[4] = {0, 0, 0, 0};
  friend const FieldTable& vertexFields(Vertex::Kind kind);
};

}  // namespace host::db
