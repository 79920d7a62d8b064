/*
 * Writes a field table in order while a callback supplies the groups at one field's place.
 */
#include "host/db/field_splice.h"

namespace host::db {

void writeFieldsSplicing(const FieldTable& table, const DbObject& object, DxfFiler& filer, int at,
                         const std::function<void()>& emit) {
  const Database* db = filer.database();
  for (const Subclass& sub : table) {
    if (!sub.marker.empty()) filer.writeString(100, sub.marker);
    for (const Field& f : sub.fields) {
      // Comes before the default test; a code held by two subclasses would call emit twice.
      if (f.code == at) {
        emit();
        continue;
      }
      if (f.isDefault && f.isDefault(object)) continue;
      writeField(f, object, db, filer);
    }
  }
}

}  // namespace host::db
