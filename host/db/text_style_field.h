// The style field (group 7) of a text kind: filed by the style's name, held as a TextStyleRef.
#pragma once

#include "host/db/field_table.h"
#include "host/db/text_style_ref.h"

namespace host::db {

template <auto Member>
Field textStyleField() {
  using C = typename detail::MemberTraits<decltype(Member)>::Class;
  return Field{7, "style",
               [](const DbObject& o, const Database* db) {
                 return TypedValue(7, (static_cast<const C&>(o).*Member).name(db));
               },
               [](DbObject& o, const TypedValue& v, Database* db) {
                 (static_cast<C&>(o).*Member).assign(v.str(), db);
               },
               nullptr};
}

}  // namespace host::db
