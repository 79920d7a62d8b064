/*
 * Describes which members of a text style are filed under which group codes, and guards the two
 * setters that have a range. The table is built on the first call and shared by all records after
 * that.
 */
#include "host/db/text_style_table_record.h"

#include "host/db/angle_field.h"

namespace host::db {

const FieldTable& textStyleRecordFields() {
  using T = TextStyleTableRecord;
  static const FieldTable table{
      {"AcDbTextStyleTableRecord",
       {field<&T::textSize_>(40, "textSize"), field<&T::widthFactor_>(41, "widthFactor"),
        degreesField<&T::oblique_>(50, "obliqueAngle"), field<&T::generation_>(71, "generation"),
        field<&T::priorSize_>(42, "priorSize"), field<&T::font_>(3, "fileName"),
        field<&T::bigFont_>(4, "bigFontFileName")}}};
  return table;
}

const FieldTable& TextStyleTableRecord::recordFields() const {
  return textStyleRecordFields();
}

ErrorStatus TextStyleTableRecord::setTextSize(double h) {
  if (!writable()) return ErrorStatus::eNotOpenForWrite;
  // Negated so that NaN, which fails every comparison, is refused too.
  if (!(h >= 0)) return ErrorStatus::eInvalidInput;
  textSize_ = h;
  return ErrorStatus::eOk;
}

ErrorStatus TextStyleTableRecord::setWidthFactor(double w) {
  if (!writable()) return ErrorStatus::eNotOpenForWrite;
  // Zero is refused here, unlike in setTextSize.
  if (!(w > 0)) return ErrorStatus::eInvalidInput;
  widthFactor_ = w;
  return ErrorStatus::eOk;
}

}  // namespace host::db
