/*
 * Turns a typed answer into a block of the working drawing, reading a drawing file when the answer
 * calls for one. The answer is first split into a block name, a path and a redefine flag; these
 * decide whether the block at hand is returned or a file is searched for and read. A file's
 * content then becomes a new block, or replaces the entities of an existing one through a
 * temporary block. A null id tells the caller that nothing was resolved.
 */
#include "host/commands/block_source.h"

#include <vector>

#include "host/base/ascii_case.h"
#include "host/db/block_cycles.h"
#include "host/db/block_table_record.h"
#include "host/db/database_transfer.h"
#include "host/db/deep_clone.h"
#include "host/db/entity.h"
#include "host/db/symbol_table.h"
#include "host/dxf/dxf_reader.h"
#include "host/editor/file_search.h"
#include "host/editor/session.h"
#include "host/os/paths.h"

namespace host::commands {

namespace {

bool namesFile(std::string_view text) {
  for (char c : text)
    if (os::isPathSeparator(c) || c == ':') return true;
  // Upper-casing makes "door.dwg" and "DOOR.DWG" alike; a name with another ending, such as
  // "door.v2", stays a block name.
  std::string ext = upperAscii(os::fileExtension(text));
  return ext == ".DWG" || ext == ".DXF";
}

// An unused block name for a definition on its way in.
std::string scratchBlockName(const db::Database& db) {
  auto* blocks = db::objectCast<db::SymbolTable>(db.peek(db.blockTableId()));
  // Counts up until a lookup fails: with 1 and 2 taken, the name ends in 3.
  for (int n = 1;; ++n) {
    std::string name = "QV$REDEFINE" + std::to_string(n);
    db::ObjectId id;
    if (blocks->getAt(name, id, true) != ErrorStatus::eOk) return name;
  }
}

void eraseObject(db::Database& db, db::ObjectId id) {
  db::DbObject* o = nullptr;
  if (db.openObject(o, id, db::OpenMode::kForWrite) != ErrorStatus::eOk) return;
  o->erase();
  o->close();
}

}  // namespace

BlockRequest parseBlockRequest(std::string_view answer, const db::Database& db) {
  BlockRequest r;
  // Tested before the file check, since the path after the sign may hold separators itself:
  // "DOOR=parts/d2.dwg" gives DOOR and "parts/d2.dwg".
  if (std::size_t eq = answer.find('='); eq != std::string_view::npos) {
    r.blockName = std::string(answer.substr(0, eq));
    r.path = std::string(answer.substr(eq + 1));
    if (r.path.empty()) r.path = r.blockName;
    r.redefine = true;
    return r;
  }
  if (namesFile(answer)) {
    r.blockName = os::fileTitle(answer);
    r.path = std::string(answer);
    return r;
  }
  r.blockName = std::string(answer);
  if (db.findRecord(db::Database::kBlockTable, answer).isNull()) r.path = r.blockName;
  return r;
}

ErrorStatus redefineBlock(db::Database& db, db::ObjectId blockId, const db::Database& source) {
  db::ObjectId fresh;
  // The source comes in under the temporary name first, so a failure here returns with the old
  // definition untouched.
  ErrorStatus es = db::insertAsBlock(db, scratchBlockName(db), source, fresh);
  if (es != ErrorStatus::eOk) return es;
  db::BlockTableRecord* block = nullptr;
  if ((es = db.open(block, blockId, db::OpenMode::kForWrite)) != ErrorStatus::eOk) return es;
  // Listed before the new content is cloned in, so the erasing below hits only the former
  // entities.
  std::vector<db::ObjectId> old = block->entities();
  block->setOrigin(source.header().point("INSBASE"));
  block->close();
  for (db::ObjectId id : old)
    if (const db::DbObject* o = db.peek(id); o && !o->isErased()) eraseObject(db, id);
  std::vector<db::ObjectId> pieces;
  if (auto* rec = db::objectCast<db::BlockTableRecord>(db.peek(fresh)))
    for (db::ObjectId id : rec->entities())
      if (!db.peek(id)->isErased()) pieces.push_back(id);
  db::IdMap map;
  es = db::deepCloneObjects(pieces, blockId, map);
  // Erased only after the cloning, which reads its entities, and also when the cloning failed, so
  // the temporary block does not stay behind.
  eraseObject(db, fresh);
  return es;
}

db::ObjectId resolveBlock(std::string_view answer) {
  editor::Session& session = editor::Session::current();
  db::Database* db = session.workingDatabase();
  if (!db) return {};
  BlockRequest request = parseBlockRequest(answer, *db);
  db::ObjectId existing = db->findRecord(db::Database::kBlockTable, request.blockName);
  // A block already defined wins over a file without "=": "parts/DOOR.dwg" returns the drawing's
  // DOOR and the file is not read.
  if (request.path.empty() || (!existing.isNull() && !request.redefine)) return existing;

  std::filesystem::path file = editor::findDrawingFile(request.path);
  if (file.empty()) {
    session.print("\n\"" + request.path + "\": Can't find file in search path.");
    return {};
  }
  dxf::ReadResult read = dxf::readDxfFile(file);
  if (!read.db) {
    session.print("\nInvalid or incomplete drawing file \"" + file.string() + "\".");
    return {};
  }
  // A file that inserts a block of the name it defines would make the block insert itself.
  db::ObjectId namesake = read.db->findRecord(db::Database::kBlockTable, request.blockName);
  if (db::blockReaches(*read.db, read.db->modelSpaceId(), namesake)) {
    session.print("\nBlock " + request.blockName + " references itself.");
    return {};
  }
  // An existing block gets this far only with the redefine flag set; "DOOR=path" with no DOOR yet
  // goes on to the plain insert below.
  if (!existing.isNull()) {
    if (redefineBlock(*db, existing, *read.db) != ErrorStatus::eOk) return {};
    session.print("\nBlock " + request.blockName + " redefined");
    return existing;
  }
  db::ObjectId blockId;
  if (db::insertAsBlock(*db, request.blockName, *read.db, blockId) != ErrorStatus::eOk) {
    session.print("\nInvalid block name.");
    return {};
  }
  return blockId;
}

}  // namespace host::commands
