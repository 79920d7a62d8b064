/*
 * Ties the DXF groups of a viewport record to the members that hold them. The table is built once
 * and shared by all viewport records: it names members by pointer, not by object, so the values
 * themselves stay in each record. Code that holds a record reaches the table through the virtual
 * recordFields().
 */
#include "host/db/viewport_table_record.h"

#include "host/db/angle_field.h"

namespace host::db {

// The class names this function only in a friend declaration, which by itself does not make it
// visible to an ordinary call. The definition therefore has to stand above recordFields(), which
// calls it.
const FieldTable& viewportRecordFields() {
  using V = ViewportTableRecord;
  // Built on the first call; C++ makes other threads wait until it is done. The two angles go
  // through degreesField because the members hold radians while DXF holds degrees: a twist of 90
  // in group 51 is about 1.5708 in twist_. The codes are not in ascending order: 65 comes after
  // 281.
  static const FieldTable table{{"AcDbViewportTableRecord",
                                 {field<&V::lowerLeft_>(10, "lowerLeft"),
                                  field<&V::upperRight_>(11, "upperRight"),
                                  field<&V::center_>(12, "center"),
                                  field<&V::snapBase_>(13, "snapBase"),
                                  field<&V::snapSpacing_>(14, "snapSpacing"),
                                  field<&V::gridSpacing_>(15, "gridSpacing"),
                                  field<&V::direction_>(16, "direction"),
                                  field<&V::target_>(17, "target"),
                                  field<&V::height_>(40, "height"),
                                  field<&V::aspect_>(41, "aspectRatio"),
                                  field<&V::lens_>(42, "lensLength"),
                                  field<&V::frontClip_>(43, "frontClip"),
                                  field<&V::backClip_>(44, "backClip"),
                                  degreesField<&V::snapAngle_>(50, "snapAngle"),
                                  degreesField<&V::twist_>(51, "twist"),
                                  field<&V::viewMode_>(71, "viewMode"),
                                  field<&V::circleSides_>(72, "circleSides"),
                                  field<&V::fastZoom_>(73, "fastZoom"),
                                  field<&V::ucsIcon_>(74, "ucsIcon"),
                                  field<&V::snapOn_>(75, "snap"),
                                  field<&V::gridOn_>(76, "grid"),
                                  field<&V::snapStyle_>(77, "snapStyle"),
                                  field<&V::snapIsoPair_>(78, "snapIsoPair"),
                                  field<&V::renderMode_>(281, "renderMode"),
                                  field<&V::ucsPerViewport_>(65, "ucsPerViewport"),
                                  field<&V::ucsOrigin_>(110, "ucsOrigin"),
                                  field<&V::ucsX_>(111, "ucsXAxis"),
                                  field<&V::ucsY_>(112, "ucsYAxis"),
                                  field<&V::orthoType_>(79, "orthoType"),
                                  field<&V::elevation_>(146, "elevation"),
                                  referenceField<&V::ucs_>(345, "ucs"),
                                  referenceField<&V::baseUcs_>(346, "baseUcs")}}};
  return table;
}

const FieldTable& ViewportTableRecord::recordFields() const {
  return viewportRecordFields();
}

}  // namespace host::db
