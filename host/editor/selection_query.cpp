#include "host/editor/selection_query.h"

#include <algorithm>

#include "host/db/block_table_record.h"
#include "host/db/database.h"
#include "host/db/entity.h"
#include "host/db/layer_table_record.h"
#include "host/db/spatial_index.h"
#include "host/editor/osnap.h"
#include "host/editor/selection_filter.h"
#include "host/editor/selection_shapes.h"

namespace host::editor {

using db::ObjectId;
using geom::Point2d;

namespace {

void boundsOf(const std::vector<Point2d>& pts, Point2d& lo, Point2d& hi) {
  lo = hi = pts.front();
  for (const Point2d& p : pts) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
}

// The ids among `ids` that pass `test`, in their order.
template <class Ids, class Test>
std::vector<ObjectId> keptWhere(const Ids& ids, Test test) {
  std::vector<ObjectId> out;
  for (ObjectId id : ids)
    if (test(id)) out.push_back(id);
  return out;
}

}  // namespace

SelectionQuery::SelectionQuery(db::Database& db, ObjectId space, const SelectionFilter* filter,
                               bool hiddenLayers)
    : db_(db), space_(space), filter_(filter), hiddenLayers_(hiddenLayers) {}

bool SelectionQuery::layerShown(ObjectId layer, bool offTaken) {
  std::uint32_t slot = layer.slot();
  if (slot >= layers_.size()) layers_.resize(slot + 1, kUnknown);
  if (layers_[slot] == kUnknown) {
    auto* rec = db::objectCast<db::LayerTableRecord>(db_.peek(layer));
    layers_[slot] = !rec ? kShown : rec->isFrozen() ? kFrozen : rec->isOff() ? kOff : kShown;
  }
  return layers_[slot] == kShown || (offTaken && layers_[slot] == kOff);
}

const db::Entity* SelectionQuery::entityAt(ObjectId id) const {
  return db::objectCast<db::Entity>(db_.peek(id));
}

bool SelectionQuery::accepts(ObjectId id) {
  return accepts(db::objectCast<db::Entity>(db_.peek(id)));
}

bool SelectionQuery::accepts(const db::DbObject* object, bool offTaken) {
  auto* e = db::objectCast<db::Entity>(object);
  if (!e || e->isErased()) return false;
  ObjectId owner = e->ownerId();
  if (space_.isNull() ? owner != db_.modelSpaceId() && owner != db_.paperSpaceId()
                      : owner != space_)
    return false;
  if (!hiddenLayers_ && !layerShown(e->layerId(), offTaken)) return false;
  return !filter_ || filter_->matches(*e);
}

std::vector<ObjectId> SelectionQuery::keep(const std::vector<ObjectId>& ids) {
  std::vector<ObjectId> out;
  for (ObjectId id : ids)
    if (accepts(id)) out.push_back(id);
  return out;
}

std::vector<ObjectId> SelectionQuery::window(const Point2d& a, const Point2d& b) {
  return keep(db_.spatialIndex().window(a, b));
}

// The filter runs before the exact test: it is the cheaper of the two on the host's kinds.
// The candidates lie scattered in memory, so all of them are fetched before any is tested.
std::vector<ObjectId> SelectionQuery::crossing(const Point2d& a, const Point2d& b) {
  const Point2d lo{std::min(a.x, b.x), std::min(a.y, b.y)};
  const Point2d hi{std::max(a.x, b.x), std::max(a.y, b.y)};
  auto candidates = db_.spatialIndex().candidatesInside(lo, hi);
  // Candidates on hidden layers, or on layers the filter refuses, are dropped unopened.
  std::erase_if(candidates, [&](const db::SpatialIndex::Candidate& c) {
    if (!hiddenLayers_ && !layerShown(ObjectId(&db_, c.layerSlot))) return true;
    return filter_ && filter_->rejectsLayer(db_, c.layerSlot);
  });
  std::vector<const db::DbObject*> objects(candidates.size());
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    objects[i] = db_.peek(candidates[i].id);
    __builtin_prefetch(objects[i]);
    __builtin_prefetch(reinterpret_cast<const char*>(objects[i]) + 64);
  }
  // Extents wholly inside the window cross it without an exact test.
  std::vector<ObjectId> out;
  for (std::size_t i = 0; i < candidates.size(); ++i)
    if (accepts(objects[i]) &&
        (candidates[i].inside || static_cast<const db::Entity*>(objects[i])->crossesRect(lo, hi)))
      out.push_back(candidates[i].id);
  std::sort(out.begin(), out.end(), [](ObjectId x, ObjectId y) { return x.slot() < y.slot(); });
  return out;
}

