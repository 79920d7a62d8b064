#include "host/commands/edit_helpers.h"
#include "host/commands/ucs_placement.h"

#include <string>

#include "host/base/interrupt.h"
#include "host/db/arc.h"
#include "host/db/block_reference.h"
#include "host/db/circle.h"
#include "host/db/database.h"
#include "host/db/deep_clone.h"
#include "host/db/layer_table_record.h"
#include "host/db/line.h"
#include "host/db/lwpolyline.h"
#include "host/db/mtext.h"
#include "host/db/point_entity.h"
#include "host/db/polyline.h"
#include "host/db/text.h"
#include "host/db/vertex.h"
#include "host/editor/prompts.h"
#include "host/editor/session.h"
#include "host/geom/ucs.h"

namespace host::commands {

namespace {

bool onLockedLayer(const db::Database& db, db::ObjectId id) {
  auto* e = db::objectCast<db::Entity>(db.peek(id));
  auto* layer = e ? db::objectCast<db::LayerTableRecord>(db.peek(e->layerId())) : nullptr;
  return layer && layer->isLocked();
}

void reportLocked(int locked) {
  editor::Session& session = editor::Session::current();
  if (locked == 1)
    session.print("\n1 was on a locked layer.");
  else if (locked > 1)
    session.transcript().printf("\n%d were on a locked layer.", locked);
}

}  // namespace

bool selectEditable(std::vector<editor::SelectionInfo>& picked, bool single) {
  db::Database* db = editor::Session::current().workingDatabase();
  if (!db || editor::selectObjectsWithInfo(nullptr, picked, single) != RTNORM) return false;
  std::size_t before = picked.size();
  std::erase_if(picked,
                [&](const editor::SelectionInfo& i) { return onLockedLayer(*db, i.entity); });
  reportLocked(int(before - picked.size()));
  return !picked.empty();
}

bool selectEditable(std::vector<db::ObjectId>& ids) {
  std::vector<editor::SelectionInfo> picked;
  ids.clear();
  if (!selectEditable(picked)) return false;
  for (const editor::SelectionInfo& i : picked)
    ids.push_back(i.entity);
  return true;
}

void transformEntities(const std::vector<db::ObjectId>& ids, const geom::Matrix3d& inUcs) {
  const geom::Matrix3d m = worldTransformOf(inUcs);
  for (db::ObjectId id : ids) {
    db::Database* db = id.database();
    db::Entity* e = nullptr;
    if (!db || db->open(e, id, db::OpenMode::kForWrite) != ErrorStatus::eOk) continue;
    e->transformBy(m);
    e->close();
  }
}

std::vector<db::ObjectId> copyEntities(const std::vector<db::ObjectId>& ids) {
  std::vector<db::ObjectId> copies;
  for (db::ObjectId id : ids) {
    db::Database* db = id.database();
    const db::DbObject* o = db ? db->peek(id) : nullptr;
    db::IdMap map;
    if (!o || db::deepCloneObjects({id}, o->ownerId(), map) != ErrorStatus::eOk) {
      copies.push_back({});
      continue;
    }
    copies.push_back(map.lookup(id));
  }
  return copies;
}

bool confirmCopies(std::int64_t copies) {
  if (copies <= kCopiesAskedAbout) return true;
  editor::initGet(0, "Yes No");
  std::string answer;
  int rc =
      editor::getKword("\nMake " + std::to_string(copies) + " copies? [Yes/No] <No>: ", answer);
  return rc == RTNORM && answer == "Yes";
}

bool stopRequested() {
  return pendingInterrupt() != 0;
}

void eraseEntities(const std::vector<db::ObjectId>& ids) {
  for (db::ObjectId id : ids) {
    db::Database* db = id.database();
    db::Entity* e = nullptr;
    if (!db || db->open(e, id, db::OpenMode::kForWrite) != ErrorStatus::eOk) continue;
    e->erase();
    e->close();
  }
}

geom::Point3d referencePoint(db::ObjectId id) {
  db::Database* db = id.database();
  const db::DbObject* o = db ? db->peek(id) : nullptr;
  if (auto* l = db::objectCast<db::Line>(o)) return l->startPoint();
  if (auto* c = db::objectCast<db::Circle>(o)) return geom::ocsToWcs(c->center(), c->normal());
  if (auto* a = db::objectCast<db::Arc>(o)) return geom::ocsToWcs(a->center(), a->normal());
  if (auto* i = db::objectCast<db::BlockReference>(o))
    return geom::ocsToWcs(i->position(), i->normal());
  if (auto* t = db::objectCast<db::Text>(o)) {
    geom::Point3d p = t->isDefaultAlignment() ? t->position() : t->alignmentPoint();
    return geom::ocsToWcs(p, t->normal());
  }
  if (auto* m = db::objectCast<db::MText>(o)) return m->location();
  if (auto* p = db::objectCast<db::PointEntity>(o)) return p->position();
  if (auto* pl = db::objectCast<db::LwPolyline>(o); pl && pl->numVerts() > 0)
    return geom::ocsToWcs(geom::Point3d(pl->point2dAt(0), pl->elevation()), pl->normal());
  auto* e = db::objectCast<db::Entity>(o);
  geom::Extents3d box;
  if (e && e->extents(box)) return geom::midpoint(box.min(), box.max());
  return {};
}

}  // namespace host::commands
