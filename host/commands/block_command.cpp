// BLOCK: a block definition made from selected objects, which leave the drawing for it. The
// block's coordinate system is the current UCS with its origin at the base point, so that an
// insert at the base point with rotation 0 in the same UCS puts the objects back where they were.
#include "host/commands/block_commands.h"
#include "host/commands/draw_helpers.h"
#include "host/commands/ucs_placement.h"
#include "host/db/block_cycles.h"
#include "host/db/block_reference.h"
#include "host/db/block_table_record.h"
#include "host/db/deep_clone.h"
#include "host/editor/prompts.h"
#include "host/editor/selection.h"
#include "host/editor/session.h"

namespace host::commands {

namespace {

// The record to fill: a new one, or the existing one emptied for its new content.
db::ObjectId prepareBlock(db::Database& db, const std::string& name, const geom::Point3d& base) {
  db::ObjectId id = db.findRecord(db::Database::kBlockTable, name);
  if (id.isNull()) {
    auto rec = std::make_unique<db::BlockTableRecord>();
    rec->setName(name);
    rec->setOrigin(base);
    return db::addRecordTo(db, db.blockTableId(), std::move(rec));
  }
  db::BlockTableRecord* rec = nullptr;
  if (db.open(rec, id, db::OpenMode::kForWrite) != ErrorStatus::eOk) return {};
  std::vector<db::ObjectId> old = rec->entities();
  rec->setOrigin(base);
  rec->close();
  for (db::ObjectId e : old)
    if (const db::DbObject* o = db.peek(e); o && !o->isErased()) eraseMade(e);
  return id;
}

// The copies, made in world coordinates, taken into the current UCS.
void definedInUcs(db::Database& db, const db::IdMap& map,
                  const std::vector<db::ObjectId>& objects) {
  const geom::CoordSystem ucs = userSystem();
  if (ucs.isWorld()) return;
  const geom::Matrix3d toUcs = ucs.fromWorldMatrix();
  for (db::ObjectId id : objects) {
    db::Entity* copy = nullptr;
    if (db.open(copy, map.lookup(id), db::OpenMode::kForWrite) != ErrorStatus::eOk) continue;
    copy->transformBy(toUcs);
    copy->close();
  }
}

}  // namespace

void blockCommand() {
  editor::Session& session = editor::Session::current();
  db::Database* db = session.workingDatabase();
  if (!db) return;
  std::string name;
  if (editor::getName("\nEnter block name or [?]: ", name) != RTNORM || name.empty()) return;
  if (!db::SymbolTableRecord::isValidName(name)) {
    session.print("\nInvalid block name.");
    return;
  }
  if (!db->findRecord(db::Database::kBlockTable, name).isNull()) {
    editor::initGet(0, "Yes No");
    std::string answer;
    int rc = editor::getKword(
        "\nBlock \"" + name + "\" already exists. Redefine it? [Yes/No] <N>: ", answer);
    if (rc != RTNORM || answer != "Yes") return;
  }
  geom::Point3d base;
  if (editor::getPoint(nullptr, "\nSpecify insertion base point: ", base) != RTNORM) return;
  std::vector<db::ObjectId> objects;
  if (editor::selectObjects(nullptr, objects) != RTNORM) return;
  // Redefining a block with an insert that leads back to it would make it insert itself.
  db::ObjectId existing = db->findRecord(db::Database::kBlockTable, name);
  for (db::ObjectId id : objects) {
    auto* insert = db::objectCast<db::BlockReference>(db->peek(id));
    if (insert && db::blockReaches(*db, insert->blockTableRecord(), existing)) {
      session.print("\nBlock " + name + " references itself.");
      return;
    }
  }

  db::ObjectId block = prepareBlock(*db, name, base);
  if (block.isNull()) return;
  db::IdMap map;
  if (db::deepCloneObjects(objects, block, map) != ErrorStatus::eOk) return;
  definedInUcs(*db, map, objects);
  for (db::ObjectId id : objects)
    eraseMade(id);
}

}  // namespace host::commands
