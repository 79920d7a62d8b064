// Fields for angles held in radians and filed in degrees (ARC 50/51, TEXT 50/51, ...).
#pragma once

#include "host/db/field_table.h"
#include "host/geom/angle.h"

namespace host::db {

// Like field<&Class::member_>, converting on the way; an optional one is left out at zero.
template <auto Member>
Field degreesField(int code, const char* name, bool optional = false) {
  using C = typename detail::MemberTraits<decltype(Member)>::Class;
  Field f;
  f.code = code;
  f.name = name;
  f.get = [](const DbObject& o, const Database*) {
    return TypedValue(0, geom::toDegrees(static_cast<const C&>(o).*Member));
  };
  f.put = [](const DbObject& o, const Database*, int code, DxfFiler& filer) {
    filer.writeDouble(code, geom::toDegrees(static_cast<const C&>(o).*Member));
  };
  f.set = [](DbObject& o, const TypedValue& v, Database*) {
    static_cast<C&>(o).*Member = geom::toRadians(v.real());
  };
  if (optional)
    f.isDefault = [](const DbObject& o) { return static_cast<const C&>(o).*Member == 0; };
  return f;
}

}  // namespace host::db
