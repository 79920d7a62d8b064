/*
 * Maps group codes to value types and reads typed values without throwing. Each reader tests the
 * variant for its own type, then for a type it can convert, and ends with a default, so callers
 * may read a value before checking what it holds.
 */
#include "host/db/typed_value.h"

#include <cstdio>

namespace host::db {

ValueType valueTypeOf(int code) {
  if (code < 0) {
    // -1 entity name, -2 entity name reference, -3 xdata start, -4 filter operator, -5 reactors
    if (code == -1 || code == -2) return ValueType::kObjectId;
    return ValueType::kString;
  }
  // The tests up to 99 run in rising order and lean on the ones before: 40 fails the test for 39
  // and so is a double, 71 a 16-bit integer. From 100 on both ends are given, and a code in a gap,
  // such as 103, falls through to kUnknown.
  if (code <= 9) return ValueType::kString;
  if (code <= 39) return ValueType::kPoint;
  if (code <= 59) return ValueType::kDouble;
  if (code <= 79) return ValueType::kInt16;
  if (code <= 89) return ValueType::kUnknown;
  if (code <= 99) return ValueType::kInt32;
  if (code == 100 || code == 101 || code == 102) return ValueType::kString;
  if (code == 105) return ValueType::kHandle;
  if (code >= 110 && code <= 119) return ValueType::kPoint;
  if (code >= 120 && code <= 149) return ValueType::kDouble;
  if (code >= 160 && code <= 169) return ValueType::kInt64;
  if (code >= 170 && code <= 179) return ValueType::kInt16;
  if (code >= 210 && code <= 239) return ValueType::kPoint;
  if (code >= 270 && code <= 289) return ValueType::kInt16;
  if (code >= 290 && code <= 299) return ValueType::kBool;
  if (code >= 300 && code <= 309) return ValueType::kString;
  if (code >= 310 && code <= 319) return ValueType::kBinary;
  if (code >= 320 && code <= 369) return ValueType::kObjectId;
  if (code >= 370 && code <= 389) return ValueType::kInt16;
  if (code >= 390 && code <= 399) return ValueType::kObjectId;
  if (code >= 400 && code <= 409) return ValueType::kInt16;
  if (code >= 410 && code <= 419) return ValueType::kString;
  if (code >= 420 && code <= 429) return ValueType::kInt32;
  if (code >= 430 && code <= 439) return ValueType::kString;
  if (code >= 440 && code <= 449) return ValueType::kInt32;
  if (code >= 450 && code <= 459) return ValueType::kInt32;
  if (code >= 460 && code <= 469) return ValueType::kDouble;
  if (code >= 470 && code <= 479) return ValueType::kString;
  if (code >= 480 && code <= 481) return ValueType::kObjectId;
  if (code == 999) return ValueType::kString;
  if (code >= 1000 && code <= 1003) return ValueType::kString;
  if (code == 1004) return ValueType::kBinary;
  if (code == 1005) return ValueType::kHandle;
  if (code >= 1006 && code <= 1009) return ValueType::kString;
  if (code >= 1010 && code <= 1039) return ValueType::kPoint;
  if (code >= 1040 && code <= 1059) return ValueType::kDouble;
  if (code >= 1060 && code <= 1070) return ValueType::kInt16;
  if (code == 1071) return ValueType::kInt32;
  return ValueType::kUnknown;
}

bool isPointCode(int code) {
  // Narrower than the kPoint type: 20 has that type but is false here, being the Y that follows a
  // 10.
  return (code >= 10 && code <= 18) || (code >= 110 && code <= 112) || code == 210 ||
         (code >= 1010 && code <= 1013);
}

bool isReferenceCode(int code) {
  // The sign test leaves out -1 and -2, which are ids but no DXF references.
  return valueTypeOf(code) == ValueType::kObjectId && code >= 0;
}

namespace {
// str() returns a reference, so its fallback has to outlive the call.
const std::string kEmpty;
}

const std::string& TypedValue::str() const {
  if (auto* s = std::get_if<std::string>(&value)) return *s;
  return kEmpty;
}
geom::Point3d TypedValue::point() const {
  if (auto* p = std::get_if<geom::Point3d>(&value)) return *p;
  return {};
}
double TypedValue::real() const {
  if (auto* d = std::get_if<double>(&value)) return *d;
  // An integer 7 reads as 7.0.
  if (auto* i = std::get_if<std::int64_t>(&value)) return double(*i);
  return 0;
}
std::int64_t TypedValue::integer() const {
  if (auto* i = std::get_if<std::int64_t>(&value)) return *i;
  // The fraction is cut toward zero: 2.9 gives 2 and -2.9 gives -2.
  if (auto* d = std::get_if<double>(&value)) return std::int64_t(*d);
  return 0;
}
Handle TypedValue::handle() const {
  if (auto* h = std::get_if<Handle>(&value)) return *h;
  // An id answers with its handle, but id() below does not turn a handle into an id, as that would
  // need a database.
  if (auto* id = std::get_if<ObjectId>(&value)) return id->handle();
  return {};
}
ObjectId TypedValue::id() const {
  if (auto* id = std::get_if<ObjectId>(&value)) return *id;
  return {};
}

std::string Handle::toHex() const {
  char buf[24];
  // Upper case without leading zeros: 255 gives FF and 0 gives 0. A 64-bit value takes at most 16
  // digits and the terminator.
  std::snprintf(buf, sizeof buf, "%llX", static_cast<unsigned long long>(value));
  return buf;
}

}  // namespace host::db
