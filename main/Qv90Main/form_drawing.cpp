// Form drawings of the drawing start: a drawing file defined as a block and placed once per
// scale.
#include "host/db/block_reference.h"
#include "host/db/database.h"
#include "host/editor/selection.h"
#include "host/editor/session.h"
#include "host/ui/dcl_functions.h"
#include "main/Qv90Main/drawing_start.h"
#include "runtime/form_block_insert.h"

namespace qv::main {

namespace {

using host::ErrorStatus;
using host::db::Database;
using host::db::ObjectId;

// Places form drawings as blocks and looks up where one already stands at a given scale. The two
// placing functions pass their arguments to the shared runtime routines together with alert, so a
// failure there is told through that callback. The search works on the current session's database
// itself and changes nothing in it.
Database* workingDatabase() {
  return host::editor::Session::current().workingDatabase();
}

// The drawing start's failures are the host's alerts.
void alert(const std::string& text) {
  host::ui::alert(text);
}

}  // namespace

bool AppendBlockReference(ObjectId block, const std::string& layer,
                          const host::geom::Point3d& point, double scale) {
  return qv::appendBlockReference(block, layer, point, scale, alert);
}

bool InsertDrawingAsBlock(const std::string& path, const std::string& layer,
                          const host::geom::Point3d& point, double scale) {
  return qv::insertDrawingAsBlock(path, layer, point, scale, alert);
}

bool FindBlockInsertByScale(const std::string& blockName, host::geom::Point3d& point,
                            double scale) {
  Database* db = workingDatabase();
  if (!db) return false;
  // DXF group 0 is the entity type and group 2 the block name; "X" below searches the whole
  // drawing without asking the user.
  host::db::TypedValues filter = {{0, "INSERT"}, {2, blockName}};
  std::string set;
  if (host::editor::ssGet("X", nullptr, nullptr, &filter, set) != host::RTNORM) return false;
  bool found = false;
  for (ObjectId id : host::editor::selectionMembers(set)) {
    host::db::BlockReference* reference = nullptr;
    if (db->open(reference, id, host::db::OpenMode::kForRead) != ErrorStatus::eOk) break;
    point = reference->position();
    // Only the x factor counts, compared exactly: 50.0 matches 50.0 but not 50.0001. The point is
    // already overwritten here, so callers may use it only when the result is true.
    found = reference->scaleFactors().x == scale;
    reference->close();
    if (found) break;
  }
  host::editor::ssFree(set);
  return found;
}

}  // namespace qv::main
