// A stream of typed group codes that objects file themselves to and from: a DXF file or an
// entity data list.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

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
  // The same groups as write(TypedValue(code, value)), which they call unless a filer writes
  // them more directly.
  virtual void writeString(int code, std::string_view s) {
    write(TypedValue(code, std::string(s)));
  }
  virtual void writeDouble(int code, double d) { write(TypedValue(code, d)); }
  virtual void writeInt(int code, std::int64_t i) { write(TypedValue(code, i)); }
  virtual void writePoint(int code, const geom::Point3d& p) { write(TypedValue(code, p)); }
  virtual void writeId(int code, ObjectId id) { write(TypedValue(code, id)); }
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
  void write(int code, const std::string& s) { writeString(code, s); }
  void write(int code, const char* s) { writeString(code, s); }
  void write(int code, double d) { writeDouble(code, d); }
  void write(int code, int i) { writeInt(code, i); }
  void write(int code, std::int64_t i) { writeInt(code, i); }
  void write(int code, const geom::Point3d& p) { writePoint(code, p); }
  void write(int code, ObjectId id) { writeId(code, id); }

 private:
  ErrorStatus status_ = ErrorStatus::eOk;
};

}  // namespace host::db
