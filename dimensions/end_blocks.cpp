#include "dimensions/end_blocks.h"

#include <string>
#include <vector>

#include "host/db/block_reference.h"
#include "host/db/block_table_record.h"
#include "host/db/circle.h"
#include "host/db/database.h"
#include "host/db/dimension.h"
#include "host/db/entity_data.h"
#include "host/db/line.h"
#include "host/editor/prompts.h"
#include "host/editor/selection.h"
#include "host/editor/session.h"
#include "runtime/host_calls.h"
#include "runtime/module_settings_ini.h"
#include "rxDatabase.h"

namespace qv::dim {

namespace {

using host::ErrorStatus;
using host::db::Database;
using host::db::ObjectId;
using host::db::OpenMode;
using host::db::TypedValue;
using host::db::TypedValues;
using host::geom::Point3d;

std::string layerOf(const EndBlockShape& s) {
  return s.layer.empty() ? std::string("0") : s.layer;
}

// The lines after the cross, in block order: the tick, or the arrow's three.
std::vector<std::pair<Point3d, Point3d>> markLines(int index, const EndBlockShape& s) {
  if (index == 2) return {{{-s.g / 2, -s.h / 2, 0}, {s.g / 2, s.h / 2, 0}}};
  if (index == 3)
    return {{{0, 0, 0}, {-s.i, -s.j / 2, 0}},
            {{0, 0, 0}, {-s.i, s.j / 2, 0}},
            {{-s.i, -s.j / 2, 0}, {-s.i, s.j / 2, 0}}};
  return {};
}

std::pair<Point3d, Point3d> crossLine(int number, const EndBlockShape& s) {
  if (number == 1) return {{-s.e, 0, 0}, {s.e, 0, 0}};
  return {{0, -s.e, 0}, {0, s.e, 0}};
}

// One LINE of the block definition being made.
ErrorStatus MakeBlockLine(Database& db, const Point3d& start, const Point3d& end,
                          const EndBlockShape& s) {
  const TypedValues list{
      {0, std::string("LINE")}, {8, layerOf(s)}, {62, s.color}, {10, start}, {11, end},
      {210, Point3d(0, 0, 1)}};
  ObjectId id;
  const ErrorStatus es = host::db::entmake(db, list, id);
  if (es != ErrorStatus::eOk) print(" Unable to create entity.\n");
  return es;
}

}  // namespace

ErrorStatus CreateDimBlock(int index, const char* name, const EndBlockShape& s) {
  Database* db = rxWorkingDatabase();
  if (!db) return ErrorStatus::eNoDatabase;
  ObjectId id;
  const TypedValues block{{0, std::string("BLOCK")},
                          {2, std::string(name)},
                          {8, layerOf(s)},
                          {10, Point3d(0, 0, 0)},
                          {70, 0}};
  if (ErrorStatus es = host::db::entmake(*db, block, id); es != ErrorStatus::eOk) {
    print(" Unable to create block entity.\n");
    return es;
  }
  // A block left half made would take the next entities made: dropped on any failure.
  auto abandon = [&](ErrorStatus es) {
    host::db::entmakeAbandon(*db);
    return es;
  };
  for (int number : {1, 2}) {
    auto [a, b] = crossLine(number, s);
    if (ErrorStatus es = MakeBlockLine(*db, a, b, s); es != ErrorStatus::eOk) return abandon(es);
  }
  if (index == 1) {
    // A circle the host refuses is left out.
    for (double radius : {s.f, s.f / 2}) {
      const TypedValues circle{{0, std::string("CIRCLE")},
                               {8, layerOf(s)},
                               {62, s.color},
                               {10, Point3d(0, 0, 0)},
                               {40, radius}};
      host::db::entmake(*db, circle, id);
    }
  }
  for (const auto& [a, b] : markLines(index, s))
    if (ErrorStatus es = MakeBlockLine(*db, a, b, s); es != ErrorStatus::eOk) return abandon(es);
  std::string made;
  if (ErrorStatus es = host::db::entmake(*db, {{0, std::string("ENDBLK")}}, id, &made);
      es != ErrorStatus::eOk) {
    print(" Unable to close block entities.\n");
    return abandon(es);
  }
  return ErrorStatus::eOk;
}

ErrorStatus RefreshDimBlock(int index, const char* name, const EndBlockShape& s) {
  Database* db = rxWorkingDatabase();
  if (!db) return ErrorStatus::eNoDatabase;
  const ObjectId blockId = db->findRecord(Database::kBlockTable, name);
  auto* block = dynamic_cast<const host::db::BlockTableRecord*>(db->peek(blockId));
  if (!block) return ErrorStatus::eKeyNotFound;
  const auto marks = markLines(index, s);
  int number = 0, circles = 0;
  for (ObjectId id : std::vector<ObjectId>(block->entities())) {
    ++number;
    host::db::Entity* e = nullptr;
    if (db->open(e, id, OpenMode::kForWrite) != ErrorStatus::eOk) continue;
    e->setColorIndex(s.color);
    if (auto* line = dynamic_cast<host::db::Line*>(e)) {
      if (number <= 2) {
        auto [a, b] = crossLine(number, s);
        line->setStartPoint(a);
        line->setEndPoint(b);
      } else if (index == 2) {
        line->setStartPoint(marks[0].first);
        line->setEndPoint(marks[0].second);
      } else if (index == 3 && number <= 5) {
        // The arrow's sides keep their start at the tip; its back is set whole.
        const auto& [a, b] = marks[std::size_t(number - 3)];
        if (number == 5) line->setStartPoint(a);
        line->setEndPoint(b);
      }
    } else if (auto* circle = dynamic_cast<host::db::Circle*>(e); circle && index == 1) {
      ++circles;
      circle->setRadius(s.f / circles);
    }
    e->close();
  }
  return ErrorStatus::eOk;
}

ErrorStatus EnsureDimBlocks(const EndBlockShape& shape) {
  Database* db = rxWorkingDatabase();
  if (!db) return ErrorStatus::eNoDatabase;
  for (int index = 0; index < kBlockCount; ++index) {
    const char* name = kBlockNames[index];
    const bool exists = !db->findRecord(Database::kBlockTable, name).isNull();
    const ErrorStatus es =
        exists ? RefreshDimBlock(index, name, shape) : CreateDimBlock(index, name, shape);
    if (es != ErrorStatus::eOk) return es;
  }
  return ErrorStatus::eOk;
}

namespace {

// One of the two prompts: "0" to "3" sets the index, anything else keeps it.
int askEndBlock(const char* which, int& index) {
  const int shown = index >= 0 && index < kBlockCount ? index : 1;
  const std::string prompt = std::string("\n") + which + " - NONE(0)/DOT(1)/TICK(2)/ARROW(3) <" +
                             kBlockDisplayNames[shown] + ">: ";
  host::editor::initGet(0, "0 1 2 3");
  std::string answer;
  const int rc = host::editor::getKword(prompt, answer);
  if (rc == host::RTCAN) return rc;
  if (rc == host::RTNORM && answer.size() == 1 && answer[0] >= '0' && answer[0] <= '3')
    index = answer[0] - '0';
  return host::RTNORM;
}

}  // namespace

std::vector<ObjectId> pictureInserts(const Database& db, const host::db::Dimension& d) {
  std::vector<ObjectId> out;
  auto* block = dynamic_cast<const host::db::BlockTableRecord*>(db.peek(d.dimBlock()));
  for (ObjectId id : block ? block->entities() : std::vector<ObjectId>{}) {
    auto* insert = dynamic_cast<const host::db::BlockReference*>(db.peek(id));
    if (!insert || insert->isErased()) continue;
    out.push_back(id);
    if (out.size() == 2) break;
  }
  return out;
}

void setDimensionEnds(Database& db, ObjectId dimensionId, const ObjectId (&blocks)[2]) {
  auto* seen = dynamic_cast<const host::db::Dimension*>(db.peek(dimensionId));
  if (!seen || seen->dimBlock().isNull()) return;
  const std::size_t ends = pictureInserts(db, *seen).size();
  if (ends == 0) return;
  // The dimension's own end blocks follow, so that a later recompute keeps the swap.
  host::db::Dimension* d = nullptr;
  if (db.open(d, dimensionId, OpenMode::kForWrite) != ErrorStatus::eOk) return;
  for (std::size_t k = 0; k < ends; ++k)
    if (!blocks[k].isNull())
      d->setDimVarOverride(343 + int(k), TypedValue(343 + int(k), blocks[k]));
  d->close();
  const std::vector<ObjectId> inserts = pictureInserts(db, *seen);
  for (std::size_t k = 0; k < inserts.size() && k < ends; ++k) {
    host::db::BlockReference* insert = nullptr;
    if (blocks[k].isNull() || db.open(insert, inserts[k], OpenMode::kForWrite) != ErrorStatus::eOk)
      continue;
    insert->setBlockTableRecord(blocks[k]);
    insert->close();
  }
}

int askEndBlocks(int& start, int& end) {
  if (askEndBlock("시작", start) == host::RTCAN) return host::RTCAN;
  if (askEndBlock("끝", end) == host::RTCAN) return host::RTCAN;
  return host::RTNORM;
}

void ChangeDimArrowBlocks(int start, int end) {
  Database* db = rxWorkingDatabase();
  if (!db) return;
  const TypedValues filter{{0, std::string("DIMENSION")}};
  setSysInt("OSMODE", 0);
  std::string set;
  if (host::editor::ssGet("", nullptr, nullptr, &filter, set) != host::RTNORM) return;
  auto blockOf = [&](int index) { return db->findRecord(Database::kBlockTable, blockName(index)); };
  const ObjectId blocks[2] = {blockOf(start), blockOf(end)};
  for (ObjectId id : host::editor::selectionMembers(set))
    setDimensionEnds(*db, id, blocks);
  host::editor::ssFree(set);
}

void refreshEndBlocks(const DimSettings& s) {
  EndBlockShape shape;
  shape.e = s.setup.DotLength;
  shape.f = s.setup.DotRadius;
  shape.g = s.setup.TickLength;
  shape.h = s.setup.TickHeight;
  shape.i = s.setup.ArrowWidth;
  shape.j = s.setup.ArrowHeight;
  shape.layer = dimensionLayerName();
  shape.color = s.colors.GetBlockColor();
  EnsureDimBlocks(shape);
}

bool askBlockChange(DimSettings& s) {
  kMensorIni.load(s.mensor, ModuleSettingsIni());
  if (askEndBlocks(s.mensor.StartArrow, s.mensor.EndArrow) != host::RTNORM) return false;
  kMensorIni.save(s.mensor, ModuleSettingsIni());
  return true;
}

void changeEndBlocks(DimSettings& s) {
  ChangeDimArrowBlocks(s.mensor.StartArrow, s.mensor.EndArrow);
}

}  // namespace qv::dim
