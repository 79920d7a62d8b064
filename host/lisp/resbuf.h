// Result buffers: the typed values passed between LISP, the modules' functions and the host
// (arguments, results, symbols, entity data lists by group code).
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "host/db/typed_value.h"
#include "host/editor/sysvars.h"
#include "host/geom/point.h"

namespace host::lisp {

using enum editor::ResultType;

// No value (also the type of a group code that carries none).
inline constexpr int RTNONE = 5000;

// One item: a result type (RTREAL ... RTT) or, in entity data lists, a DXF group code.
// Shorts and longs hold an integer, reals and angles a double, points a Point3d (RTPOINT
// keeps z = 0), texts and selection-set names a string, entity names an ObjectId.
struct ResBuf {
  int type = RTNONE;
  std::variant<std::monostate, std::int64_t, double, std::string, geom::Point3d, db::ObjectId,
               db::Binary>
      value;

  static ResBuf real(double d) { return {RTREAL, d}; }
  static ResBuf angle(double d) { return {RTANG, d}; }
  static ResBuf shortInt(int i) { return {RTSHORT, std::int64_t(i)}; }
  static ResBuf longInt(std::int64_t i) { return {RTLONG, i}; }
  // RTSHORT when it fits in 16 bits, else RTLONG (as LISP integers reach a module).
  static ResBuf integer(std::int64_t i);
  static ResBuf str(std::string s) { return {RTSTR, std::move(s)}; }
  static ResBuf point(const geom::Point3d& p) { return {RTPOINT, geom::Point3d(p.x, p.y)}; }
  static ResBuf point3d(const geom::Point3d& p) { return {RT3DPOINT, p}; }
  static ResBuf ename(db::ObjectId id) { return {RTENAME, id}; }
  static ResBuf pickSet(std::string name) { return {RTPICKS, std::move(name)}; }
  static ResBuf nil() { return {RTNIL, {}}; }
  static ResBuf t() { return {RTT, {}}; }
  static ResBuf voidResult() { return {RTVOID, {}}; }
  static ResBuf listBegin() { return {RTLB, {}}; }
  static ResBuf listEnd() { return {RTLE, {}}; }
  static ResBuf dot() { return {RTDOTE, {}}; }
  // An entity-list item with a DXF group code.
  static ResBuf group(int code, decltype(value) v) { return {code, std::move(v)}; }

  bool isInt() const { return std::holds_alternative<std::int64_t>(value); }
  bool isReal() const { return std::holds_alternative<double>(value); }
  bool isString() const { return std::holds_alternative<std::string>(value); }
  bool isPoint() const { return std::holds_alternative<geom::Point3d>(value); }
  bool isName() const { return std::holds_alternative<db::ObjectId>(value); }

  // Typed reads; another type gives the fallback (integers and reals convert).
  std::int64_t integer() const;
  double realValue() const;
  const std::string& text() const;
  geom::Point3d pointValue() const;
  db::ObjectId name() const;

  bool operator==(const ResBuf&) const = default;
};

using ResBufList = std::vector<ResBuf>;

// True for the types that are markers or constants without a value (RTLB, RTLE, RTDOTE,
// RTNIL, RTT, RTVOID, RTNONE).
bool isMarkerType(int type);

// The result type a DXF group code's value has in a list (texts 5005, points 5009, reals
// 5001, shorts 5003, longs 5010, names 5006; RTNONE for codes without a value).
int resultTypeOfGroup(int code);

// How a module function's argument list is checked: each expected type in order must be
// present and of that type (RTSHORT and RTLONG both accept any integer, RTREAL accepts
// integers too, RTPOINT accepts 2-D and 3-D points). A short list or a wrong type is false,
// and the function's answer to LISP is then nil.
bool argumentsMatch(const ResBufList& args, std::initializer_list<int> types);

}  // namespace host::lisp
