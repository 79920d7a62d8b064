// The seven mark blocks: a stem along +Y from the base point with a circle (merged marks "Z_C",
// "Z_CL", "Z_CR") or a half circle (half marks "Z_HL", "Z_HR", "Z_HLL", "Z_HRR") on top; the
// doubled letters and "Z_CL"/"Z_CR" carry the mark beside the stem.
#include <cctype>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "dimensions/module_marks.h"
#include "host/db/arc.h"
#include "host/db/block_table_record.h"
#include "host/db/circle.h"
#include "host/db/database.h"
#include "host/db/entity_data.h"
#include "host/db/line.h"
#include "runtime/host_calls.h"
#include "rxDatabase.h"

namespace qv::dim {

namespace {

using host::ErrorStatus;
using host::db::Database;
using host::db::ObjectId;
using host::db::OpenMode;
using host::db::TypedValues;
using host::geom::Point3d;

constexpr const char* kBlocks[] = {"Z_CL", "Z_CR", "Z_C", "Z_HL", "Z_HR", "Z_HLL", "Z_HRR"};

// One block's entities in the order they are made: the lines, then the circle or the arc.
struct MarkShape {
  std::vector<std::pair<Point3d, Point3d>> lines;
  Point3d centre;
  double radius = 0;
  bool arc = false;
  double start = 0, end = 0;  // the arc's, radians
};

MarkShape markShape(const std::string& name, double l, double d) {
  const double r = d / 2;
  // The mark's side: -1 left, 1 right, 0 on the stem.
  const double side = name == "Z_CL" || name == "Z_HLL"   ? -1
                      : name == "Z_CR" || name == "Z_HRR" ? 1
                                                          : 0;
  const bool half = name.size() >= 4 && name[2] == 'H';
  const double top = half ? l + d : l;
  MarkShape s;
  if (side == 0) {
    s.lines = {{{0, 0, 0}, {0, top, 0}}};
  } else {
    const double x = side * r;
    s.lines = {
        {{0, 0, 0}, {0, l / 2, 0}}, {{0, l / 2, 0}, {x, l / 2, 0}}, {{x, l / 2, 0}, {x, top, 0}}};
  }
  s.centre = {side * r, l + r, 0};
  s.radius = r;
  s.arc = half;
  // The half circle opens toward the mark's own side: "L" from 270 to 90, "R" from 90 to 270.
  const bool left = name.size() > 3 && name[3] == 'L';
  constexpr double kHalfTurn = std::numbers::pi;
  s.start = left ? 1.5 * kHalfTurn : 0.5 * kHalfTurn;
  s.end = left ? 0.5 * kHalfTurn : 1.5 * kHalfTurn;
  return s;
}

std::string markLayer(const ModuleSettings& s) {
  return s.Layer.empty() ? std::string("0") : s.Layer;
}

ErrorStatus makeEntity(Database& db, TypedValues list, const ModuleSettings& s) {
  list.insert(list.begin() + 1, {{8, markLayer(s)}, {62, s.Color}});
  list.push_back({210, Point3d(0, 0, 1)});
  ObjectId id;
  return host::db::entmake(db, list, id);
}

int createBlock(Database& db, const std::string& name, const ModuleSettings& s) {
  const MarkShape shape = markShape(name, s.Length, s.Diameter);
  ObjectId id;
  const TypedValues header{
      {0, std::string("BLOCK")}, {2, name}, {8, markLayer(s)}, {10, Point3d(0, 0, 0)}, {70, 0}};
  if (host::db::entmake(db, header, id) != ErrorStatus::eOk) {
    print(" Unable to create block entity.\n");
    return host::RTERROR;
  }
  auto abandon = [&] {
    host::db::entmakeAbandon(db);
    print(" Unable to create block entity.\n");
    return host::RTERROR;
  };
  for (const auto& [a, b] : shape.lines)
    if (makeEntity(db, {{0, std::string("LINE")}, {10, a}, {11, b}}, s) != ErrorStatus::eOk)
      return abandon();
  TypedValues round{
      {0, std::string(shape.arc ? "ARC" : "CIRCLE")}, {10, shape.centre}, {40, shape.radius}};
  if (shape.arc) {
    round.push_back({50, shape.start});
    round.push_back({51, shape.end});
  }
  if (makeEntity(db, round, s) != ErrorStatus::eOk) return abandon();
  if (host::db::entmake(db, {{0, std::string("ENDBLK")}}, id) != ErrorStatus::eOk) {
    host::db::entmakeAbandon(db);
    print(" Unable to close block entities.\n");
    return host::RTERROR;
  }
  return host::RTNORM;
}

// The entities in the order they were made take the current sizes and layer; an explicit
// colour becomes the setting's, an entity by layer stays so. Arc angles stay.
int updateBlock(Database& db, ObjectId blockId, const std::string& name, const ModuleSettings& s) {
  auto* block = dynamic_cast<const host::db::BlockTableRecord*>(db.peek(blockId));
  if (!block) return host::RTERROR;
  const MarkShape shape = markShape(name, s.Length, s.Diameter);
  std::size_t line = 0;
  for (ObjectId id : std::vector<ObjectId>(block->entities())) {
    host::db::Entity* e = nullptr;
    if (db.open(e, id, OpenMode::kForWrite) != ErrorStatus::eOk) continue;
    e->setLayer(markLayer(s));
    if (e->colorIndex() != 256) e->setColorIndex(s.Color);
    if (auto* l = dynamic_cast<host::db::Line*>(e); l && line < shape.lines.size()) {
      l->setStartPoint(shape.lines[line].first);
      l->setEndPoint(shape.lines[line].second);
      ++line;
    } else if (auto* c = dynamic_cast<host::db::Circle*>(e)) {
      c->setCenter(shape.centre);
      c->setRadius(shape.radius);
    } else if (auto* a = dynamic_cast<host::db::Arc*>(e)) {
      a->setCenter(shape.centre);
      a->setRadius(shape.radius);
    }
    e->close();
  }
  return host::RTNORM;
}

}  // namespace

bool IsModuleBlock(const std::string& name) {
  std::string upper;
  for (char c : name)
    upper += char(std::toupper(static_cast<unsigned char>(c)));
  for (const char* block : kBlocks)
    if (upper == block) return true;
  return false;
}

int MakeModuleBlocks(const ModuleSettings& s) {
  Database* db = rxWorkingDatabase();
  if (!db) return host::RTERROR;
  for (const char* name : kBlocks) {
    const ObjectId block = db->findRecord(Database::kBlockTable, name);
    const int rc = block.isNull() ? createBlock(*db, name, s) : updateBlock(*db, block, name, s);
    if (rc != host::RTNORM) return rc;
  }
  return host::RTNORM;
}

}  // namespace qv::dim
