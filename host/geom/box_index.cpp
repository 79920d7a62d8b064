#include "host/geom/box_index.h"

#include <algorithm>
#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <boost/iterator/function_output_iterator.hpp>
#include <utility>

namespace host::geom {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

using BgPoint = bg::model::point<double, 2, bg::cs::cartesian>;
using BgBox = bg::model::box<BgPoint>;
using Value = std::pair<BgBox, std::uint32_t>;
using Tree = bgi::rtree<Value, bgi::rstar<16>>;

struct BoxIndex::Impl {
  std::vector<Value> waiting;  // added since the last query
  Tree tree;

  void pack() {
    if (waiting.empty()) return;
    if (tree.empty()) {
      tree = Tree(waiting.begin(), waiting.end());
    } else {
      tree.insert(waiting.begin(), waiting.end());
    }
    waiting.clear();
    waiting.shrink_to_fit();
  }
};

namespace {

BgBox toBox(const Extents2d& e) {
  return BgBox(BgPoint(e.min().x, e.min().y), BgPoint(e.max().x, e.max().y));
}

}  // namespace

BoxIndex::BoxIndex() : impl_(std::make_unique<Impl>()) {}
BoxIndex::~BoxIndex() = default;

void BoxIndex::add(const Extents2d& box, std::uint32_t number) {
  if (box.isEmpty()) return;
  impl_->waiting.emplace_back(toBox(box), number);
}

std::size_t BoxIndex::size() const {
  return impl_->tree.size() + impl_->waiting.size();
}

std::vector<std::uint32_t> BoxIndex::meeting(const Extents2d& box) const {
  std::vector<std::uint32_t> numbers;
  if (box.isEmpty()) return numbers;
  impl_->pack();
  impl_->tree.query(
      bgi::intersects(toBox(box)),
      boost::make_function_output_iterator([&](const Value& v) { numbers.push_back(v.second); }));
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  return numbers;
}

}  // namespace host::geom
