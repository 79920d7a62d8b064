/*
 * Supplies what the mark commands share: their lasting settings, the path of a dialog file, the
 * message for a dialog that fails to load, the clickable type tiles, and two ways of drawing. Text
 * is built directly as a database entity and appended to model space, while a line goes through
 * the host's line command with UCS points and snaps off.
 */
#include <cstdio>

#include "host/db/database.h"
#include "host/db/text.h"
#include "runtime/host_calls.h"
#include "runtime/module_state.h"
#include "runtime/quarvent_location.h"
#include "rxDatabase.h"
#include "rxSymbolTables.h"
#include "structure/list_table.h"
#include "structure/mark_commands.h"

namespace qv::structure {

namespace {

ModuleState<MarkSettings> gMarkSettings;

}  // namespace

MarkSettings& markSettings() {
  return gMarkSettings.get();
}

std::string lispDclPath(const char* file) {
  const std::string folder = GetQuarventLocation(kRoleLisp);
  return folder.empty() ? std::string(file) : folder + "/" + file;
}

void reportMissingDialog(const char* file) {
  print(std::string("\nError in loading Dialog. ") + file);
}

void prepareTypeTiles(host::ui::DclHandle d, int& current, std::string (*slideOf)(int)) {
  namespace ui = host::ui;
  int width = 0, height = 0;
  ui::dimensionsTile(d, "I1", width, height);
  // Holds the tile size and slide function by value because the click callbacks keep copies of it
  // after this function has returned. All four tiles use the size measured on I1.
  auto paint = [d, width, height, slideOf](int type, int colour) {
    const std::string key = "I" + std::to_string(type);
    ui::startImage(d, key);
    ui::fillImage(0, 0, width, height, colour);
    ui::slideImage(0, 0, width, height, slideOf(type));
    ui::endImage();
  };
  for (int type = 1; type <= 4; ++type)
    paint(type, type == current ? 8 : 0);
  // `current` is held by reference, so the caller's variable must outlive the dialog. With type 1
  // current, a pick on 3 repaints I1 with 0 and I3 with 8, then stores 3; the old tile is
  // repainted before its number is lost.
  for (int type = 1; type <= 4; ++type)
    ui::actionTile(d, "I" + std::to_string(type),
                   [paint, type, &current](const ui::DclCallbackPacket&) {
                     if (type == current) return;
                     paint(current, 0);
                     paint(type, 8);
                     current = type;
                   });
}

void addMarkText(const std::string& text, const host::geom::Point3d& at, double height,
                 double rotation, int horizontal, int vertical, const std::string& layer,
                 const std::string& style) {
  host::db::Database* db = rxWorkingDatabase();
  if (!db) return;
  auto entity = std::make_unique<host::db::Text>();
  entity->setDatabaseDefaults(*db);
  if (!layer.empty()) {
    if (!rxHasLayer(layer)) rxMakeLayer(layer, 7, "CONTINUOUS");
    const host::db::ObjectId id = db->findRecord(host::db::Database::kLayerTable, layer);
    if (!id.isNull()) entity->setLayer(id);
  }
  const std::string styleName = style.empty() ? sysString("TEXTSTYLE") : style;
  if (auto id = db->findRecord(host::db::Database::kTextStyleTable, styleName); !id.isNull())
    entity->setTextStyle(id);
  entity->setTextString(text);
  entity->setHeight(height);
  entity->setRotation(rotation);
  entity->setHorizontalMode(static_cast<host::db::TextHorzMode>(horizontal));
  entity->setVerticalMode(static_cast<host::db::TextVertMode>(vertical));
  entity->setPosition(at);
  // Both points get the same place, so the text stands at `at` whichever of them its justification
  // uses.
  entity->setAlignmentPoint(at);
  StructureListTable::AppendToModelSpace(std::move(entity));
}

void scriptedLine(const host::geom::Point3d& a, const host::geom::Point3d& b) {
  command({word("line"), ucsAt(a), ucsAt(b), enter()}, Snaps::kOff);
}

}  // namespace qv::structure
