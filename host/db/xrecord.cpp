/*
 * Carries a free list of typed values to and from DXF, in order, behind a subclass marker and a
 * merge style that is kept apart from the data.
 */
#include "host/db/xrecord.h"

namespace host::db {

namespace {
constexpr const char* kMarker = "AcDbXrecord";
}

ErrorStatus Xrecord::setData(TypedValues data) {
  if (!writable()) return ErrorStatus::eNotOpenForWrite;
  // The whole list is checked before data_ is touched, so a refused list leaves the old data in
  // place.
  for (const TypedValue& v : data)
    // Handles and subclass markers belong to the record itself.
    if (v.code <= 0 || v.code == 5 || v.code == 100 || v.code == 105)
      return ErrorStatus::eInvalidResBuf;
  data_ = std::move(data);
  return ErrorStatus::eOk;
}

void Xrecord::dxfOutFields(DxfFiler& filer) const {
  filer.write(100, kMarker);
  filer.write(280, mergeStyle_);
  for (const TypedValue& v : data_)
    filer.write(v);
}

void Xrecord::dxfInFields(DxfFiler& filer) {
  data_.clear();
  TypedValue v;
  // The 280 right after the marker is the cloning flag; any later 280 is data.
  bool afterMarker = false;
  while (filer.next(v)) {
    if (v.code == 100 && v.str() == kMarker) {
      afterMarker = true;
      continue;
    }
    if (afterMarker && v.code == 280) {
      mergeStyle_ = int(v.integer());
      afterMarker = false;
      continue;
    }
    // Any other group ends the wait for the flag: after the marker, 70 then 280 are both data,
    // while 280 then 280 gives one flag and one data group.
    afterMarker = false;
    data_.push_back(std::move(v));
  }
}

void Xrecord::remapReferences(const std::function<ObjectId(ObjectId)>& map) {
  DbObject::remapReferences(map);
  for (TypedValue& v : data_)
    if (v.isId()) v.value = map(v.id());
}

}  // namespace host::db
