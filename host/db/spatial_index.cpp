#include "host/db/spatial_index.h"

#include <algorithm>
#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <boost/iterator/function_output_iterator.hpp>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <utility>

#include "host/db/block_table_record.h"
#include "host/db/chunked_array.h"
#include "host/db/database.h"
#include "host/db/entity.h"

namespace host::db {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

// Boxes are kept in single precision, rounded outwards, which halves the index; queries then
// test the candidates' exact extents.
using BgPoint = bg::model::point<float, 2, bg::cs::cartesian>;
using BgBox = bg::model::box<BgPoint>;
// The box and the entity's slot. The layer is kept beside the tree, by slot, so that a layer
// change does not move the entity in the tree.
using Value = std::pair<BgBox, std::uint32_t>;
using Tree = bgi::rtree<Value, bgi::rstar<16>>;

struct SpatialIndex::Impl {
  // True after a rebuild until the first use packs the tree: a drawing opened and written
  // again never needs it.
  bool stale = false;
  Tree tree;
  // By slot: what the slot is indexed under (an empty box when not indexed) and its layer.
  ChunkedArray<BgBox> boxes;
  ChunkedArray<std::uint32_t> layers;
  // Entries left in the tree after their slot was removed or moved, by slot; a slot's retired
  // boxes differ from each other and from its live one. Taking one value out of a tree of many
  // equal boxes walks every node that holds such a box, so a removal only leaves the entry behind;
  // queries skip it, and the tree is packed again once such entries are half of it, which keeps
  // a removal's cost flat however many boxes are equal.
  std::unordered_multimap<std::uint32_t, BgBox> retired;

