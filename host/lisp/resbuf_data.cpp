#include "host/lisp/resbuf_data.h"

namespace host::lisp {

ResBufList fromTypedValues(const db::TypedValues& values) {
  ResBufList out;
  out.reserve(values.size());
  for (const db::TypedValue& v : values) {
    ResBuf rb;
    rb.type = v.code;
    std::visit(
        [&](const auto& x) {
          using T = std::decay_t<decltype(x)>;
          if constexpr (std::is_same_v<T, db::Handle>)
            rb.value = x.toHex();
          else
            rb.value = x;
        },
        v.value);
    out.push_back(std::move(rb));
  }
  return out;
}

namespace {

db::TypedValue groupValue(const ResBuf& rb) {
  db::TypedValue v;
  v.code = rb.type;
  if (std::holds_alternative<std::monostate>(rb.value)) return v;
  switch (db::valueTypeOf(rb.type)) {
    case db::ValueType::kDouble:
      if (rb.isInt() || rb.isReal()) {
        v.value = rb.realValue();
        return v;
      }
      break;
    case db::ValueType::kInt16:
    case db::ValueType::kInt32:
    case db::ValueType::kInt64:
    case db::ValueType::kBool:
      if (rb.isInt()) {
        v.value = rb.integer();
        return v;
      }
      break;
    case db::ValueType::kHandle:
      if (rb.isString()) {
        if (auto h = db::Handle::fromHex(rb.text())) {
          v.value = *h;
          return v;
        }
      }
      break;
    default:
      break;
  }
  std::visit([&](const auto& x) { v.value = x; }, rb.value);
  return v;
}

}  // namespace

db::TypedValues toTypedValues(const ResBufList& list) {
  db::TypedValues out;
  out.reserve(list.size());
  for (const ResBuf& rb : list) {
    if (rb.type == RTLB || rb.type == RTLE || rb.type == RTDOTE) continue;
    out.push_back(groupValue(rb));
  }
  return out;
}

}  // namespace host::lisp
