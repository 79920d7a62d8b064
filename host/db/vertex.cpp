/*
 * Sorts a polyline vertex into one of five kinds by its flag bits and serves what depends on the
 * kind: the class name, the field table, the transform and the extents. The kind is not stored;
 * kind() works it out from flags_ at each call, so setFlags can change all of these answers at
 * once. The five tables share one list of fields and differ in their subclass marker.
 */
#include "host/db/vertex.h"

#include "host/db/angle_field.h"
#include "host/db/complex_fields.h"

namespace host::db {

namespace {

template <int I>
Field faceField(int code) {
  Field f;
  f.code = code;
  f.name = "faceIndex";
  f.get = [](const DbObject& o, const Database*) {
    return TypedValue(0, static_cast<const Vertex&>(o).faceIndex(I));
  };
  f.set = [](DbObject& o, const TypedValue& v, Database*) {
    static_cast<Vertex&>(o).setFaceIndex(I, int(v.integer()));
  };
  f.isDefault = [](const DbObject& o) { return static_cast<const Vertex&>(o).faceIndex(I) == 0; };
  return f;
}

const char* markerOf(Vertex::Kind kind) {
  switch (kind) {
    case Vertex::Kind::k2d:
      return "AcDb2dVertex";
    case Vertex::Kind::k3dPolyline:
      return "AcDb3dPolylineVertex";
    case Vertex::Kind::kMesh:
      return "AcDbPolygonMeshVertex";
    case Vertex::Kind::kPolyFace:
      return "AcDbPolyFaceMeshVertex";
    case Vertex::Kind::kFaceRecord:
      return "AcDbFaceRecord";
  }
  return "AcDb2dVertex";
}

}  // namespace

const FieldTable& vertexFields(Vertex::Kind kind) {
  static const std::vector<Field> fields{field<&Vertex::location_>(10, "location"),
                                         optionalField<&Vertex::startWidth_>(40, "startWidth"),
                                         optionalField<&Vertex::endWidth_>(41, "endWidth"),
                                         optionalField<&Vertex::bulge_>(42, "bulge"),
                                         field<&Vertex::flags_>(70, "flags"),
                                         degreesField<&Vertex::tangent_>(50, "tangent", true),
                                         faceField<0>(71),
                                         faceField<1>(72),
                                         faceField<2>(73),
                                         faceField<3>(74)};
  // Indexed by int(kind), so the rows must stand in the order of Vertex::Kind; a new kind needs
  // its row at the matching place.
  static const FieldTable tables[] = {
      {{"AcDbVertex", {}}, {markerOf(Vertex::Kind::k2d), fields}},
      {{"AcDbVertex", {}}, {markerOf(Vertex::Kind::k3dPolyline), fields}},
      {{"AcDbVertex", {}}, {markerOf(Vertex::Kind::kMesh), fields}},
      {{"AcDbVertex", {}}, {markerOf(Vertex::Kind::kPolyFace), fields}},
      {{"AcDbVertex", {}}, {markerOf(Vertex::Kind::kFaceRecord), fields}}};
  return tables[int(kind)];
}

// The polyface bit is tested first because it changes what the mesh bit means: flags 192 (128 +
// 64) give kPolyFace, 128 alone gives kFaceRecord and 64 alone gives kMesh.
Vertex::Kind Vertex::kind() const {
  if (flags_ & kPolyFaceVertex) return (flags_ & kMeshVertex) ? Kind::kPolyFace : Kind::kFaceRecord;
  if (flags_ & kMeshVertex) return Kind::kMesh;
  if (flags_ & k3dPolylineVertex) return Kind::k3dPolyline;
  return Kind::k2d;
}

Vertex::Vertex3dType Vertex::vertex3dType() const {
  // The frame bit wins when both are set: flags 24 (16 + 8) give kControl.
  if (flags_ & kSplineFrame) return Vertex3dType::kControl;
  if (flags_ & kSplineFitted) return Vertex3dType::kFit;
  return Vertex3dType::kSimple;
}

const char* Vertex::className() const {
  switch (kind()) {
    case Kind::k2d:
      return "AcDb2dVertex";
    case Kind::k3dPolyline:
      return "AcDb3dPolylineVertex";
    case Kind::kMesh:
      return "AcDbPolygonMeshVertex";
    case Kind::kPolyFace:
      return "AcDbPolyFaceMeshVertex";
    case Kind::kFaceRecord:
      return "AcDbFaceRecord";
  }
  return "AcDbVertex";
}

const FieldTable& Vertex::kindFields() const {
  return vertexFields(kind());
}

ErrorStatus Vertex::transformBy(const geom::Matrix3d& m) {
  if (!writable()) return ErrorStatus::eNotOpenForWrite;
  // A face record holds vertex numbers, not a place, so it reports success without moving.
  if (kind() != Kind::kFaceRecord) location_ = m.apply(location_);
  return ErrorStatus::eOk;
}

bool Vertex::extents(geom::Extents3d& out) const {
  // For a face record `out` is left untouched; other kinds give a box of zero size at the
  // location.
  if (kind() == Kind::kFaceRecord) return false;
  out = geom::Extents3d(location_, location_);
  return true;
}

}  // namespace host::db
