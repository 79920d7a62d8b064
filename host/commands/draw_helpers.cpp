#include "host/commands/draw_helpers.h"

#include "host/db/database.h"
#include "host/editor/session.h"

namespace host::commands {

db::ObjectId addToCurrentSpace(std::unique_ptr<db::Entity> entity) {
  db::Database* db = editor::Session::current().workingDatabase();
  if (!db) return {};
  entity->setDatabaseDefaults(*db);
  db::ObjectId id;
  if (db->appendEntity(std::move(entity), id) != ErrorStatus::eOk) return {};
  return id;
}

void eraseMade(db::ObjectId id) {
  db::Database* db = id.database();
  db::DbObject* o = nullptr;
  if (!db || db->openObject(o, id, db::OpenMode::kForWrite) != ErrorStatus::eOk) return;
  o->erase();
  o->close();
}

}  // namespace host::commands
