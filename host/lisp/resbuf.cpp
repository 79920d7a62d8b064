#include "host/lisp/resbuf.h"

namespace host::lisp {

namespace {
const std::string kEmpty;
}

ResBuf ResBuf::integer(std::int64_t i) {
  if (i >= -32768 && i <= 32767) return {RTSHORT, i};
  return {RTLONG, i};
}

std::int64_t ResBuf::integer() const {
  if (auto* i = std::get_if<std::int64_t>(&value)) return *i;
  if (auto* d = std::get_if<double>(&value)) return std::int64_t(*d);
  return 0;
}

double ResBuf::realValue() const {
  if (auto* d = std::get_if<double>(&value)) return *d;
  if (auto* i = std::get_if<std::int64_t>(&value)) return double(*i);
  return 0;
}

const std::string& ResBuf::text() const {
  if (auto* s = std::get_if<std::string>(&value)) return *s;
  return kEmpty;
}

geom::Point3d ResBuf::pointValue() const {
  if (auto* p = std::get_if<geom::Point3d>(&value)) return *p;
  return {};
}

db::ObjectId ResBuf::name() const {
  if (auto* id = std::get_if<db::ObjectId>(&value)) return *id;
  return {};
}

bool isMarkerType(int type) {
  return type == RTLB || type == RTLE || type == RTDOTE || type == RTNIL || type == RTT ||
         type == RTVOID || type == RTNONE;
}

int resultTypeOfGroup(int code) {
  switch (db::valueTypeOf(code)) {
    case db::ValueType::kString:
    case db::ValueType::kHandle:
      return RTSTR;
    case db::ValueType::kPoint:
      return RT3DPOINT;
    case db::ValueType::kDouble:
      return RTREAL;
    case db::ValueType::kInt16:
    case db::ValueType::kBool:
      return RTSHORT;
    case db::ValueType::kInt32:
    case db::ValueType::kInt64:
      return RTLONG;
    case db::ValueType::kObjectId:
      return RTENAME;
    case db::ValueType::kBinary:
    case db::ValueType::kUnknown:
      break;
  }
  return RTNONE;
}

bool argumentsMatch(const ResBufList& args, std::initializer_list<int> types) {
  std::size_t i = 0;
  for (int want : types) {
    if (i >= args.size()) return false;
    const ResBuf& a = args[i++];
    bool ok = false;
    switch (want) {
      case RTSHORT:
      case RTLONG:
        ok = a.type == RTSHORT || a.type == RTLONG;
        break;
      case RTREAL:
        ok = a.type == RTREAL || a.type == RTSHORT || a.type == RTLONG;
        break;
      case RTPOINT:
        ok = a.type == RTPOINT || a.type == RT3DPOINT;
        break;
      default:
        ok = a.type == want;
    }
    if (!ok) return false;
  }
  return true;
}

}  // namespace host::lisp
