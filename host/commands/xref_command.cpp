// XREF: attaches a drawing file as an external reference (a block record with the xref flag
// and the file's path, holding the file's model space) and reloads attached ones.
#include "host/commands/block_commands.h"
#include "host/commands/block_source.h"
#include "host/commands/file_prompts.h"
#include "host/commands/insert_prompts.h"
#include "host/db/block_table_record.h"
#include "host/db/database_transfer.h"
#include "host/dxf/dxf_reader.h"
#include "host/editor/file_search.h"
#include "host/editor/prompts.h"
#include "host/editor/session.h"
#include "host/editor/wildcard.h"
#include "host/os/paths.h"

namespace host::commands {

namespace {

// Marks a block record as an external reference: attach sets it and reload picks records by it.
constexpr int kXrefFlag = 4;

// Callers must test for null: a file not found is reported here, but a null database from the
// reader is passed on without a message.
std::unique_ptr<db::Database> readXrefFile(const std::string& path) {
  std::filesystem::path file = editor::findDrawingFile(path);
  if (file.empty()) {
    editor::Session::current().print("\nCan't find file \"" + path + "\".");
    return nullptr;
  }
  return dxf::readDxfFile(file).db;
}

void attach() {
  editor::Session& session = editor::Session::current();
  // Not tested for null because xrefCommand returns first when there is no working database.
  db::Database* db = session.workingDatabase();
  std::string path;
  if (getFileName("\nEnter name of file to attach: ", path) != RTNORM || path.empty()) return;
  std::string name = os::fileTitle(path);
  db::ObjectId block = db->findRecord(db::Database::kBlockTable, name);
  // A block already named after the file is not read again; the command then only asks for a
  // placement and adds another insert of it.
  if (block.isNull()) {
    std::unique_ptr<db::Database> source = readXrefFile(path);
    if (!source) return;
    if (db::insertAsBlock(*db, name, *source, block) != ErrorStatus::eOk) return;
    db::BlockTableRecord* rec = nullptr;
    if (db->open(rec, block, db::OpenMode::kForWrite) != ErrorStatus::eOk) return;
    // Or-ed in so that the record's other flags stay. The path is stored as typed, and reload
    // searches for the file by it again.
    rec->setFlags(rec->flags() | kXrefFlag);
    rec->setPathName(path);
    // Closed before the insert is made; an object left open for write makes the journal refuse to
    // undo.
    rec->close();
    session.print("\nAttach Xref \"" + name + "\": " + path + "\n\"" + name + "\" loaded.");
  }
  Placement placement;
  // Cancelling here adds no insert, but this function does not remove the block attached above.
  if (askPlacement(placement) != RTNORM) return;
  auto insert = std::make_unique<db::BlockReference>(block, placement.position);
  insert->setScaleFactors(placement.scale);
  insert->setRotation(placement.rotation);
  addBlockReference(std::move(insert), {});
}

void reload() {
  editor::Session& session = editor::Session::current();
  db::Database* db = session.workingDatabase();
  std::string names;
  if (editor::getName("\nEnter xref name(s) to reload: ", names) != RTNORM) return;
  auto* blocks = db::objectCast<db::SymbolTable>(db->peek(db->blockTableId()));
  std::vector<db::ObjectId> records = blocks->records();
  for (db::ObjectId id : records) {
    auto* rec = db::objectCast<db::BlockTableRecord>(db->peek(id));
    if (!rec || rec->isErased() || !(rec->flags() & kXrefFlag)) continue;
    if (!editor::wildcardMatch(rec->name(), names)) continue;
    std::string name = rec->name();
    std::unique_ptr<db::Database> source = readXrefFile(rec->pathName());
    // A file that cannot be read or a redefinition that fails passes over this xref only; the loop
    // goes on with the others.
    if (!source || redefineBlock(*db, id, *source) != ErrorStatus::eOk) continue;
    session.print("\nReload Xref \"" + name + "\": " + rec->pathName() + "\n\"" + name +
                  "\" loaded.");
  }
}

}  // namespace

void xrefCommand() {
  if (!editor::Session::current().workingDatabase()) return;
  editor::initGet(0, "Bind Detach Path Unload Reload Overlay Attach");
  std::string option;
  int rc = editor::getKword(
      "\nEnter an option [?/Bind/Detach/Path/Unload/Reload/Overlay/Attach] <Attach>: ", option);
  // Enter may arrive as RTNONE or as an empty keyword; both take the default, Attach.
  if (rc == RTNONE || (rc == RTNORM && (option.empty() || option == "Attach"))) return attach();
  if (rc == RTNORM && option == "Reload") return reload();
}

}  // namespace host::commands
