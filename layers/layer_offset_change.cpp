// Layer_Offset and Layer_Change: entities offset onto, or moved to, a target layer taken from a
// picked entity or from the "Layer Select" dialog.
#include <cmath>
#include <cstdio>

#include "host/db/complex_entity.h"
#include "host/db/database.h"
#include "host/db/entity.h"
#include "host/db/layer_table_record.h"
#include "host/db/tables.h"
#include "host/editor/prompts.h"
#include "host/editor/selection.h"
#include "layers/layer_choice_dialog.h"
#include "layers/layer_drawing.h"
#include "layers/layer_switch.h"
#include "runtime/command_frame.h"
#include "runtime/host_calls.h"
#include "rxDatabase.h"

namespace qv::layers {
namespace {

using host::ErrorStatus;
using host::db::ObjectId;

// Both commands set CMDECHO 0 for their host commands and give the drafter's value back.
class QuietEcho {
 public:
  QuietEcho() : kept_(sysInt("CMDECHO")) { setSysInt("CMDECHO", 0); }
  ~QuietEcho() { setSysInt("CMDECHO", kept_); }
  QuietEcho(const QuietEcho&) = delete;
  QuietEcho& operator=(const QuietEcho&) = delete;

 private:
  int kept_;
};

struct Target {
  std::string name;
  ObjectId id;    // null when chosen in the dialog
  int color = 7;  // the dialog's colour
};

std::string layerOf(ObjectId entity) {
  host::db::Database* db = drawing();
  const auto* e = db ? host::db::objectCast<host::db::Entity>(db->peek(entity)) : nullptr;
  const host::db::LayerTableRecord* layer = e ? peekLayer(e->layerId()) : nullptr;
  return layer ? layer->name() : std::string();
}

// The target layer by a pick, else from the dialog. `cancelEnds`: a cancel at the pick gives
// none (the offset command) instead of the dialog.
bool chooseTarget(bool cancelEnds, Target& out) {
  ObjectId picked;
  host::geom::Point3d at;
  const int rc = host::editor::entSel("\nTarget layer의 entity를 선택하세요: ", picked, at);
  if (rc == host::RTNORM) {
    const std::string name = layerOf(picked);
    if (name.empty()) return false;
    out = {name, findLayer(name), 7};
    return true;
  }
  if (rc == host::RTCAN && cancelEnds) return false;
  CLayerChoiceDlg dialog;
  if (dialog.DoModal() != host::ui::IDOK) return false;
  out = {dialog.m_layer, ObjectId(), dialog.m_color};
  return true;
}

std::string distanceText(double d) {
  char text[64];
  std::snprintf(text, sizeof text, "%g", d);
  return text;
}

void offsetCommand() {
  QuietEcho echo;
  const double initial = sysReal("OFFSETDIST");
  const std::string prompt =
      initial < 0 ? "\nEnter offset distance < Through > : "
                  : "\nEnter offset distance or Through < " + distanceText(initial) + " > : ";
  host::editor::initGet(128, "Through");
  double distance = 0;
  const int rc = host::editor::getDist(nullptr, prompt, distance);
  if (rc == host::RTCAN || rc == host::RTERROR) return;
  if (rc == host::RTNONE || (rc == host::RTNORM && distance == 0)) distance = initial;
  const bool through = rc == host::RTKWORD || distance < 0;

  Target target;
  if (!chooseTarget(true, target)) return;
  for (;;) {
    host::editor::initGet(0, "CHange");
    ObjectId picked;
    host::geom::Point3d pick;
    const int r = host::editor::entSel("\n<Select object to offset>/CHange layer: ", picked, pick);
    if (r == host::RTKWORD) {
      Target again;
      if (chooseTarget(false, again)) target = again;
      continue;
    }
    if (r != host::RTNORM) return;
    host::geom::Point3d side;
    int s;
    while ((s = host::editor::getPoint(&pick, "\nSide to offset: ", side)) != host::RTNORM)
      if (s == host::RTCAN) return;
    const double d = through ? std::hypot(side.x - pick.x, side.y - pick.y) : distance;
    const ObjectId before = lastEntity();
    command({word("offset"), number(d), entity(picked), ucsAt(side), enter()}, Snaps::kOff);
    // CHANGE "l" only on a copy OFFSET made: never on an older entity.
    const ObjectId made = lastEntity();
    if (made.isNull() || made == before || made == picked) continue;
    command({word("change"), word("l"), enter(), word("p"), word("la"), word(target.name),
             word("c"), word("bylayer"), enter()},
            Snaps::kOff);
  }
}

// The layer of the name, made with the colour and linetype "Continuous" when missing; null when
// it cannot be.
ObjectId layerForChange(const Target& target) {
  if (!target.id.isNull()) return target.id;
  if (ObjectId found = findLayer(target.name); !found.isNull()) return found;
  host::db::Database* db = drawing();
  if (!db) return {};
  const ObjectId continuous = db->findRecord(host::db::Database::kLinetypeTable, "Continuous");
  if (continuous.isNull()) return {};
  host::db::LayerTable* table = nullptr;
  if (db->open(table, db->layerTableId(), host::db::OpenMode::kForWrite) != ErrorStatus::eOk)
    return {};
  auto record = std::make_unique<host::db::LayerTableRecord>();
  ObjectId id;
  if (record->setName(target.name) == ErrorStatus::eOk) {
    record->setColorIndex(target.color < 1 || target.color > 255 ? 7 : target.color);
    record->setLinetypeId(continuous);
    if (table->add(std::move(record), id) != ErrorStatus::eOk) id = ObjectId();
  }
  rxCloseObject(table);
  return id;
}

// Puts the entity (and its vertices or attributes) on the layer; false when it does not open
// for write.
bool moveToLayer(ObjectId id, ObjectId layer) {
  host::db::Database* db = drawing();
  host::db::Entity* e = nullptr;
  if (!db || db->open(e, id, host::db::OpenMode::kForWrite) != ErrorStatus::eOk) return false;
  e->setLayer(layer);
  std::vector<ObjectId> subs;
  if (auto* complex = e->asComplexEntity()) {
    subs = complex->subEntities();
    if (!complex->seqEnd().isNull()) subs.push_back(complex->seqEnd());
  }
  rxCloseObject(e);
  for (ObjectId sub : subs) {
    host::db::Entity* part = nullptr;
    if (db->open(part, sub, host::db::OpenMode::kForWrite) != ErrorStatus::eOk) continue;
    part->setLayer(layer);
    rxCloseObject(part);
  }
  return true;
}

void changeCommand() {
  QuietEcho echo;
  print("\nLayer를 변경할 entity를 선택하세요: ");
  std::string set;
  if (host::editor::ssGet("", nullptr, nullptr, nullptr, set) != host::RTNORM) return;
  const std::vector<ObjectId> chosen = host::editor::selectionMembers(set);
  host::editor::ssFree(set);
  if (chosen.empty()) return;
  Target target;
  if (!chooseTarget(false, target)) return;
  const ObjectId layer = layerForChange(target);
  if (layer.isNull()) return;
  for (ObjectId id : chosen)
    if (!moveToLayer(id, layer)) return;
}

void modalCommand(const char* banner, void (*body)()) {
  runCommand({.banner = banner, .bannerAt = BannerAt::kFirst, .guard = false, .keepVars = false},
             body);
}

}  // namespace
}  // namespace qv::layers

extern "C" void Layer_Offset() {
  qv::layers::modalCommand("\n>> Change Layer & Offset....", qv::layers::offsetCommand);
}

extern "C" void Layer_Change() {
  qv::layers::modalCommand("\n>> Layer Change....", qv::layers::changeCommand);
}
