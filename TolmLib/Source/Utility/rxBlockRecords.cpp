// Block table records, spaces and appending entities to them.
#include "rxBlockRecords.h"
#include "rxHostCalls.h"

#include "host/editor/session.h"
#include "host/ui/host_dialogs.h"

using host::ErrorStatus;
using host::db::BlockTable;
using host::db::BlockTableRecord;
using host::db::Database;
using host::db::Entity;
using host::db::ObjectId;
using host::db::OpenMode;

namespace {

// Erases every live entity of an open block, so that its caller can fill it again.
void emptyBlock(BlockTableRecord& record) {
  // The ids are held in a vector of their own, so erasing entities does not disturb the loop.
  const std::vector<ObjectId> entities = record.entities();
  for (ObjectId id : entities) {
    if (id.isErased()) continue;
    Entity* ent = nullptr;
    ErrorStatus es = rxOpenDbObjectOf(ent, id, OpenMode::kForWrite);
    if (es != ErrorStatus::eOk) {
      // An entity that will not open is reported and stays in the block; the loop goes on with the
      // others.
      rxPrintError(es);
      continue;
    }
    ent->erase();
    rxCloseObject(ent);
  }
}

// The order matters: appendTo uses the value as an index into kFailures, so a new space needs its
// message at the same place.
enum class Space { kModel, kPaper, kCurrent };

// Appends a new entity to a space opened for write and closes the space; a failed append prints
// its line and the status. `id`, when given, receives the new entity's id (null on failure).
ErrorStatus appendTo(Space space, std::unique_ptr<Entity> entity, ObjectId* id, Database* db) {
  static constexpr const char* kFailures[] = {
      "\nERROR: Could not append entity to ModelSpace.",
      "\nERROR: Could not append entity to PaperSpace.",
      "\nERROR: Could not add new entity to current space."};
  // Cleared before anything can fail, so the early return below also leaves a null id.
  if (id) *id = ObjectId();
  // The current space ignores `db`, as rxOpenCurrentSpace works on the working database only.
  BlockTableRecord* record = space == Space::kModel   ? rxOpenModelSpace(OpenMode::kForWrite, db)
                             : space == Space::kPaper ? rxOpenPaperSpace(OpenMode::kForWrite, db)
                                                      : rxOpenCurrentSpace(OpenMode::kForWrite);
  // The entity still belongs to the parameter here and is destroyed on return. No append message
  // is printed, because nothing was appended.
  if (!record) return ErrorStatus::eInvalidInput;
  ObjectId added;
  ErrorStatus es = record->appendEntity(std::move(entity), added);
  // Closed ahead of the status check, so that a refused entity does not leave the space open for
  // write.
  rxCloseObject(record);
  if (es != ErrorStatus::eOk) {
    rxPrint(kFailures[static_cast<int>(space)]);
    rxPrintError(es);
  }
  if (id) *id = added;
  return es;
}

}  // namespace

// The caller closes the table. A null `db` is first put through rxDatabaseOr, and eNoDatabase is
// reported when that gives none either.
BlockTable* rxOpenBlockTableOf(OpenMode mode, Database* db) {
  db = rxDatabaseOr(db);
  BlockTable* table = nullptr;
  ErrorStatus es = db ? db->open(table, db->blockTableId(), mode) : ErrorStatus::eNoDatabase;
  if (es != ErrorStatus::eOk) {
    rxShowError(es);
    return nullptr;
  }
  return table;
}

