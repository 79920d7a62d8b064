#include "host/lisp/conversions.h"

#include <limits>

#include "host/lisp/printer.h"
#include "host/lisp/resbuf_data.h"

namespace host::lisp {

namespace {

bool isResultType(int type) {
  return type >= RTNONE && type <= RTT;
}

geom::Point3d pointOf(const ListItems& coords, std::size_t from) {
  double c[3] = {0, 0, 0};
  for (std::size_t i = from, k = 0; i < coords.size() && k < 3; ++i, ++k)
    c[k] = coords[i].asReal();
  return {c[0], c[1], c[2]};
}

Value integerValue(std::int64_t i) {
  if (i < std::numeric_limits<std::int32_t>::min() || i > std::numeric_limits<std::int32_t>::max())
    return Value::real(double(i));
  return Value::integer(std::int32_t(i));
}

Value pointValue(const geom::Point3d& p, bool is3d) {
  if (!is3d) return Value::list({Value::real(p.x), Value::real(p.y)});
  return Value::list({Value::real(p.x), Value::real(p.y), Value::real(p.z)});
}

// The value of a group item without its code.
Value groupValue(const ResBuf& rb) {
  return std::visit(
      [&](const auto& x) -> Value {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, std::int64_t>)
          return integerValue(x);
        else if constexpr (std::is_same_v<T, double>)
          return Value::real(x);
        else if constexpr (std::is_same_v<T, std::string>)
          return Value::string(x);
        else if constexpr (std::is_same_v<T, geom::Point3d>)
          return pointValue(x, true);
        else if constexpr (std::is_same_v<T, db::ObjectId>)
          return Value::entity(x);
        else if constexpr (std::is_same_v<T, db::Binary>) {
          static const char* hex = "0123456789ABCDEF";
          std::string s;
          for (std::uint8_t b : x) {
            s += hex[b >> 4];
            s += hex[b & 15];
          }
          return Value::string(s);
        } else
          return Value();
      },
      rb.value);
}

Value readValue(const ResBufList& list, std::size_t& pos, int depth);

Value readList(const ResBufList& list, std::size_t& pos, int depth) {
  std::vector<Value> items;
  while (pos < list.size()) {
    const ResBuf& rb = list[pos];
    if (rb.type == RTLE) {
      ++pos;
      return Value::list(std::move(items));
    }
    if (rb.type == RTDOTE) {
      ++pos;
      if (items.empty() || pos >= list.size()) throw LispError{"bad dotted pair in list"};
      Value tail = readValue(list, pos, depth);
      if (pos < list.size() && list[pos].type == RTLE) ++pos;
      return Value::list(std::move(items), std::move(tail));
    }
    items.push_back(readValue(list, pos, depth));
  }
  throw LispError{"list without its end"};
}

Value readValue(const ResBufList& list, std::size_t& pos, int depth) {
  if (depth >= Value::kMaxNesting) throw LispError{"lists nested too deep"};
  const ResBuf& rb = list[pos++];
  if (rb.type == RTLB) return readList(list, pos, depth + 1);
  if (rb.type == RTLE || rb.type == RTDOTE) throw LispError{"list end without its begin"};
  return valueOf(rb);
}

}  // namespace

bool isPointList(const Value& v) {
  if (!v.isList() || v.isDotted()) return false;
  const auto& items = v.items();
  if (items.size() != 2 && items.size() != 3) return false;
  for (const Value& i : items)
    if (!i.isNumber()) return false;
  return true;
}

void appendResBufs(const Value& v, ResBufList& out) {
  using T = Value::Type;
  switch (v.type()) {
    case T::kNil:
      out.push_back(ResBuf::nil());
      return;
    case T::kT:
      out.push_back(ResBuf::t());
      return;
    case T::kVoid:
      out.push_back(ResBuf::voidResult());
      return;
    case T::kInt:
      out.push_back(ResBuf::integer(v.asInt()));
      return;
    case T::kReal:
      out.push_back(ResBuf::real(v.asReal()));
      return;
    case T::kString:
      out.push_back(ResBuf::str(v.text()));
      return;
    case T::kSymbol:
    case T::kBuiltin:
    case T::kUserFunction:
    case T::kExternal:
      // Symbols and functions have no item of their own; modules see their names.
      out.push_back(ResBuf::str(v.text()));
      return;
    case T::kEntity:
      out.push_back(ResBuf::ename(v.entity()));
      return;
    case T::kPickSet:
      out.push_back(ResBuf::pickSet(v.text()));
      return;
    case T::kList:
      break;
  }
  if (isPointList(v)) {
    geom::Point3d p = pointOf(v.items(), 0);
    out.push_back(v.items().size() == 2 ? ResBuf::point(p) : ResBuf::point3d(p));
    return;
  }
  out.push_back(ResBuf::listBegin());
  for (const Value& item : v.items())
    appendResBufs(item, out);
  if (v.isDotted()) {
    out.push_back(ResBuf::dot());
    appendResBufs(v.tail(), out);
  }
  out.push_back(ResBuf::listEnd());
}

ResBufList toResBufs(const std::vector<Value>& values) {
  ResBufList out;
  for (const Value& v : values)
    appendResBufs(v, out);
  return out;
}

