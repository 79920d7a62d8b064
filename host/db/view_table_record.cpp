/*
 * Builds the one field table through which a view's values are filed, and attaches a UCS to a
 * view. The UCS fields depend on the association flag: setUcs turns it on, and noUcs makes those
 * fields count as default while it is off. The table is built on the first call and shared by
 * later ones.
 */
#include "host/db/view_table_record.h"

#include "host/db/angle_field.h"

namespace host::db {

void ViewTableRecord::setUcs(const geom::Point3d& origin, const geom::Vector3d& xAxis,
                             const geom::Vector3d& yAxis) {
  // The elevation, the ortho type and the two UCS ids stay as they were.
  ucsAssociated_ = 1;
  ucsOrigin_ = origin;
  ucsX_ = xAxis;
  ucsY_ = yAxis;
}

namespace {
// The UCS groups follow only when the view has a UCS.
bool noUcs(const DbObject& o) {
  return static_cast<const ViewTableRecord&>(o).isUcsAssociated() == false;
}

template <auto Member>
Field ucsField(int code, const char* name) {
  // Replaces the test of the field's own value: once a UCS is associated, even an origin of 0,0,0
  // does not count as default.
  Field f = field<Member>(code, name);
  f.isDefault = noUcs;
  return f;
}
}  // namespace

const FieldTable& viewRecordFields() {
  using V = ViewTableRecord;
  static const FieldTable table = [] {
    Field ucs = field<&V::ucs_>(345, "ucs");
    // A null id counts as default even when the view has a UCS.
    ucs.isDefault = [](const DbObject& o) {
      return noUcs(o) || static_cast<const V&>(o).ucs_.isNull();
    };
    Field baseUcs = field<&V::baseUcs_>(346, "baseUcs");
    baseUcs.isDefault = [](const DbObject& o) {
      return noUcs(o) || static_cast<const V&>(o).baseUcs_.isNull();
    };
    return FieldTable{
        {"AcDbViewTableRecord",
         {field<&V::height_>(40, "height"), field<&V::center_>(10, "center"),
          field<&V::width_>(41, "width"), field<&V::direction_>(11, "direction"),
          field<&V::target_>(12, "target"), field<&V::lens_>(42, "lensLength"),
          field<&V::frontClip_>(43, "frontClip"), field<&V::backClip_>(44, "backClip"),
          degreesField<&V::twist_>(50, "twist"), field<&V::viewMode_>(71, "viewMode"),
          field<&V::renderMode_>(281, "renderMode"), field<&V::ucsAssociated_>(72, "ucsAssociated"),
          ucsField<&V::ucsOrigin_>(110, "ucsOrigin"), ucsField<&V::ucsX_>(111, "ucsXAxis"),
          ucsField<&V::ucsY_>(112, "ucsYAxis"), ucsField<&V::orthoType_>(79, "orthoType"),
          ucsField<&V::elevation_>(146, "elevation"), ucs, baseUcs}}};
  }();
  return table;
}

const FieldTable& ViewTableRecord::recordFields() const {
  return viewRecordFields();
}

}  // namespace host::db
