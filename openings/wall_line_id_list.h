// WallLineIdList: the wall lines of one opening as an ordered set of object ids. Emptying it
// drops the ids, never the entities.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "host/db/object_id.h"
#include "host/geom/point.h"

namespace qv::openings {

class WallLineIdList {
 public:
  std::size_t Count() const { return ids_.size(); }
  bool IsEmpty() const { return ids_.empty(); }
  const std::vector<host::db::ObjectId>& Ids() const { return ids_; }
  host::db::ObjectId At(std::size_t pos) const { return ids_[pos]; }
  // The null id when empty.
  host::db::ObjectId Head() const;
  host::db::ObjectId Tail() const;
  bool Contains(host::db::ObjectId id) const;

  // Appends unless the set holds the id already.
  void AddUnique(host::db::ObjectId id);
  // An entity name (an id on this host) through AddUnique.
  void AddByName(host::db::ObjectId name);
  // Inserts at the head without the uniqueness test.
  void AddHead(host::db::ObjectId id);
  void RemoveAt(std::size_t pos);
  void RemoveAll() { ids_.clear(); }
  // The ids as given, in their order.
  void Replace(std::vector<host::db::ObjectId> ids) { ids_ = std::move(ids); }

  // Moves every entity whose layer name begins with the prefix (any case) to the target,
  // through its AddUnique; both keep their order. Ids that cannot be read stay.
  void FilterByLayer(WallLineIdList& target, const std::string& prefix);
  // Ascending distance of each line (taken as infinite) from the point, equal distances in
  // their previous order; the set stays as it was when a member cannot be read as a line.
  void SortByDistanceFrom(const host::geom::Point3d& point);

 private:
  std::vector<host::db::ObjectId> ids_;
};

// Moves to the target every line of the source on whose infinite line the foot of the
// perpendicular from the point is neither end (host tolerance at the coordinates' size).
void MoveLinesCrossedAtPoint(WallLineIdList& source, WallLineIdList& target,
                             const host::geom::Point3d& point);

}  // namespace qv::openings