// Holds the table open for write throughout, since a missing name has to be added to it. `id` is
// written only on success. The reason for a failed table open is shown by the opener, which
// returns just a pointer, so the status here is the general eInvalidInput.
ErrorStatus rxOpenOrMakeBlockRecord(std::string_view name, BlockTableRecord*& record, ObjectId& id,
                                    Database* db) {
  record = nullptr;
  BlockTable* table = rxOpenBlockTableOf(OpenMode::kForWrite, db);
  if (!table) return ErrorStatus::eInvalidInput;
  ObjectId found;
  ErrorStatus es;
  if (table->getAt(name, found) == ErrorStatus::eOk) {
    es = rxOpenDbObjectOf(record, found, OpenMode::kForWrite);
    if (es == ErrorStatus::eOk) {
      id = found;
      emptyBlock(*record);
    } else {
      rxPrintError(es);
    }
  } else {
    auto made = std::make_unique<BlockTableRecord>();
    made->setPathName({});
    es = made->setName(name);
    // The table takes ownership, so `made` is empty afterwards. The record is opened again by its
    // id to give the caller a pointer to close. Each step runs only if the one before gave eOk.
    if (es == ErrorStatus::eOk) es = table->add(std::move(made), found);
    if (es == ErrorStatus::eOk) es = rxOpenDbObjectOf(record, found, OpenMode::kForWrite);
    if (es == ErrorStatus::eOk)
      id = found;
    else
      rxPrintError(es);
  }
  // Reached from both branches. Only the table is closed; the record stays open and is the
  // caller's to close.
  rxCloseObject(table);
  return es;
}

ErrorStatus rxOpenOrMakeBlock(std::string_view name, BlockTableRecord*& record, Database* db) {
  ObjectId id;
  return rxOpenOrMakeBlockRecord(name, record, id, db);
}

// Not a plain lookup: it goes through rxOpenOrMakeBlockRecord, so an existing block loses its
// entities here too. Use rxOpenBlockRecord to reach a block and keep its contents.
ErrorStatus rxGetOrMakeBlockId(std::string_view name, ObjectId& id, Database* db) {
  BlockTableRecord* record = nullptr;
  ErrorStatus es = rxOpenOrMakeBlockRecord(name, record, id, db);
  if (record) rxCloseObject(record);
  return es;
}

ErrorStatus rxMakeBlockRecord(BlockTableRecord*& record, ObjectId& id, Database* db) {
  record = nullptr;
  id = ObjectId();
  BlockTable* table = rxOpenBlockTableOf(OpenMode::kForWrite, db);
  if (!table) return ErrorStatus::eInvalidInput;
  auto made = std::make_unique<BlockTableRecord>();
  made->setPathName({});
  // The same name is passed for each anonymous block; the number that makes it unique is not
  // chosen here, so callers must go by the id.
  ErrorStatus es = made->setName("*U");
  ObjectId added;
  if (es == ErrorStatus::eOk) es = table->add(std::move(made), added);
  if (es == ErrorStatus::eOk) es = rxOpenDbObjectOf(record, added, OpenMode::kForWrite);
  rxCloseObject(table);
  if (es != ErrorStatus::eOk) {
    rxPrintError(es);
    return es;
  }
  // Filled only once the record has opened as well, so after a failure it stays null even if the
  // block was already added to the table.
  id = added;
  return es;
}

ErrorStatus rxMakeBlockRecordOpen(BlockTableRecord*& record, Database* db) {
  ObjectId id;
  return rxMakeBlockRecord(record, id, db);
}

ErrorStatus rxMakeBlockRecordId(ObjectId& id, Database* db) {
  BlockTableRecord* record = nullptr;
  ErrorStatus es = rxMakeBlockRecord(record, id, db);
  if (record) rxCloseObject(record);
  return es;
}

// The caller closes the record after eOk. The table is closed here on every path that opened it.
ErrorStatus rxOpenBlockRecord(std::string_view name, BlockTableRecord*& record, OpenMode mode,
                              Database* db) {
  record = nullptr;
  db = rxDatabaseOr(db);
  BlockTable* table = nullptr;
  // The table is only read here; the mode is the record's.
  ErrorStatus es =
      db ? db->open(table, db->blockTableId(), OpenMode::kForRead) : ErrorStatus::eNoDatabase;
  if (es != ErrorStatus::eOk) {
    rxPrintError(es);
    return es;
  }
  ObjectId id;
  es = table->getAt(name, id);
  if (es == ErrorStatus::eOk) es = rxOpenDbObjectOf(record, id, mode);
  rxCloseObject(table);
  // A missing name is an ordinary answer for a caller that probes for a block, so it prints
  // nothing, while other failures do.
  if (es != ErrorStatus::eOk && es != ErrorStatus::eKeyNotFound) rxPrintError(es);
  return es;
}

