// One group code with its typed value: the unit of entity data lists, extended data, filters
// and the DXF filer.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "host/db/object_id.h"
#include "host/geom/point.h"

namespace host::db {

// The value type a group code carries (the DXF group code ranges).
enum class ValueType {
  kString,
  kPoint,
  kDouble,
  kInt16,
  kInt32,
  kInt64,
  kBool,
  kHandle,
  kObjectId,
  kBinary,
  kUnknown
};

ValueType valueTypeOf(int code);
// True for the codes whose X value is followed by Y (+10) and Z (+20) in a DXF file
// (10-18, 110-112, 1010-1013; 210 and 1010-range included).
bool isPointCode(int code);
// True for codes 320-369, 390-399, 480-481: references written as handles, held as ids in memory.
bool isReferenceCode(int code);

using Binary = std::vector<std::uint8_t>;

struct TypedValue {
  int code = 0;
  std::variant<std::monostate, std::string, geom::Point3d, double, std::int64_t, Handle, ObjectId,
               Binary>
      value;

  TypedValue() = default;
  TypedValue(int c, std::string s) : code(c), value(std::move(s)) {}
  TypedValue(int c, const char* s) : code(c), value(std::string(s)) {}
  TypedValue(int c, const geom::Point3d& p) : code(c), value(p) {}
  TypedValue(int c, double d) : code(c), value(d) {}
  TypedValue(int c, int i) : code(c), value(std::int64_t(i)) {}
  TypedValue(int c, std::int64_t i) : code(c), value(i) {}
  TypedValue(int c, Handle h) : code(c), value(h) {}
  TypedValue(int c, ObjectId id) : code(c), value(id) {}
  TypedValue(int c, Binary b) : code(c), value(std::move(b)) {}

  bool isString() const { return std::holds_alternative<std::string>(value); }
  bool isPoint() const { return std::holds_alternative<geom::Point3d>(value); }
  bool isDouble() const { return std::holds_alternative<double>(value); }
  bool isInt() const { return std::holds_alternative<std::int64_t>(value); }
  bool isHandle() const { return std::holds_alternative<Handle>(value); }
  bool isId() const { return std::holds_alternative<ObjectId>(value); }
  bool isBinary() const { return std::holds_alternative<Binary>(value); }

  // Typed reads; a value of another type gives the fallback (ints and doubles convert).
  const std::string& str() const;
  geom::Point3d point() const;
  double real() const;
  std::int64_t integer() const;
  Handle handle() const;
  ObjectId id() const;

  bool operator==(const TypedValue&) const = default;
};

using TypedValues = std::vector<TypedValue>;

}  // namespace host::db
