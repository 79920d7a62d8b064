// QvDwgInfo: the drawing's information (version, nine texts, memo, scale) as one object of the
// drawing, under "QVDWGINFO" of the named-object dictionary, kept in step with the .dwi file.
#pragma once

#include <optional>
#include <string>

#include "host/db/custom_object.h"
#include "runtime/drawing_info.h"

namespace qv::forms {

class QvDwgInfo : public host::db::CustomObject {
 public:
  static constexpr const char* kClassName = "QvDwgInfo";
  static constexpr const char* kDxfName = "QVDWGINFO";
  static constexpr const char* kAppName = "DWGINFO";
  // The class's filing versions (drawing and maintenance release).
  static constexpr int kDwgVersion = 23;
  static constexpr int kMaintenanceVersion = 6;

  // The texts in filing order, after the version.
  enum Text {
    kProjCode,
    kProject,
    kBuilding,
    kTitle,
    kDesigner,
    kInspector,
    kApproval,
    kDwgNo,
    kSheetNo,
    kMemo,
    kTextCount
  };

  QvDwgInfo() = default;
  const char* dxfName() const override { return kDxfName; }
  const char* className() const override { return kClassName; }
  std::unique_ptr<host::db::DbObject> clone() const override {
    return std::unique_ptr<host::db::DbObject>(new QvDwgInfo(*this));
  }

  double version() const { return version_; }
  void setVersion(double version) { version_ = version; }
  double scale() const { return scale_; }
  // A scale of 0 is stored as 1.
  void setScale(double scale) { scale_ = scale == 0.0 ? 1.0 : scale; }
  // "" for a text never set.
  std::string text(Text which) const { return texts_[which].value_or(""); }
  void setText(Text which, const std::string& value) { texts_[which] = value; }

  void dxfOutFields(host::db::DxfFiler& filer) const override;
  void dxfInFields(host::db::DxfFiler& filer) override;

 private:
  QvDwgInfo(const QvDwgInfo&) = default;

  double version_ = 1.0;
  std::optional<std::string> texts_[kTextCount];
  double scale_ = 1.0;
};

// The record's member that holds each text of the object (the memo included).
std::string DrawingInfoRecord::*recordTextOf(QvDwgInfo::Text which);

// Registers the class at the link's load (once); the unload removes it.
bool RegisterQvDwgInfoClass();
void unregisterQvDwgInfoClass();
// The class as another module finds it: by name in the host's class list; null when the
// project link has not registered it.
const host::db::ClassInfo* findQvDwgInfoClass();

// The current drawing's object into the record (version, nine texts, memo, scale; the class
// text untouched); true when the drawing has the "QVDWGINFO" dictionary, even an empty one.
bool ReadQvDwgInfoObject(DrawingInfoRecord& record);
// A new object of the record's values replaces the one under "QVDWGINFO"; false, nothing
// written, when the class is not registered or the drawing refuses it.
bool WriteQvDwgInfoObject(const DrawingInfoRecord& record);
// 1 removed, 0 absent, -1 the host refused.
int RemoveQvDwgInfoDictionary();
// Version 1, empty texts and memo, scale LTSCALE; the class text untouched.
void SetDrawingInfoDefaults(DrawingInfoRecord& record);
// DWGPREFIX followed by DWGNAME.
std::string GetCurrentDrawingPath();

}  // namespace qv::forms
