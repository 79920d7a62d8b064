// A stream of typed group codes that objects file themselves to and from: a DXF file or an
// entity data list.
#pragma once

#include <string>

#include "host/base/status.h"
#include "host/db/typed_value.h"

namespace host::db {

class Database;

class DxfFiler {
 public:
  enum class Kind { kFile, kDataList };
  virtual ~DxfFiler() = default;

  virtual Kind kind() const = 0;
  // The database objects are read into or written from (names of layers, linetypes and
  // styles resolve against it).
  virtual Database* database() const = 0;

  // Output.
  virtual void write(const TypedValue& value) = 0;
  // A point that files hold without Z (LWPOLYLINE vertices, HATCH boundary points); lists
  // still carry a Point3d.
  virtual void write2d(int code, const geom::Point3d& p) { write(TypedValue(code, p)); }

  // Input: the next group of the current object; false at its end (the next code 0) or at
  // the end of the input. Points arrive merged (one value for 10/20/30); references as ids.
  virtual bool next(TypedValue& value) = 0;
  virtual void pushBack(const TypedValue& value) = 0;

  // Input problems an object finds in its own data (a value out of range, a missing group).
  virtual void reportError(const std::string& message) { (void)message; }

  // What an object's own reading found: eOk, eBadDxfSequence or eInvalidDxfCode (groups out of
  // order, said through reportError), eMakeMeProxy (data of a newer version of the class). A
  // reader keeps a custom object whose reading did not end with eOk as a proxy, unchanged.
  ErrorStatus filerStatus() const { return status_; }
  void setFilerStatus(ErrorStatus status) { status_ = status; }

  // Helpers for writers.
  void write(int code, const std::string& s) { write(TypedValue(code, s)); }
  void write(int code, const char* s) { write(TypedValue(code, s)); }
  void write(int code, double d) { write(TypedValue(code, d)); }
  void write(int code, int i) { write(TypedValue(code, i)); }
  void write(int code, std::int64_t i) { write(TypedValue(code, i)); }
  void write(int code, const geom::Point3d& p) { write(TypedValue(code, p)); }
  void write(int code, ObjectId id) { write(TypedValue(code, id)); }

 private:
  ErrorStatus status_ = ErrorStatus::eOk;
};

}  // namespace host::db
