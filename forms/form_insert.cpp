/*
 * Tells whether a form drawing is already placed as a block in the current drawing, and places it
 * when it is not. The block is looked up by the form's file title, and its references are then
 * narrowed to live ones that stand in a layout. InsertFormBlock asks this question for one scale
 * before it inserts, while AddFormReference places a block already defined without asking. Both
 * hand showMessage on to the shared insertion code as the way to show text.
 */
#include "forms/form_insert.h"

#include <vector>

#include "host/db/block_reference.h"
#include "host/db/block_table_record.h"
#include "host/db/database.h"
#include "host/editor/session.h"
#include "host/os/paths.h"
#include "host/ui/host_dialogs.h"
#include "runtime/form_block_insert.h"

namespace qv::forms {

using host::db::BlockReference;
using host::db::Database;
using host::db::ObjectId;

namespace {

// The window's own failures are message boxes.
void showMessage(const std::string& text) {
  host::ui::messageBox(text);
}

Database* drawing() {
  return host::editor::Session::exists() ? host::editor::Session::current().workingDatabase()
                                         : nullptr;
}

// The live references of a block placed in model or paper space, as a selection of all
// INSERTs of that name finds them.
std::vector<const BlockReference*> placedReferences(const Database& db, ObjectId block) {
  std::vector<const BlockReference*> out;
  // An id that leads to no block definition gives an empty list, which callers read as not placed.
  const auto* record = host::db::objectCast<host::db::BlockTableRecord>(db.peek(block));
  if (!record) return out;
  for (ObjectId id : record->blockReferences()) {
    const auto* ref = host::db::objectCast<BlockReference>(db.peek(id));
    if (!ref || ref->isErased()) continue;
    const auto* owner = host::db::objectCast<host::db::BlockTableRecord>(db.peek(ref->ownerId()));
    // A reference nested in another block's definition has that block as its owner, not a layout,
    // so it does not count as placed.
    if (owner && owner->isLayout()) out.push_back(ref);
  }
  return out;
}

}  // namespace

// Takes a path or a bare title, since fileTitle cuts "/forms/A2.dxf" down to "A2". A block that is
// defined but has no placed reference gives false.
bool IsFormBlockOnDrawing(const std::string& formPathOrTitle) {
  Database* db = drawing();
  if (formPathOrTitle.empty() || !db) return false;
  const ObjectId block =
      db->findRecord(Database::kBlockTable, host::os::fileTitle(formPathOrTitle));
  return !block.isNull() && !placedReferences(*db, block).empty();
}

bool FindFormReference(const std::string& blockName, double scale) {
  Database* db = drawing();
  if (!db) return false;
  const ObjectId block = db->findRecord(Database::kBlockTable, blockName);
  if (block.isNull()) return false;
  for (const BlockReference* ref : placedReferences(*db, block))
    if (ref->scaleFactors().x == scale) return true;
  return false;
}

bool AddFormReference(ObjectId block, const std::string& layer, const host::geom::Point3d& point,
                      double scale) {
  return qv::appendBlockReference(block, layer, point, scale, showMessage);
}

// False also when the form is already there at this scale, and that case shows no message. A form
// placed at 50 does not stop the same form from being inserted at 100.
bool InsertFormBlock(const std::string& formPath, const std::string& layer,
                     const host::geom::Point3d& point, double scale) {
  // A form placed at this scale already is not placed again.
  if (FindFormReference(host::os::fileTitle(formPath), scale)) return false;
  return qv::insertDrawingAsBlock(formPath, layer, point, scale, showMessage);
}

}  // namespace qv::forms