// The status is dropped, so the caller has only the pointer to test and must close the record when
// it gets one.
BlockTableRecord* rxOpenModelSpace(OpenMode mode, Database* db) {
  BlockTableRecord* record = nullptr;
  rxOpenBlockRecord("*Model_Space", record, mode, db);
  return record;
}

BlockTableRecord* rxOpenPaperSpace(OpenMode mode, Database* db) {
  BlockTableRecord* record = nullptr;
  rxOpenBlockRecord("*Paper_Space", record, mode, db);
  return record;
}

// Mind the sense: true means that paper space is current and the command should stop. Having no
// database or no session gives false, so such callers are treated as working in model space.
bool rxCheckNotPaperSpace(Database* db, bool message) {
  db = rxDatabaseOr(db);
  if (!db || db->header().integer("TILEMODE", 1) != 0) return false;
  // CVPORT lives in the session; a database read without one has no current viewport.
  if (!host::editor::Session::exists()) return false;
  auto& session = host::editor::Session::current();
  // With TILEMODE 0, CVPORT 1 is the paper sheet itself, while 2 or more is a viewport on the
  // layout through which model space is edited. So 1 goes on to return true and 3 returns false.
  if (session.sysvars().getShort(session.currentDocument(), "CVPORT", 2) != 1) return false;
  if (message)
    host::ui::messageBox("This command is not allowed in Paper Space.", {},
                         host::ui::MB_ICONWARNING);
  return true;
}

BlockTableRecord* rxOpenCurrentSpace(OpenMode mode) {
  // The check runs without its message box, being used here only to choose. With TILEMODE 0 and
  // CVPORT 3 this opens model space although a layout is showing.
  return rxCheckNotPaperSpace(nullptr, false) ? rxOpenPaperSpace(mode) : rxOpenModelSpace(mode);
}

ErrorStatus rxAppendToModelSpaceId(ObjectId& id, std::unique_ptr<Entity> entity, Database* db) {
  return appendTo(Space::kModel, std::move(entity), &id, db);
}

ErrorStatus rxAppendToModelSpace(std::unique_ptr<Entity> entity, Database* db) {
  return appendTo(Space::kModel, std::move(entity), nullptr, db);
}

ErrorStatus rxAppendToPaperSpaceId(ObjectId& id, std::unique_ptr<Entity> entity, Database* db) {
  return appendTo(Space::kPaper, std::move(entity), &id, db);
}

ErrorStatus rxAppendToPaperSpace(std::unique_ptr<Entity> entity, Database* db) {
  return appendTo(Space::kPaper, std::move(entity), nullptr, db);
}

// `id` may be null here, unlike in the model and paper forms that take a reference; appendTo then
// skips it.
ErrorStatus rxAppendToCurrentSpace(std::unique_ptr<Entity> entity, ObjectId* id) {
  return appendTo(Space::kCurrent, std::move(entity), id, nullptr);
}

// The entity is moved on at each hop, so the caller's pointer is empty after the call whatever the
// status.
ErrorStatus rxAddToModelSpaceId(ObjectId& id, std::unique_ptr<Entity> entity, Database* db) {
  return rxAppendToModelSpaceId(id, std::move(entity), db);
}

ErrorStatus rxAddToModelSpace(std::unique_ptr<Entity> entity, Database* db) {
  return rxAppendToModelSpace(std::move(entity), db);
}

ErrorStatus rxAddToPaperSpaceId(ObjectId& id, std::unique_ptr<Entity> entity, Database* db) {
  return rxAppendToPaperSpaceId(id, std::move(entity), db);
}

ErrorStatus rxAddToPaperSpace(std::unique_ptr<Entity> entity, Database* db) {
  return rxAppendToPaperSpace(std::move(entity), db);
}

ErrorStatus rxAddToCurrentSpace(std::unique_ptr<Entity> entity, ObjectId* id) {
  return rxAppendToCurrentSpace(std::move(entity), id);
}
