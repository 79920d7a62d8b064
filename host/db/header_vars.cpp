#include "host/db/header_vars.h"

#include "host/db/symbol_table.h"

namespace host::db {

const std::vector<HeaderVarSpec>& HeaderVars::known() {
  using geom::Point3d;
  static const std::vector<HeaderVarSpec> specs = {
      {"ACADVER", 1, TypedValue(1, "AC1015")},
      {"DWGCODEPAGE", 3, TypedValue(3, "ANSI_949")},
      {"INSBASE", 10, TypedValue(10, Point3d(0, 0, 0))},
      {"EXTMIN", 10, TypedValue(10, Point3d(0, 0, 0))},
      {"EXTMAX", 10, TypedValue(10, Point3d(0, 0, 0))},
      {"LIMMIN", 10, TypedValue(10, Point3d(0, 0, 0))},
      {"LIMMAX", 10, TypedValue(10, Point3d(420000, 297000, 0))},
      {"LTSCALE", 40, TypedValue(40, 1.0)},
      {"TEXTSIZE", 40, TypedValue(40, 2.5)},
      {"TEXTSTYLE", 7, TypedValue(7, "STANDARD")},
      {"CLAYER", 8, TypedValue(8, "0")},
      {"CELTYPE", 6, TypedValue(6, "BYLAYER")},
      {"CECOLOR", 62, TypedValue(62, 256)},
      {"CELTSCALE", 40, TypedValue(40, 1.0)},
      {"DIMSCALE", 40, TypedValue(40, 1.0)},
      {"PLINEWID", 40, TypedValue(40, 0.0)},
      {"INSUNITS", 70, TypedValue(70, 4)},
      {"MEASUREMENT", 70, TypedValue(70, 1)},
      {"HANDSEED", 5, TypedValue(5, std::string("0"))},
  };
  return specs;
}

HeaderVars::HeaderVars() {
  for (const HeaderVarSpec& s : known()) entries_.push_back({s.name, {s.value}});
}

HeaderVars::Entry* HeaderVars::lookup(std::string_view name) {
  for (Entry& e : entries_)
    if (equalsNoCase(e.name, name)) return &e;
  return nullptr;
}

const HeaderVars::Entry* HeaderVars::lookup(std::string_view name) const {
  return const_cast<HeaderVars*>(this)->lookup(name);
}

const TypedValue* HeaderVars::find(std::string_view name) const {
  const Entry* e = lookup(name);
  return e && !e->values.empty() ? &e->values.front() : nullptr;
}

double HeaderVars::real(std::string_view name, double fallback) const {
  const TypedValue* v = find(name);
  return v && (v->isDouble() || v->isInt()) ? v->real() : fallback;
}

std::int64_t HeaderVars::integer(std::string_view name, std::int64_t fallback) const {
  const TypedValue* v = find(name);
  return v && (v->isDouble() || v->isInt()) ? v->integer() : fallback;
}

std::string HeaderVars::string(std::string_view name, std::string fallback) const {
  const TypedValue* v = find(name);
  return v && v->isString() ? v->str() : fallback;
}

geom::Point3d HeaderVars::point(std::string_view name, geom::Point3d fallback) const {
  const TypedValue* v = find(name);
  return v && v->isPoint() ? v->point() : fallback;
}

ErrorStatus HeaderVars::set(std::string_view name, const TypedValue& value) {
  for (const HeaderVarSpec& s : known()) {
    if (!equalsNoCase(s.name, name)) continue;
    if (s.value.value.index() != value.value.index()) {
      // Integers and reals stand for each other; any other kind is refused.
      bool numeric = (s.value.isDouble() || s.value.isInt()) && (value.isDouble() || value.isInt());
      if (!numeric) return ErrorStatus::eInvalidInput;
    }
    TypedValue v = value;
    v.code = s.code;
    if (s.value.isDouble()) v.value = value.real();
    if (s.value.isInt()) v.value = value.integer();
    lookup(s.name)->values = {v};
    return ErrorStatus::eOk;
  }
  setRaw(name, {value});
  return ErrorStatus::eOk;
}

void HeaderVars::setRaw(std::string_view name, TypedValues values) {
  if (Entry* e = lookup(name))
    e->values = std::move(values);
  else
    entries_.push_back({std::string(name), std::move(values)});
}

}  // namespace host::db