  void pack(const Database& db);
  bool live(const Value& v) const;
  void packWhenHalfRetired();
};

namespace {

float down(double v) {
  float f = static_cast<float>(v);
  return double(f) > v ? std::nextafter(f, -std::numeric_limits<float>::infinity()) : f;
}
float up(double v) {
  float f = static_cast<float>(v);
  return double(f) < v ? std::nextafter(f, std::numeric_limits<float>::infinity()) : f;
}

BgBox toBox(const geom::Extents3d& e) {
  return BgBox(BgPoint(down(e.min().x), down(e.min().y)), BgPoint(up(e.max().x), up(e.max().y)));
}
BgBox toBox(const geom::Point2d& lo, const geom::Point2d& hi) {
  return BgBox(BgPoint(down(std::min(lo.x, hi.x)), down(std::min(lo.y, hi.y))),
               BgPoint(up(std::max(lo.x, hi.x)), up(std::max(lo.y, hi.y))));
}
bool isEmpty(const BgBox& b) {
  return b.min_corner().get<0>() > b.max_corner().get<0>();
}
BgBox emptyBox() {
  const float inf = std::numeric_limits<float>::infinity();
  return BgBox(BgPoint(inf, inf), BgPoint(-inf, -inf));
}
bool sameBox(const BgBox& a, const BgBox& b) {
  return a.min_corner().get<0>() == b.min_corner().get<0>() &&
         a.min_corner().get<1>() == b.min_corner().get<1>() &&
         a.max_corner().get<0>() == b.max_corner().get<0>() &&
         a.max_corner().get<1>() == b.max_corner().get<1>();
}

}  // namespace

bool SpatialIndex::Impl::live(const Value& v) const {
  return sameBox(boxes[std::get<1>(v)], std::get<0>(v));
}

void SpatialIndex::Impl::packWhenHalfRetired() {
  if (retired.size() < 1024 || retired.size() * 2 < tree.size()) return;
  std::vector<Value> values;
  values.reserve(tree.size() - retired.size());
  for (const Value& v : tree)
    if (live(v)) values.push_back(v);
  retired.clear();
  tree = Tree(values.begin(), values.end());
}

SpatialIndex::SpatialIndex(Database& db) : db_(db), impl_(std::make_unique<Impl>()) {}
SpatialIndex::~SpatialIndex() = default;

void SpatialIndex::update(std::uint32_t slot, const geom::Extents3d& extents,
                          std::uint32_t layerSlot) {
  if (impl_->stale) return;  // the packing will find the entity as it is now
  BgBox box = toBox(extents);
  if (slot >= impl_->boxes.size()) {
    impl_->boxes.growTo(std::size_t(slot) + 1, emptyBox());
    impl_->layers.growTo(std::size_t(slot) + 1, 0);
  }
  BgBox& old = impl_->boxes[slot];
  impl_->layers[slot] = layerSlot;
  if (!isEmpty(old) && sameBox(old, box)) return;
  auto [from, to] = impl_->retired.equal_range(slot);
  for (auto it = from; it != to; ++it) {
    if (!sameBox(it->second, box)) continue;
    // The tree still holds this box for the slot (an undo and its redo): it is live again.
    if (isEmpty(old))
      impl_->retired.erase(it);
    else
      it->second = old;
    old = box;
    return;
  }
  if (!isEmpty(old)) impl_->retired.emplace(slot, old);
  old = box;
  impl_->tree.insert(Value(box, slot));
  impl_->packWhenHalfRetired();
}

void SpatialIndex::remove(std::uint32_t slot) {
  if (impl_->stale) return;
  if (slot >= impl_->boxes.size() || isEmpty(impl_->boxes[slot])) return;
  impl_->retired.emplace(slot, impl_->boxes[slot]);
  impl_->boxes[slot] = emptyBox();
  impl_->packWhenHalfRetired();
}

bool SpatialIndex::anyOnLayer(std::uint32_t layerSlot) const {
  impl_->pack(db_);
  for (std::size_t slot = 0, n = impl_->layers.size(); slot < n; ++slot)
    if (impl_->layers[slot] == layerSlot && !isEmpty(impl_->boxes[slot])) return true;
  return false;
}

bool SpatialIndex::holds(std::uint32_t slot) const {
  impl_->pack(db_);
  return slot < impl_->boxes.size() && !isEmpty(impl_->boxes[slot]);
}

std::size_t SpatialIndex::size() const {
  impl_->pack(db_);
  return impl_->tree.size() - impl_->retired.size();
}

std::vector<ObjectId> SpatialIndex::candidates(const geom::Point2d& lo,
                                               const geom::Point2d& hi) const {
  impl_->pack(db_);
  std::vector<ObjectId> out;
  impl_->tree.query(bgi::intersects(toBox(lo, hi)),
                    boost::make_function_output_iterator([&](const Value& v) {
                      if (impl_->live(v)) out.emplace_back(&db_, std::get<1>(v));
                    }));
  std::sort(out.begin(), out.end(), [](ObjectId a, ObjectId b) { return a.slot() < b.slot(); });
  return out;
}

std::vector<SpatialIndex::Candidate> SpatialIndex::candidatesInside(const geom::Point2d& lo,
                                                                    const geom::Point2d& hi) const {
  impl_->pack(db_);
  geom::Point2d a{std::min(lo.x, hi.x), std::min(lo.y, hi.y)};
  geom::Point2d b{std::max(lo.x, hi.x), std::max(lo.y, hi.y)};
  const BgBox inner(BgPoint(up(a.x), up(a.y)), BgPoint(down(b.x), down(b.y)));
  std::vector<Candidate> out;
  impl_->tree.query(
      bgi::intersects(toBox(a, b)), boost::make_function_output_iterator([&](const Value& v) {
        if (!impl_->live(v)) return;
        out.push_back({ObjectId(&db_, std::get<1>(v)), bg::covered_by(std::get<0>(v), inner),
                       impl_->layers[std::get<1>(v)]});
      }));
  return out;
}

std::vector<ObjectId> SpatialIndex::window(const geom::Point2d& lo, const geom::Point2d& hi) const {
  impl_->pack(db_);
  geom::Point2d a{std::min(lo.x, hi.x), std::min(lo.y, hi.y)};
  geom::Point2d b{std::max(lo.x, hi.x), std::max(lo.y, hi.y)};
  std::vector<ObjectId> out;
  // A box inside the window rounded inwards is inside the exact window; only the boxes near
  // its edges need the exact extents.
  const BgBox inner(BgPoint(up(a.x), up(a.y)), BgPoint(down(b.x), down(b.y)));
  impl_->tree.query(bgi::covered_by(toBox(a, b)),
                    boost::make_function_output_iterator([&](const Value& v) {
                      if (!impl_->live(v)) return;
                      ObjectId id(&db_, std::get<1>(v));
                      if (bg::covered_by(std::get<0>(v), inner)) {
                        out.push_back(id);
                        return;
                      }
                      auto* e = objectCast<Entity>(db_.peek(id));
                      geom::Extents3d ext;
                      if (e && e->extents(ext) && ext.min().x >= a.x && ext.min().y >= a.y &&
                          ext.max().x <= b.x && ext.max().y <= b.y)
                        out.push_back(id);
                    }));
  std::sort(out.begin(), out.end(), [](ObjectId x, ObjectId y) { return x.slot() < y.slot(); });
  return out;
}

std::vector<ObjectId> SpatialIndex::crossing(const geom::Point2d& lo,
                                             const geom::Point2d& hi) const {
  geom::Point2d a{std::min(lo.x, hi.x), std::min(lo.y, hi.y)};
  geom::Point2d b{std::max(lo.x, hi.x), std::max(lo.y, hi.y)};
  std::vector<ObjectId> out;
  for (const Candidate& c : candidatesInside(a, b)) {
    if (c.inside) {
      out.push_back(c.id);
      continue;
    }
    auto* e = objectCast<Entity>(db_.peek(c.id));
    if (e && e->crossesRect(a, b)) out.push_back(c.id);
  }
  std::sort(out.begin(), out.end(), [](ObjectId x, ObjectId y) { return x.slot() < y.slot(); });
  return out;
}

void SpatialIndex::rebuild() {
  impl_->tree.clear();
  impl_->retired.clear();
  impl_->boxes.release();
  impl_->layers.release();
  impl_->stale = true;
}

void SpatialIndex::Impl::pack(const Database& db) {
  if (!stale) return;
  stale = false;
  retired.clear();
  std::vector<Value> values;
  boxes.assign(db.slotCount(), emptyBox());
  layers.assign(db.slotCount(), 0);
  for (ObjectId space : {db.modelSpaceId(), db.paperSpaceId()}) {
    auto* btr = objectCast<BlockTableRecord>(db.peek(space));
    if (!btr) continue;
    values.reserve(values.size() + btr->entities().size());
    for (ObjectId id : btr->entities()) {
      auto* e = objectCast<Entity>(db.peek(id));
      geom::Extents3d ext;
      if (!e || e->isErased() || !e->extents(ext)) continue;
      BgBox box = toBox(ext);
      values.emplace_back(box, id.slot());
      boxes[id.slot()] = box;
      layers[id.slot()] = e->layerId().slot();
    }
  }
  // The packing constructor builds a better tree than one insert at a time.
  tree = Tree(values.begin(), values.end());
}

}  // namespace host::db
