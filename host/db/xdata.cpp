/*
 * Keeps one entry per application, comparing names without regard to ASCII case, and converts
 * between those entries and a flat list where a 1001 group opens each application's data.
 */
#include "host/db/xdata.h"

#include "host/base/ascii_case.h"
#include "host/db/symbol_table.h"

namespace host::db {

const TypedValues* XData::find(std::string_view app) const {
  for (const App& a : apps_)
    if (sameIgnoringAsciiCase(a.name, app)) return &a.values;
  return nullptr;
}

void XData::set(std::string_view app, TypedValues values) {
  for (auto it = apps_.begin(); it != apps_.end(); ++it) {
    if (sameIgnoringAsciiCase(it->name, app)) {
      if (values.empty())
        apps_.erase(it);
      else
        it->values = std::move(values);
      // Leaving at once is needed after erase(), which invalidates the iterator.
      return;
    }
  }
  if (!values.empty()) apps_.push_back({std::string(app), std::move(values)});
}

void XData::remove(std::string_view app) {
  set(app, {});
}

TypedValues XData::toList() const {
  TypedValues out;
  for (const App& a : apps_) {
    out.emplace_back(1001, a.name);
    out.insert(out.end(), a.values.begin(), a.values.end());
  }
  return out;
}

void XData::mergeList(const TypedValues& list) {
  std::string app;
  TypedValues values;
  bool have = false;
  auto flush = [&] {
    if (have) {
      // An application named with no data removes its data, as the host does on modify.
      set(app, std::move(values));
    }
    // A moved-from vector has unspecified contents, so it is emptied before collecting again.
    values.clear();
  };
  // Groups ahead of the first 1001 belong to no application and are dropped.
  for (const TypedValue& v : list) {
    if (v.code == 1001) {
      flush();
      app = v.str();
      have = true;
    } else if (have && v.code >= 1000) {
      values.push_back(v);
    }
  }
  // No 1001 follows the last application, so its data is stored here.
  flush();
}

}  // namespace host::db
