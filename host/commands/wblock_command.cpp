// WBLOCK: writes a block, the whole drawing, or selected objects (which leave the drawing) to
// a drawing file (DXF). Selected objects are written in the current UCS, which becomes the
// file's world with its origin at the base point, as BLOCK defines a block.
#include <filesystem>

#include "host/base/ascii_case.h"
#include "host/commands/block_commands.h"
#include "host/commands/draw_helpers.h"
#include "host/commands/file_prompts.h"
#include "host/commands/ucs_placement.h"
#include "host/db/block_table_record.h"
#include "host/db/database_transfer.h"
#include "host/dxf/dxf_writer.h"
#include "host/editor/prompts.h"
#include "host/editor/selection.h"
#include "host/editor/session.h"
#include "host/os/paths.h"

namespace host::commands {

namespace {

// The DXF file a drawing name stands for: ".dwg" and no extension write the ".dxf" beside it.
std::filesystem::path outputFile(const std::string& typed) {
  std::string path = os::toHostPath(typed);
  std::string ext = upperAscii(os::fileExtension(path));
  // ext is taken before the trim, so "plan.DWG" becomes "plan" here and still passes the second
  // test to end as "plan.dxf"; other extensions stay as typed.
  if (ext == ".DWG") path.resize(path.size() - 4);
  if (ext == ".DWG" || ext.empty()) path += ".dxf";
  return os::resolveCaseInsensitive(path);
}

std::vector<db::ObjectId> liveEntities(const db::Database& db, db::ObjectId block) {
  std::vector<db::ObjectId> out;
  // An id that is no block record gives an empty list. The record can still list erased entities,
  // so they are filtered out here.
  if (auto* rec = db::objectCast<db::BlockTableRecord>(db.peek(block)))
    for (db::ObjectId id : rec->entities())
      if (!db.peek(id)->isErased()) out.push_back(id);
  return out;
}

}  // namespace

void wblockCommand() {
  editor::Session& session = editor::Session::current();
  db::Database* db = session.workingDatabase();
  if (!db) return;
  std::string name;
  if (getFileName("\nEnter name of output file: ", name) != RTNORM || name.empty()) return;
  std::filesystem::path file = outputFile(name);
  if (std::filesystem::exists(file)) {
    editor::initGet(0, "Yes No");
    std::string answer;
    int rc = editor::getKword(
        "\nA drawing with this name already exists.\nDo you want to replace it? [Yes/No] <N>: ",
        answer);
    // Only an explicit Yes goes on; Enter or a cancel ends the command with the existing file
    // untouched.
    if (rc != RTNORM || answer != "Yes") return;
  }

  std::string source;
  if (editor::getName("\nEnter name of existing block or\n[= (block=output file)/* (whole "
                      "drawing)] <define new drawing>: ",
                      source) != RTNORM)
    return;
  std::vector<db::ObjectId> objects;
  geom::Point3d base;
  geom::Matrix3d placement;
  bool eraseObjects = false;
  if (source.empty()) {
    if (editor::getPoint(nullptr, "\nSpecify insertion base point: ", base) != RTNORM) return;
    // The file's world takes the axes of the current UCS and has the base point as its origin. The
    // base point was answered in UCS coordinates, so it has to become a world point before it can
    // serve as that origin.
    geom::CoordSystem fileWorld = userSystem();
    fileWorld.origin = ucsToWorld(base);
    placement = fileWorld.fromWorldMatrix();
    if (editor::selectObjects(nullptr, objects) != RTNORM) return;
    eraseObjects = true;
  } else if (source == "*") {
    objects = db->modelSpaceEntities();
    // INSBASE moves to the file's origin: with INSBASE at (10, 5, 0), a point at (12, 5, 0) is
    // written at (2, 0, 0).
    placement = geom::Matrix3d::translation(-db->header().point("INSBASE").asVector());
  } else {
    // With "=" the block is looked up under the title of the output file as it was typed.
    std::string blockName = source == "=" ? os::fileTitle(name) : source;
    db::ObjectId block = db->findRecord(db::Database::kBlockTable, blockName);
    auto* rec = db::objectCast<db::BlockTableRecord>(db->peek(block));
    if (!rec) {
      session.print("\nBlock " + blockName + " not found.");
      return;
    }
    objects = liveEntities(*db, block);
    placement = geom::Matrix3d::translation(-rec->origin().asVector());
  }

  std::unique_ptr<db::Database> out = db::wblock(*db, objects, placement);
  if (!out || dxf::writeDxfFile(*out, file) != ErrorStatus::eOk) {
    session.print("\nError writing " + file.string());
    return;
  }
  // Erasing comes last, after the write has succeeded, so a failed write leaves the selection in
  // the drawing. A named block or the whole drawing is written without erasing its objects.
  if (eraseObjects)
    for (db::ObjectId id : objects)
      eraseMade(id);
}

}  // namespace host::commands
