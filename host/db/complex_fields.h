// Field helpers of the complex kinds: references to table records filed by name that keep the
// name while no record of that name exists.
#pragma once

#include <string>
#include <string_view>

#include "host/db/database.h"
#include "host/db/field_table.h"

namespace host::db {

// A reference to a symbol table record. Outside a database, or before the record exists,
// only the name is known.
struct RecordRef {
  ObjectId id;
  std::string name;  // kept only while `id` is null

  std::string nameIn(const Database* db) const { return std::string(nameViewIn(db)); }
  // The same without a copy, valid while the record keeps its name.
  std::string_view nameViewIn(const Database* db) const {
    if (db && !id.isNull()) {
      std::string_view n = db->recordNameView(id);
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
  f.put = [](const DbObject& o, const Database* db, int code, DxfFiler& filer) {
    const Database* in = db ? db : o.database();
    filer.writeString(code, (static_cast<const C&>(o).*Member).nameViewIn(in));
  };
  f.set = [](DbObject& o, const TypedValue& v, Database* db) {
    (static_cast<C&>(o).*Member).setByName(db, Table, v.str());
  };
  return f;
}

}  // namespace host::db
