#include "host/db/spatial_index.h"

#include <algorithm>
#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <unordered_map>

#include "host/db/block_table_record.h"
#include "host/db/database.h"
#include "host/db/entity.h"

namespace host::db {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

using BgPoint = bg::model::point<double, 2, bg::cs::cartesian>;
using BgBox = bg::model::box<BgPoint>;
using Value = std::pair<BgBox, std::uint32_t>;

struct SpatialIndex::Impl {
  bgi::rtree<Value, bgi::rstar<16>> tree;
  std::unordered_map<std::uint32_t, BgBox> boxes;  // what each slot is indexed under
};

namespace {
BgBox toBox(const geom::Extents3d& e) {
  return BgBox(BgPoint(e.min().x, e.min().y), BgPoint(e.max().x, e.max().y));
}
BgBox toBox(const geom::Point2d& lo, const geom::Point2d& hi) {
  return BgBox(BgPoint(std::min(lo.x, hi.x), std::min(lo.y, hi.y)),
               BgPoint(std::max(lo.x, hi.x), std::max(lo.y, hi.y)));
}
}  // namespace

SpatialIndex::SpatialIndex(Database& db) : db_(db), impl_(std::make_unique<Impl>()) {}
SpatialIndex::~SpatialIndex() = default;

void SpatialIndex::update(std::uint32_t slot, const geom::Extents3d& extents) {
  BgBox box = toBox(extents);
  auto it = impl_->boxes.find(slot);
  if (it != impl_->boxes.end()) {
    if (bg::equals(it->second, box)) return;
    impl_->tree.remove(Value(it->second, slot));
    it->second = box;
  } else {
    impl_->boxes.emplace(slot, box);
  }
  impl_->tree.insert(Value(box, slot));
}

void SpatialIndex::remove(std::uint32_t slot) {
  auto it = impl_->boxes.find(slot);
  if (it == impl_->boxes.end()) return;
  impl_->tree.remove(Value(it->second, slot));
  impl_->boxes.erase(it);
}

std::size_t SpatialIndex::size() const { return impl_->tree.size(); }

std::vector<ObjectId> SpatialIndex::candidates(const geom::Point2d& lo,
                                               const geom::Point2d& hi) const {
  std::vector<Value> hits;
  impl_->tree.query(bgi::intersects(toBox(lo, hi)), std::back_inserter(hits));
  std::vector<ObjectId> out;
  out.reserve(hits.size());
  for (const Value& v : hits) out.emplace_back(&db_, v.second);
  std::sort(out.begin(), out.end(), [](ObjectId a, ObjectId b) { return a.slot() < b.slot(); });
  return out;
}

std::vector<ObjectId> SpatialIndex::window(const geom::Point2d& lo, const geom::Point2d& hi) const {
  std::vector<Value> hits;
  impl_->tree.query(bgi::covered_by(toBox(lo, hi)), std::back_inserter(hits));
  std::vector<ObjectId> out;
  out.reserve(hits.size());
  for (const Value& v : hits) out.emplace_back(&db_, v.second);
  std::sort(out.begin(), out.end(), [](ObjectId a, ObjectId b) { return a.slot() < b.slot(); });
  return out;
}

std::vector<ObjectId> SpatialIndex::crossing(const geom::Point2d& lo,
                                             const geom::Point2d& hi) const {
  geom::Point2d a{std::min(lo.x, hi.x), std::min(lo.y, hi.y)};
  geom::Point2d b{std::max(lo.x, hi.x), std::max(lo.y, hi.y)};
  std::vector<ObjectId> out;
  for (ObjectId id : candidates(a, b)) {
    auto* e = dynamic_cast<const Entity*>(db_.peek(id));
    if (e && e->crossesRect(a, b)) out.push_back(id);
  }
  return out;
}

void SpatialIndex::rebuild() {
  std::vector<Value> values;
  impl_->boxes.clear();
  for (ObjectId space : {db_.modelSpaceId(), db_.paperSpaceId()}) {
    auto* btr = dynamic_cast<const BlockTableRecord*>(db_.peek(space));
    if (!btr) continue;
    for (ObjectId id : btr->entities()) {
      auto* e = dynamic_cast<const Entity*>(db_.peek(id));
      geom::Extents3d ext;
      if (!e || e->isErased() || !e->extents(ext)) continue;
      BgBox box = toBox(ext);
      values.emplace_back(box, id.slot());
      impl_->boxes.emplace(id.slot(), box);
    }
  }
  // The packing constructor builds a better tree than one insert at a time.
  impl_->tree = bgi::rtree<Value, bgi::rstar<16>>(values.begin(), values.end());
}

}  // namespace host::db
