#include "dimensions/dimension_reset.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "dimensions/dimension_helpers.h"
#include "dimensions/dimension_makers.h"
#include "dimensions/end_blocks.h"
#include "host/db/block_reference.h"
#include "host/db/database.h"
#include "host/db/dimension.h"
#include "host/db/dimension_picture.h"
#include "host/db/spatial_index.h"
#include "host/editor/prompts.h"
#include "host/geom/tolerance.h"
#include "runtime/entity_helpers.h"
#include "runtime/host_calls.h"
#include "rxDatabase.h"

namespace qv::dim {

namespace {

using host::ErrorStatus;
using host::db::Database;
using host::db::Dimension;
using host::db::OpenMode;
using host::db::TypedValue;

// A direction within this (radians) is the stack's own.
constexpr double kSameDirection = 0.0001;
// Distances closer than this share a level.
constexpr double kSameDistance = 1e-6;

// The dimension's points when it is linear; false when it cannot be opened or is not.
bool readLinear(ObjectId id, LinearDimension& out, bool& opened) {
  Dimension* d = nullptr;
  opened = rxOpenDbObjectOf(d, id, OpenMode::kForRead) == ErrorStatus::eOk;
  if (!opened) return false;
  const bool linear = readLinearDimension(*d, out);
  rxCloseObject(d);
  return linear;
}

bool readLinear(ObjectId id, LinearDimension& out) {
  bool opened = false;
  return readLinear(id, out, opened);
}

double offsetDirection(const LinearDimension& d) {
  return lineAngle(d.p2, d.p3);
}

// The foot of p1 on the dimension line, which runs through p3 square to the offset direction.
Point3d footOfFirst(const LinearDimension& d) {
  Point3d foot = d.p1;
  ProjectPointToAxis(d.p3, foot, offsetDirection(d) + kPi / 2, 2);
  return foot;
}

bool crosses(const Point3d& a, const Point3d& b, const Point3d& c, const Point3d& d) {
  return IntersectInsideSegment(a, b, c, d) != -1;
}

// The same kind made again from the old one's points with the current settings.
ObjectId makeAgain(const Dimension& d) {
  switch (d.type()) {
    case Dimension::Type::kRotated:
      return MakeRotatedDim(d.point(13), d.point(14), d.point(10), d.rotation());
    case Dimension::Type::kAligned:
      return MakeAlignedDim(d.point(13), d.point(14), d.point(10));
    case Dimension::Type::kAngular2Line:
      return Make2LineAngularDim(d.point(16), d.point(13), d.point(14), d.point(15), d.point(10));
    case Dimension::Type::kAngular3Point:
      return Make3PointAngularDim(d.point(10), d.point(15), d.point(13), d.point(14));
    case Dimension::Type::kDiameter:
      return MakeDiametricDim(d.point(10), d.point(15), d.leaderLength());
    case Dimension::Type::kRadius:
      return MakeRadialDim(d.point(10), d.point(15), d.leaderLength());
    case Dimension::Type::kOrdinate: {
      const int useX = (d.flags() & Dimension::kOrdinateX) ? 1 : 0;
      return MakeOrdinateDim(d.point(13), useX, 1 - useX, d.point(14), d.point(10));
    }
  }
  return {};
}

// What shapes the old dimension's ends (its heads' blocks, one for both or one for each, and
// the tick), its own or from its style or the drawing, set as the new one's own: the new one
// shows the ends the old one showed, the host's own arrows included, whatever the module's
// settings. A head named by no block of the drawing is left to the new one's settings.
void keepEndLook(const Dimension& old, ObjectId made) {
  const host::db::DimensionVars vars(old);
  Database* db = made.database();
  Dimension* d = nullptr;
  if (!db || db->open(d, made, OpenMode::kForWrite) != ErrorStatus::eOk) return;
  d->setDimVarOverride(173, TypedValue(173, vars.integer("DIMSAH")));
  d->setDimVarOverride(142, TypedValue(142, vars.real("DIMTSZ")));
  const struct {
    const char* name;
    int code, oldCode;
  } heads[] = {{"DIMBLK", 342, 5}, {"DIMBLK1", 343, 6}, {"DIMBLK2", 344, 7}};
  for (const auto& head : heads) {
    const std::string block = vars.recordName(head.name, head.oldCode);
    const ObjectId record =
        block.empty() ? ObjectId() : db->findRecord(Database::kBlockTable, block);
    if (block.empty() || !record.isNull())
      d->setDimVarOverride(head.code, TypedValue(head.code, record));
  }
  d->recomputeDimensionBlock();
  d->close();
}

// One dimension rebuilt; its replacement's id, or the null id when it was left as it was.
ObjectId rebuild(ObjectId id, bool keepArrows) {
  std::string name1, name2;
  if (!ArrowBlockNames(id, name1, name2, false)) return {};
  Dimension* old = nullptr;
  if (rxOpenDbObjectOf(old, id, OpenMode::kForRead) != ErrorStatus::eOk) return {};
  const ObjectId made = makeAgain(*old);
  if (!made.isNull()) {
    const bool linear =
        old->type() == Dimension::Type::kRotated || old->type() == Dimension::Type::kAligned;
    CopyDimensionProperties(*old, made, linear);
    if (keepArrows) keepEndLook(*old, made);
  }
  rxCloseObject(old);
  if (made.isNull()) return {};
  if (keepArrows) ArrowBlockNames(made, name1, name2, true);
  eraseEntity(id);
  return made;
}

// The selected linear dimensions that share an extension-line point with `base` and whose
// line the probe from the middle of its line outward crosses; found through the spatial index.
std::vector<ObjectId> stackedOn(const Database& db, ObjectId baseId, const LinearDimension& base,
                                const std::unordered_set<ObjectId>& selected, Point3d& m,
                                Point3d& e) {
  const double direction = offsetDirection(base);
  m = {(base.p1.x + base.p2.x) / 2, (base.p1.y + base.p2.y) / 2, base.p3.z};
  ProjectPointToAxis(base.p3, m, direction + kPi / 2, 2);
  e = polar(m, direction, 100 * sysReal("DIMDLI") * sysReal("DIMSCALE"));

  // A candidate's line meets the probe, or (a dimension without a picture) its box holds the
  // shared point.
  host::geom::Point2d lo{std::min({m.x, e.x, base.p1.x, base.p2.x}) - 1,
                         std::min({m.y, e.y, base.p1.y, base.p2.y}) - 1};
  host::geom::Point2d hi{std::max({m.x, e.x, base.p1.x, base.p2.x}) + 1,
                         std::max({m.y, e.y, base.p1.y, base.p2.y}) + 1};
  std::vector<ObjectId> out;
  for (ObjectId id : db.spatialIndex().candidates(lo, hi)) {
    if (id == baseId || !selected.count(id)) continue;
    LinearDimension d;
    if (!readLinear(id, d)) continue;
    using host::geom::isEqual;
    const bool shares = isEqual(d.p1, base.p1) || isEqual(d.p1, base.p2) ||
                        isEqual(d.p2, base.p1) || isEqual(d.p2, base.p2);
    if (shares && crosses(m, e, footOfFirst(d), d.p3)) out.push_back(id);
  }
  return out;
}

void automaticReset(bool keepArrows) {
  std::vector<ObjectId> ids;
  if (!selectDimensions(ids)) return;
  Database* db = rxWorkingDatabase();
  if (!db) return;
  std::vector<ObjectId> linear, others;
  for (ObjectId id : ids) {
    LinearDimension d;
    (readLinear(id, d) ? linear : others).push_back(id);
  }
  RebuildDimensions(others, keepArrows);

  const std::unordered_set<ObjectId> selected(linear.begin(), linear.end());
  for (ObjectId baseId : linear) {
    LinearDimension base;
    if (!readLinear(baseId, base)) break;
    Point3d m, e;
    std::vector<ObjectId> stack = stackedOn(*db, baseId, base, selected, m, e);
    if (stack.empty()) continue;
    std::vector<SpacingRecord> records;
    if (!CollectStack(m, e, stack, records)) break;
    if (!records.empty()) SpaceStack(base, records);
  }
  RebuildDimensions(linear, keepArrows);
}

void manualReset(bool keepArrows) {
  setSysInt("OSMODE", 0);
  ObjectId baseId;
  Point3d pick;
  if (host::editor::entSel("\n기준 치수선 선택: ", baseId, pick) != host::RTNORM) return;
  LinearDimension base;
  if (!readLinear(baseId, base)) {
    print("\n<*ERROR*> Select linear dimension.");
    return;
  }
  print("\n수정할 치수선들을 선택.");
  std::vector<ObjectId> ids;
  if (!selectDimensions(ids)) return;
  ids.erase(std::remove(ids.begin(), ids.end(), baseId), ids.end());
  if (ids.empty() || !KeepLinearDimensions(ids)) return;
  std::vector<SpacingRecord> records;
  if (!CollectStack(base.p2, base.p3, ids, records)) return;
  if (!records.empty()) SpaceStack(base, records);
  RebuildDimensions(ids, keepArrows);
}

}  // namespace

bool ArrowBlockNames(ObjectId dimension, std::string& name1, std::string& name2, bool write) {
  Database* db = dimension.database();
  const auto* d = db ? dynamic_cast<const Dimension*>(db->peek(dimension)) : nullptr;
  if (!d || d->dimBlock().isNull()) return false;
  std::string* names[2] = {&name1, &name2};
  if (write) {
    ObjectId blocks[2];
    for (int k = 0; k < 2; ++k)
      if (!names[k]->empty()) blocks[k] = db->findRecord(Database::kBlockTable, *names[k]);
    setDimensionEnds(*db, dimension, blocks);
    return true;
  }
  name1.clear();
  name2.clear();
  const std::vector<ObjectId> inserts = pictureInserts(*db, *d);
  for (std::size_t k = 0; k < inserts.size(); ++k) {
    const auto* insert = dynamic_cast<const host::db::BlockReference*>(db->peek(inserts[k]));
    if (insert) *names[k] = insert->blockName();
  }
  return true;
}

bool RebuildDimensions(std::vector<ObjectId>& ids, bool keepArrows) {
  bool all = true;
  for (ObjectId& id : ids) {
    const ObjectId made = rebuild(id, keepArrows);
    if (made.isNull())
      all = false;
    else
      id = made;
  }
  return all;
}

bool KeepLinearDimensions(std::vector<ObjectId>& ids) {
  std::vector<ObjectId> kept;
  for (ObjectId id : ids) {
    host::db::DbObject* object = rxOpenObject(id, OpenMode::kForRead);
    if (!object) return false;
    const auto* d = host::db::objectCast<Dimension>(object);
    if (d && isLinearDimension(*d)) kept.push_back(id);
    rxCloseObject(object);
  }
  ids = std::move(kept);
  return true;
}

bool CollectStack(const Point3d& reference, const Point3d& toward, std::vector<ObjectId>& ids,
                  std::vector<SpacingRecord>& records) {
  records.clear();
  const double a = lineAngle(reference, toward);
  const double ux = std::cos(a), uy = std::sin(a);
  std::vector<ObjectId> kept;
  for (ObjectId id : ids) {
    LinearDimension d;
    bool opened = false;
    if (!readLinear(id, d, opened)) {
      if (!opened) return false;
      continue;
    }
    // Compared across the turn, so that a direction just below a whole turn is the same as 0.
    if (std::abs(std::remainder(a - offsetDirection(d), 2 * kPi)) > kSameDirection) continue;
    if (!crosses(d.p3, footOfFirst(d), d.p1, d.p2)) kept.push_back(id);
    const double along = (d.p3.x - reference.x) * ux + (d.p3.y - reference.y) * uy;
    records.push_back({id, std::abs(along)});
  }
  ids = std::move(kept);
  std::stable_sort(
      records.begin(), records.end(),
      [](const SpacingRecord& x, const SpacingRecord& y) { return x.distance < y.distance; });
  return true;
}

void SpaceStack(const LinearDimension& base, const std::vector<SpacingRecord>& records) {
  const double spacing = sysReal("DIMDLI") * sysReal("DIMSCALE");
  const double direction = offsetDirection(base);
  int level = 0;
  double opened = 0;
  for (const SpacingRecord& r : records) {
    if (level == 0 || r.distance > opened + kSameDistance) {
      ++level;
      opened = r.distance;
    }
    Dimension* d = nullptr;
    if (rxOpenDbObjectOf(d, r.id, OpenMode::kForWrite) != ErrorStatus::eOk) continue;
    d->setPoint(10, polar(base.p3, direction, level * spacing));
    d->setFlags(d->flags() & ~Dimension::kUserTextPosition);
    rxCloseObject(d);
  }
}

void ResetDimensions() {
  print("\n>> Dimension Reset...");
  host::editor::initGet(0, "Y N");
  std::string answer;
  int rc = host::editor::getKword("\n화살표 모양 유지 ? <예(Y)>/아니오(N): ", answer);
  if (rc != host::RTNORM && rc != host::RTNONE) return;
  const bool keepArrows = rc == host::RTNONE || answer == "Y";
  host::editor::initGet(0, "Auto Manual");
  rc = host::editor::getKword("\n수동(M)/<자동(A)>: ", answer);
  if (rc != host::RTNORM && rc != host::RTNONE) return;
  if (rc == host::RTNORM && answer == "Manual")
    manualReset(keepArrows);
  else
    automaticReset(keepArrows);
}

}  // namespace qv::dim
