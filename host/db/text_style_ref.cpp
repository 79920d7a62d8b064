/*
 * Resolves a style name to an id when the table has it, and otherwise keeps the text until the
 * next assign or setId.
 */
#include "host/db/text_style_ref.h"

#include "host/db/database.h"

namespace host::db {

std::string TextStyleRef::name(const Database* db) const {
  if (!id_.isNull()) {
    if (!db) db = id_.database();
    std::string n = db ? db->recordName(id_) : std::string();
    if (!n.empty()) return n;
  }
  // Also reached when the id's record yields no name.
  return name_.empty() ? std::string("STANDARD") : name_;
}

void TextStyleRef::assign(std::string_view name, const Database* db) {
  ObjectId id = db ? db->findRecord(Database::kTextStyleTable, name) : ObjectId();
  if (!id.isNull()) {
    setId(id);
  } else {
    id_ = ObjectId();
    name_ = std::string(name);
  }
}

}  // namespace host::db
