// InsertDrawingAsBlock: a drawing inserted as a block by the host's INSERT; a block of its name
// already in the drawing is replaced by the file's content when the user agrees, its references
// pointed at the new definition and the old one erased.
#include <cstdio>
#include <string>

#include "host/base/abort.h"
#include "host/db/block_reference.h"
#include "host/db/block_table_record.h"
#include "host/db/database.h"
#include "host/db/database_transfer.h"
#include "host/dxf/dxf_reader.h"
#include "host/editor/file_search.h"
#include "host/editor/session.h"
#include "host/os/paths.h"
#include "host/ui/presenter.h"
#include "library/library_manager.h"
#include "runtime/host_calls.h"

namespace qv::lib {

namespace {

using host::db::Database;
using host::db::ObjectId;

// The first of name0, name1, ... that names no block.
std::string freeBlockName(const Database& db, const std::string& name) {
  for (int i = 0;; ++i) {
    char candidate[300];
    std::snprintf(candidate, sizeof candidate, "%s%d", name.c_str(), i);
    if (db.findRecord(Database::kBlockTable, candidate).isNull()) return candidate;
  }
}

void startInsert(const std::string& path) {
  qv::command({qv::word("_insert"), qv::word(path)});
}

// The file's content as block `name`; the old record `oldId` renamed out of the way, its
// references moved to the new block and the record erased. The file is read first, so a file
// that cannot be read (or defined) changes nothing and gives false.
bool redefine(Database& db, ObjectId oldId, const std::string& name, const std::string& path) {
  const host::dxf::ReadResult read = host::dxf::readDxfFile(host::editor::findDrawingFile(path));
  if (!read.db) return false;

  host::db::BlockTableRecord* old = nullptr;
  if (db.open(old, oldId, host::db::OpenMode::kForWrite) != host::ErrorStatus::eOk) return false;
  old->setName(freeBlockName(db, name));
  const std::vector<ObjectId> references = old->blockReferences();
  old->close();

  ObjectId newId;
  if (host::db::insertAsBlock(db, name, *read.db, newId) != host::ErrorStatus::eOk) {
    if (db.open(old, oldId, host::db::OpenMode::kForWrite) == host::ErrorStatus::eOk) {
      old->setName(name);
      old->close();
    }
    return false;
  }
  for (ObjectId id : references) {
    host::db::BlockReference* ref = nullptr;
    if (db.open(ref, id, host::db::OpenMode::kForWrite) != host::ErrorStatus::eOk) continue;
    ref->setBlockTableRecord(newId);
    if (ref->close() != host::ErrorStatus::eOk) host::hostAbort("Failed AcDbObject::close()");
  }
  if (db.open(old, oldId, host::db::OpenMode::kForWrite) == host::ErrorStatus::eOk) {
    old->erase();
    old->close();
  }
  return true;
}

}  // namespace

void InsertDrawingAsBlock(const std::string& path) {
  Database* db = host::editor::Session::current().workingDatabase();
  if (!db) return;
  const std::string name = host::os::fileTitle(path);
  const ObjectId existing = db->findRecord(Database::kBlockTable, name);
  if (existing.isNull()) {
    startInsert(path);
    return;
  }
  const int answer = host::ui::currentPresenter().messageBox(
      "블럭이 이미 존재합니다.\n\n현재 삽입하는 블럭으로 갱신하시겠습니까?(Y/N)", "라이브러리",
      host::ui::MB_YESNO | host::ui::MB_ICONINFORMATION);
  if (answer == host::ui::IDYES && !redefine(*db, existing, name, path)) {
    qv::print("\n<*ERROR*> " + path + " 도면을 읽지 못했습니다.");
    return;
  }
  startInsert(path);
}

}  // namespace qv::lib
