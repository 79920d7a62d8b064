// XRECORD: an object holding any list of typed values, usually in a dictionary.
#pragma once

#include "host/db/object.h"

namespace host::db {

class Xrecord : public DbObject {
 public:
  Xrecord() = default;
  const char* dxfName() const override { return "XRECORD"; }
  const char* className() const override { return "AcDbXrecord"; }
  std::unique_ptr<DbObject> clone() const override {
    return std::unique_ptr<DbObject>(new Xrecord(*this));
  }

  // The data: any groups, references held as ids.
  const TypedValues& data() const { return data_; }
  ErrorStatus setData(TypedValues data);
  // Duplicate record cloning (group 280).
  int mergeStyle() const { return mergeStyle_; }
  void setMergeStyle(int style) { mergeStyle_ = style; }

  void dxfOutFields(DxfFiler& filer) const override;
  void dxfInFields(DxfFiler& filer) override;
  void remapReferences(const std::function<ObjectId(ObjectId)>& map) override;

 private:
  Xrecord(const Xrecord&) = default;
  TypedValues data_;
  int mergeStyle_ = 1;
};

}  // namespace host::db
