// The measurement text of a dimension and its picture drawn into its "*D" block, by kind (see
// dimension_picture.h).
#include "host/db/dimension_picture.h"

namespace host::db {

std::string Dimension::measurementText() const {
  DimensionVars vars(*this);
  DimTextFormat f = lookOf(vars, database()).format;
  bool angular = type_ == Type::kAngular2Line || type_ == Type::kAngular3Point;
  std::string value =
      angular ? formatDimAngle(measurement(), f) : formatDimLength(measurement(), f);
  if (type_ == Type::kRadius) value = "R" + value;
  if (type_ == Type::kDiameter) value = "%%c" + value;
  return dimensionText(value, text_);
}

namespace {

// The kind's lines, heads and text place, then the picture written; nothing is written when
// the kind's geometry is degenerate.
template <class Picture>
ErrorStatus drawPicture(Dimension& d, Database& db, ErrorStatus (Picture::*drawKind)()) {
  Picture picture(d, db);
  if (ErrorStatus es = (picture.*drawKind)(); es != ErrorStatus::eOk) return es;
  return picture.write();
}

}  // namespace

ErrorStatus Dimension::recomputeDimensionBlock() {
  if (!writable()) return ErrorStatus::eNotOpenForWrite;
  Database* db = database();
  if (!db) return ErrorStatus::eNotInDatabase;
  switch (type_) {
    case Type::kRotated:
      return drawPicture(*this, *db, &LinearDimensionPicture::drawRotated);
    case Type::kAligned:
      return drawPicture(*this, *db, &LinearDimensionPicture::drawAligned);
    case Type::kRadius:
      return drawPicture(*this, *db, &RadialDimensionPicture::drawRadius);
    case Type::kDiameter:
      return drawPicture(*this, *db, &RadialDimensionPicture::drawDiameter);
    case Type::kAngular3Point:
      return drawPicture(*this, *db, &AngularDimensionPicture::drawThreePoints);
    case Type::kAngular2Line:
      return drawPicture(*this, *db, &AngularDimensionPicture::drawTwoLines);
    case Type::kOrdinate:
      return drawPicture(*this, *db, &OrdinateDimensionPicture::draw);
  }
  // A type the file gave that is none of these: the text alone.
  return DimensionPicture(*this, *db).write();
}

}  // namespace host::db
