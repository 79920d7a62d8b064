/*
 * Files objects through declarative tables: writing walks subclasses and fields in order, reading
 * hands each incoming group to the setter of the field with its code. The last group 100 marker
 * read decides which subclass is asked first, since one code can stand in several.
 */
#include "host/db/field_table.h"

#include "host/db/object.h"

namespace host::db {

void writeFields(const FieldTable& table, const DbObject& object, DxfFiler& filer) {
  const Database* db = filer.database();
  for (const Subclass& sub : table) {
    if (!sub.marker.empty()) filer.writeString(100, sub.marker);
    for (const Field& f : sub.fields) {
      if (f.isDefault && f.isDefault(object)) continue;
      writeField(f, object, db, filer);
    }
  }
}

namespace {
const Field* findIn(const Subclass& sub, int code) {
  for (const Field& f : sub.fields)
    if (f.code == code) return &f;
  return nullptr;
}
}  // namespace

const Field* findField(const FieldTable& table, int code) {
  for (const Subclass& sub : table)
    if (const Field* f = findIn(sub, code)) return f;
  return nullptr;
}

void readFields(const FieldTable& table, DbObject& object, DxfFiler& filer, TypedValues* unknown) {
  readFields({&table}, object, filer, unknown);
}

void readFields(std::initializer_list<const FieldTable*> tables, DbObject& object, DxfFiler& filer,
                TypedValues* unknown) {
  Database* db = filer.database();
  const Subclass* current = nullptr;
  TypedValue v;
  while (filer.next(v)) {
    if (v.code == 100) {
      // An unknown marker leaves no current subclass, so the groups after it are looked up across
      // all tables.
      current = nullptr;
      const std::string_view marker = v.str();
      for (const FieldTable* t : tables)
        for (const Subclass& sub : *t)
          if (!sub.marker.empty() && marker == sub.marker) current = &sub;
      continue;
    }
    const Field* f = current ? findIn(*current, v.code) : nullptr;
    // The fallback takes the first field with the code in table order, which also serves lists
    // that carry no markers.
    for (auto it = tables.begin(); !f && it != tables.end(); ++it)
      f = findField(**it, v.code);
    if (f) {
      f->set(object, v, db);
    } else if (unknown) {
      unknown->push_back(std::move(v));
    }
  }
}

}  // namespace host::db
