// The wall-line set and its moves between sets.
#include "openings/wall_line_id_list.h"

#include <algorithm>

#include "host/base/ascii_case.h"
#include "host/db/symbol_table.h"
#include "openings/opening_helpers.h"
#include "rxScaleTolerance.h"

namespace qv::openings {

using host::db::ObjectId;
using host::geom::Point3d;

ObjectId WallLineIdList::Head() const {
  return ids_.empty() ? ObjectId() : ids_.front();
}

ObjectId WallLineIdList::Tail() const {
  return ids_.empty() ? ObjectId() : ids_.back();
}

bool WallLineIdList::Contains(ObjectId id) const {
  return std::find(ids_.begin(), ids_.end(), id) != ids_.end();
}

void WallLineIdList::AddUnique(ObjectId id) {
  if (!Contains(id)) ids_.push_back(id);
}

void WallLineIdList::AddByName(ObjectId name) {
  AddUnique(name);
}

void WallLineIdList::AddHead(ObjectId id) {
  ids_.insert(ids_.begin(), id);
}

void WallLineIdList::RemoveAt(std::size_t pos) {
  if (pos < ids_.size()) ids_.erase(ids_.begin() + static_cast<std::ptrdiff_t>(pos));
}

void WallLineIdList::FilterByLayer(WallLineIdList& target, const std::string& prefix) {
  const std::string want = host::upperAscii(prefix);
  std::vector<ObjectId> kept;
  for (ObjectId id : ids_) {
    const std::string layer = entityLayerNameUpper(id);
    if (!layer.empty() && layer.starts_with(want))
      target.AddUnique(id);
    else
      kept.push_back(id);
  }
  ids_ = std::move(kept);
}

void WallLineIdList::SortByDistanceFrom(const Point3d& point) {
  std::vector<std::pair<ObjectId, double>> items;
  for (ObjectId id : ids_) {
    const double d = DistanceToWallLine(point, id);
    if (d < 0) return;
    auto larger =
        std::find_if(items.begin(), items.end(), [d](const auto& i) { return i.second > d; });
    items.insert(larger, {id, d});
  }
  ids_.clear();
  for (const auto& item : items)
    ids_.push_back(item.first);
}

void MoveLinesCrossedAtPoint(WallLineIdList& source, WallLineIdList& target, const Point3d& point) {
  std::vector<ObjectId> kept;
  for (ObjectId id : source.Ids()) {
    Point3d s, e;
    if (!GetLineEndPoints(id, s, e)) {
      kept.push_back(id);
      continue;
    }
    Point3d foot = point;
    PerpendicularFoot(s, e, foot);
    const double tol = rxToleranceAt({s, e, foot});
    if (foot.distanceTo(s) > tol && foot.distanceTo(e) > tol)
      target.AddUnique(id);
    else
      kept.push_back(id);
  }
  source.Replace(std::move(kept));
}

}  // namespace qv::openings