Value valueOf(const ResBuf& rb) {
  if (!isResultType(rb.type)) {
    // A group item: (code . value), a point group as (code x y z), -3 alone as (-3).
    Value code = Value::integer(rb.type);
    if (std::holds_alternative<std::monostate>(rb.value)) return Value::list({code});
    return Value::list({code}, groupValue(rb));
  }
  switch (rb.type) {
    case RTSHORT:
    case RTLONG:
      return integerValue(rb.integer());
    case RTREAL:
    case RTANG:
    case RTORINT:
      return Value::real(rb.realValue());
    case RTPOINT:
      return pointValue(rb.pointValue(), false);
    case RT3DPOINT:
      return pointValue(rb.pointValue(), true);
    case RTSTR:
      return Value::string(rb.text());
    case RTENAME:
      return Value::entity(rb.name());
    case RTPICKS:
      return Value::pickSet(rb.text());
    case RTT:
      return Value::t();
    case RTVOID:
      return Value::voidValue();
    default:
      return Value();
  }
}

std::vector<Value> fromResBufs(const ResBufList& list) {
  std::vector<Value> out;
  std::size_t pos = 0;
  while (pos < list.size())
    out.push_back(readValue(list, pos, 0));
  return out;
}

Value entityListValue(const db::TypedValues& values) {
  ResBufList items = fromTypedValues(values);
  std::vector<Value> out;
  std::size_t i = 0;
  while (i < items.size() && items[i].type != -3)
    out.push_back(valueOf(items[i++]));
  if (i == items.size()) return Value::list(std::move(out));
  // Extended data: (-3 ("APP" groups...) ...).
  ++i;
  std::vector<Value> apps;
  std::vector<Value> app;
  auto flush = [&] {
    if (!app.empty()) apps.push_back(Value::list(std::move(app)));
    app.clear();
  };
  for (; i < items.size(); ++i) {
    if (items[i].type == 1001) {
      flush();
      app.push_back(Value::string(items[i].text()));
    } else if (!app.empty()) {
      app.push_back(valueOf(items[i]));
    }
  }
  flush();
  out.push_back(Value::list({Value::integer(-3)}, Value::list(std::move(apps))));
  return Value::list(std::move(out));
}

namespace {

bool groupOf(const Value& pair, ResBufList& out, std::string* error) {
  auto bad = [&] {
    if (error) *error = "bad entity list item: " + toLispText(pair);
    return false;
  };
  if (!pair.isList() || pair.items().empty() || pair.items()[0].type() != Value::Type::kInt)
    return bad();
  const int code = pair.items()[0].asInt();
  const auto& items = pair.items();
  ResBuf rb;
  rb.type = code;
  if (!pair.isDotted()) {
    if (items.size() == 1) {
      out.push_back(rb);
      return true;
    }
    // (10 x y z): a point group.
    for (std::size_t i = 1; i < items.size(); ++i)
      if (!items[i].isNumber()) return bad();
    if (items.size() > 4) return bad();
    rb.value = pointOf(items, 1);
    out.push_back(rb);
    return true;
  }
  if (items.size() != 1) return bad();
  const Value& v = pair.tail();
  switch (v.type()) {
    case Value::Type::kInt:
      rb.value = std::int64_t(v.asInt());
      break;
    case Value::Type::kReal:
      rb.value = v.asReal();
      break;
    case Value::Type::kString:
      rb.value = v.text();
      break;
    case Value::Type::kEntity:
      rb.value = v.entity();
      break;
    default:
      return bad();
  }
  out.push_back(rb);
  return true;
}

}  // namespace

bool entityListGroups(const Value& list, db::TypedValues& out, std::string* error) {
  if (!list.isList() || list.isDotted()) {
    if (error) *error = "bad entity list: " + toLispText(list);
    return false;
  }
  ResBufList items;
  for (const Value& pair : list.items()) {
    // (-3 ("APP" (1000 . "x") ...) ...): the marker, then each application's groups.
    if (pair.isList() && !pair.items().empty() && pair.items()[0].type() == Value::Type::kInt &&
        pair.items()[0].asInt() == -3) {
      ResBuf marker;
      marker.type = -3;
      items.push_back(marker);
      for (std::size_t a = 1; a < pair.items().size(); ++a) {
        const Value& app = pair.items()[a];
        if (!app.isList() || app.isDotted() || app.items().empty() ||
            app.items()[0].type() != Value::Type::kString) {
          if (error) *error = "bad extended data: " + toLispText(app);
          return false;
        }
        items.push_back(ResBuf::group(1001, app.items()[0].text()));
        for (std::size_t g = 1; g < app.items().size(); ++g)
          if (!groupOf(app.items()[g], items, error)) return false;
      }
      continue;
    }
    if (!groupOf(pair, items, error)) return false;
  }
  out = toTypedValues(items);
  return true;
}

std::string formatLisp(const ResBufList& list) {
  try {
    return toLispText(Value::list(fromResBufs(list)));
  } catch (const LispError& e) {
    return "; error: " + e.message;
  }
}

}  // namespace host::lisp
