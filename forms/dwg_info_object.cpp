/*
 * Writes and reads the fields of QvDwgInfo as DXF groups, ties its texts to the members of
 * DrawingInfoRecord, and registers its class with the host. The groups carry no field names, so
 * writer and reader must agree on one fixed order: marker, version, ten texts, scale. The same
 * text order runs through the table in recordTextOf, so a change to the Text enum has to be made
 * there too.
 */
#include "forms/dwg_info_object.h"

#include <cstdio>

#include "host/db/filer.h"
#include "host/db/object_factory.h"

namespace qv::forms {

using host::ErrorStatus;
using host::db::DxfFiler;
using host::db::TypedValue;

namespace {

// Reads the next group, which must have `code`; else pushes it back and says so.
bool expectGroup(DxfFiler& filer, int code, TypedValue& value) {
  // A group with another code is pushed back so that the next reader still gets it. When the filer
  // has run out there is nothing to push back, and only the error is reported.
  if (filer.next(value)) {
    if (value.code == code) return true;
    filer.pushBack(value);
  }
  char message[64];
  std::snprintf(message, sizeof message, "\n>> Error: expected group code %d", code);
  filer.reportError(message);
  filer.setFilerStatus(ErrorStatus::eInvalidDxfCode);
  return false;
}

}  // namespace

// A text never set is still written, as "", because the reader counts on exactly ten groups of
// code 1 before the scale.
void QvDwgInfo::dxfOutFields(DxfFiler& filer) const {
  filer.write(100, kClassName);
  filer.write(40, version_);
  for (const std::optional<std::string>& t : texts_)
    filer.write(1, t.value_or(""));
  filer.write(40, scale_);
}

void QvDwgInfo::dxfInFields(DxfFiler& filer) {
  TypedValue v;
  bool marker = false;
  // Skips whatever comes before this class's own marker, such as groups with another code or a
  // marker of another class.
  while (!marker && filer.next(v))
    marker = v.code == 100 && v.str() == kClassName;
  if (!marker) return filer.setFilerStatus(ErrorStatus::eBadDxfSequence);
  if (!expectGroup(filer, 40, v)) return;
  // A newer version of the class is kept as a proxy; the version read is not stored.
  if (v.real() > 1.0) return filer.setFilerStatus(ErrorStatus::eMakeMeProxy);
  for (std::optional<std::string>& t : texts_) {
    if (!expectGroup(filer, 1, v)) return;
    t = v.str();
  }
  // Goes through setScale, so a filed scale of 0 becomes 1 here as well.
  if (!expectGroup(filer, 40, v)) return;
  setScale(v.real());
}

std::string DrawingInfoRecord::*recordTextOf(QvDwgInfo::Text which) {
  // Must list the members in the order of Text, as the enum value is the index: kDwgNo is 7 and
  // picks dwgNo.
  static constexpr std::string DrawingInfoRecord::*kMembers[QvDwgInfo::kTextCount] = {
      &DrawingInfoRecord::projCode, &DrawingInfoRecord::project,  &DrawingInfoRecord::building,
      &DrawingInfoRecord::title,    &DrawingInfoRecord::designer, &DrawingInfoRecord::inspector,
      &DrawingInfoRecord::approval, &DrawingInfoRecord::dwgNo,    &DrawingInfoRecord::sheetNo,
      &DrawingInfoRecord::memo};
  return kMembers[which];
}

bool RegisterQvDwgInfoClass() {
  if (findQvDwgInfoClass()) return true;
  return host::db::registerCustomClass<QvDwgInfo>(QvDwgInfo::kDxfName, QvDwgInfo::kClassName,
                                                  QvDwgInfo::kAppName) == ErrorStatus::eOk;
}

void unregisterQvDwgInfoClass() {
  host::db::unregisterCustomClass(QvDwgInfo::kDxfName);
}

// Looked up by class name, whereas unregistering goes by DXF name; both are names given at
// registration.
const host::db::ClassInfo* findQvDwgInfoClass() {
  return host::db::ObjectFactory::instance().find(QvDwgInfo::kClassName);
}

}  // namespace qv::forms
