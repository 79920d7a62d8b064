// Field helpers of the complex kinds: angles filed in degrees, and references to table
// records filed by name that keep the name while no record of that name exists.
#pragma once

#include <string>
#include <string_view>

#include "host/db/database.h"
#include "host/db/field_table.h"
#include "host/geom/angle.h"

namespace host::db {

// A field written only when it differs from `Default` (for members of abstract bases, which
// optionalField cannot make a fresh object of).
template <auto Member, const auto& Default>
Field fieldWithDefault(int code, const char* name) {
  using Traits = detail::MemberTraits<decltype(Member)>;
  using C = typename Traits::Class;
  using T = typename Traits::Type;
  Field f = field<Member>(code, name);
  f.isDefault = [](const DbObject& o) { return static_cast<const C&>(o).*Member == T(Default); };
  return f;
}

// A member angle in radians, filed in degrees.
template <auto Member>
Field angleField(int code, const char* name) {
  using C = typename detail::MemberTraits<decltype(Member)>::Class;
  Field f;
  f.code = code;
  f.name = name;
  f.get = [](const DbObject& o, const Database*) {
    return TypedValue(0, geom::toDegrees(static_cast<const C&>(o).*Member));
  };
  f.set = [](DbObject& o, const TypedValue& v, Database*) {
    static_cast<C&>(o).*Member = geom::toRadians(v.real());
  };
  return f;
}

template <auto Member>
Field optionalAngleField(int code, const char* name) {
  using C = typename detail::MemberTraits<decltype(Member)>::Class;
  Field f = angleField<Member>(code, name);
  f.isDefault = [](const DbObject& o) { return static_cast<const C&>(o).*Member == 0.0; };
  return f;
}

// A reference to a symbol table record. Outside a database, or before the record exists,
// only the name is known.
struct RecordRef {
  ObjectId id;
  std::string name;  // kept only while `id` is null

  std::string nameIn(const Database* db) const {
    if (db && !id.isNull()) {
      std::string n = db->recordName(id);
      if (!n.empty()) return n;
    }
    return name;
  }
  void setByName(Database* db, Database::TableIndex table, std::string_view n) {
    id = db ? db->findRecord(table, n) : ObjectId();
    name = id.isNull() ? std::string(n) : std::string();
  }
  void setId(ObjectId record) {
    id = record;
    name.clear();
  }
  // Looks the kept name up again (the record may have been added since).
  ObjectId resolve(const Database* db, Database::TableIndex table) const {
    if (!id.isNull() || !db || name.empty()) return id;
    return db->findRecord(table, name);
  }
  bool operator==(const RecordRef&) const = default;
};

template <auto Member, Database::TableIndex Table>
Field recordField(int code, const char* name) {
  using C = typename detail::MemberTraits<decltype(Member)>::Class;
  Field f;
  f.code = code;
  f.name = name;
  f.get = [](const DbObject& o, const Database* db) {
    const Database* in = db ? db : o.database();
    return TypedValue(0, (static_cast<const C&>(o).*Member).nameIn(in));
  };
  f.set = [](DbObject& o, const TypedValue& v, Database* db) {
    (static_cast<C&>(o).*Member).setByName(db, Table, v.str());
  };
  return f;
}

}  // namespace host::db
