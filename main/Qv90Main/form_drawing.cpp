// Form drawings of the drawing start: a drawing file defined as a block and placed once per
// scale.
#include <memory>

#include "host/db/block_reference.h"
#include "host/db/database.h"
#include "host/db/database_transfer.h"
#include "host/db/symbol_table.h"
#include "host/dxf/dxf_reader.h"
#include "host/editor/file_search.h"
#include "host/editor/selection.h"
#include "host/editor/session.h"
#include "host/os/paths.h"
#include "host/ui/dcl_functions.h"
#include "main/Qv90Main/drawing_start.h"

namespace qv::main {

namespace {

using host::ErrorStatus;
using host::db::Database;
using host::db::ObjectId;

Database* workingDatabase() {
  return host::editor::Session::current().workingDatabase();
}

void alert(const std::string& text) {
  host::ui::alert(text);
}

}  // namespace

bool AppendBlockReference(ObjectId block, const std::string& layer,
                          const host::geom::Point3d& point, double scale) {
  Database* db = workingDatabase();
  if (!db) return false;
  auto reference = std::make_unique<host::db::BlockReference>(block, point);
  reference->setDatabaseDefaults(*db);
  reference->setRotation(0);
  reference->setScaleFactors({scale, scale, scale});
  ObjectId layerId = db->findRecord(Database::kLayerTable, layer);
  if (layerId.isNull() || reference->setLayer(layerId) != ErrorStatus::eOk) return false;
  ObjectId id;
  if (db->appendEntity(std::move(reference), id, db->modelSpaceId()) != ErrorStatus::eOk) {
    alert("ERROR: Could not append entity to ModelSpace.");
    return false;
  }
  return true;
}

bool InsertDrawingAsBlock(const std::string& path, const std::string& layer,
                          const host::geom::Point3d& point, double scale) {
  Database* db = workingDatabase();
  if (!db) {
    alert("Block Table 읽기 실패.!");
    return false;
  }
  std::string blockName = host::os::fileTitle(path);
  ObjectId existing = db->findRecord(Database::kBlockTable, blockName);
  if (!existing.isNull()) return AppendBlockReference(existing, layer, point, scale);

  std::filesystem::path file = host::editor::findDrawingFile(path);
  host::dxf::ReadResult read;
  if (!file.empty()) read = host::dxf::readDxfFile(file);
  if (!read.db) {
    alert("Error reading DWG!");
    return false;
  }
  std::vector<ObjectId> entities = read.db->modelSpaceEntities();
  if (entities.empty()) {
    alert("No entities found in model space of DWG");
    return false;
  }
  std::unique_ptr<Database> copy = host::db::wblock(*read.db, entities, {0, 0, 0});
  if (!copy) {
    alert("wblock failed!");
    return false;
  }
  read.db.reset();
  ObjectId block;
  if (host::db::insertAsBlock(*db, blockName, *copy, block) != ErrorStatus::eOk) {
    // Without its block there is nothing to place.
    alert("insert failed!");
    return false;
  }
  return AppendBlockReference(block, layer, point, scale);
}

bool FindBlockInsertByScale(const std::string& blockName, host::geom::Point3d& point,
                            double scale) {
  Database* db = workingDatabase();
  if (!db) return false;
  host::db::TypedValues filter = {{0, "INSERT"}, {2, blockName}};
  std::string set;
  if (host::editor::ssGet("X", nullptr, nullptr, &filter, set) != host::RTNORM) return false;
  bool found = false;
  for (ObjectId id : host::editor::selectionMembers(set)) {
    host::db::BlockReference* reference = nullptr;
    if (db->open(reference, id, host::db::OpenMode::kForRead) != ErrorStatus::eOk) break;
    point = reference->position();
    found = reference->scaleFactors().x == scale;
    reference->close();
    if (found) break;
  }
  host::editor::ssFree(set);
  return found;
}

}  // namespace qv::main