std::vector<ObjectId> SelectionQuery::windowPolygon(const std::vector<Point2d>& polygon) {
  if (polygon.size() < 3) return {};
  Point2d lo, hi;
  boundsOf(polygon, lo, hi);
  return keptWhere(db_.spatialIndex().window(lo, hi), [&](ObjectId id) {
    return accepts(id) && shapeInsidePolygon(entityShape(*entityAt(id)), polygon);
  });
}

std::vector<ObjectId> SelectionQuery::crossingPolygon(const std::vector<Point2d>& polygon) {
  if (polygon.size() < 3) return {};
  Point2d lo, hi;
  boundsOf(polygon, lo, hi);
  return keptWhere(crossing(lo, hi), [&](ObjectId id) {
    return shapeMeetsPolygon(entityShape(*entityAt(id)), polygon);
  });
}

std::vector<ObjectId> SelectionQuery::fence(const std::vector<Point2d>& chain) {
  if (chain.empty()) return {};
  Point2d lo, hi;
  boundsOf(chain, lo, hi);
  return keptWhere(crossing(lo, hi),
                   [&](ObjectId id) { return shapeMeetsFence(entityShape(*entityAt(id)), chain); });
}

std::vector<ObjectId> SelectionQuery::all() {
  std::vector<ObjectId> ids;
  for (ObjectId space : {db_.modelSpaceId(), db_.paperSpaceId()}) {
    if (!space_.isNull() && space != space_) continue;
    auto* btr = db::objectCast<db::BlockTableRecord>(db_.peek(space));
    if (btr) ids.insert(ids.end(), btr->entities().begin(), btr->entities().end());
  }
  std::sort(ids.begin(), ids.end(), [](ObjectId a, ObjectId b) { return a.slot() < b.slot(); });
  // "all" takes what lies on layers that are off; only frozen layers hide their entities.
  std::vector<ObjectId> out;
  for (ObjectId id : ids)
    if (accepts(db_.peek(id), true)) out.push_back(id);
  return out;
}

ObjectId SelectionQuery::last() {
  for (ObjectId space : {db_.modelSpaceId(), db_.paperSpaceId()}) {
    if (!space_.isNull() && space != space_) continue;
    auto* btr = db::objectCast<db::BlockTableRecord>(db_.peek(space));
    if (!btr) continue;
    const auto& ids = btr->entities();
    for (auto it = ids.rbegin(); it != ids.rend(); ++it)
      if (accepts(*it)) return *it;
  }
  return ObjectId();
}

ObjectId SelectionQuery::pick(const Point2d& at, double aperture) {
  Point2d lo{at.x - aperture, at.y - aperture}, hi{at.x + aperture, at.y + aperture};
  ObjectId best;
  double bestDistance = 0;
  // Creation order: of equally near entities the newest wins.
  for (ObjectId id : crossing(lo, hi)) {
    double d = pickDistance(*entityAt(id), {at.x, at.y, 0});
    if (best.isNull() || d <= bestDistance + 1e-12) {
      bestDistance = best.isNull() ? d : std::min(bestDistance, d);
      best = id;
    }
  }
  return best;
}

}  // namespace host::editor
