// The selection methods over one drawing: which entities a window, crossing, polygon, fence,
// pick or "all" takes from a space, with layer visibility and a filter applied.
#pragma once

#include <cstdint>
#include <vector>

#include "host/db/object_id.h"
#include "host/geom/point.h"

namespace host::db {
class Database;
class DbObject;
class Entity;
}  // namespace host::db

namespace host::editor {

class SelectionFilter;

class SelectionQuery {
 public:
  // Entities of `space` (model or paper space; null: both) are selectable; those on layers
  // that are off or frozen are skipped unless `hiddenLayers`. A null filter passes all.
  SelectionQuery(db::Database& db, db::ObjectId space, const SelectionFilter* filter,
                 bool hiddenLayers = false);

  // Results come in creation order.
  std::vector<db::ObjectId> window(const geom::Point2d& a, const geom::Point2d& b);
  std::vector<db::ObjectId> crossing(const geom::Point2d& a, const geom::Point2d& b);
  std::vector<db::ObjectId> windowPolygon(const std::vector<geom::Point2d>& polygon);
  std::vector<db::ObjectId> crossingPolygon(const std::vector<geom::Point2d>& polygon);
  std::vector<db::ObjectId> fence(const std::vector<geom::Point2d>& chain);
  // Everything of the space through the filter; of the hidden layers only frozen ones are
  // skipped (entities on layers that are off are taken).
  std::vector<db::ObjectId> all();
  // The last selectable entity made (null when none).
  db::ObjectId last();
  // Of the entities whose geometry meets the square of half size `aperture` around the
  // point, the nearest to it; of equally near ones the last made.
  db::ObjectId pick(const geom::Point2d& at, double aperture);

  // Whether the entity may be taken: live, in the space, on a shown layer, through the filter.
  bool accepts(db::ObjectId id);

 private:
  // `offTaken`: a layer that is off does not hide its entities ("all").
  bool accepts(const db::DbObject* object, bool offTaken = false);
  bool layerShown(db::ObjectId layer, bool offTaken = false);
  const db::Entity* entityAt(db::ObjectId id) const;
  std::vector<db::ObjectId> keep(const std::vector<db::ObjectId>& ids);

  db::Database& db_;
  db::ObjectId space_;
  const SelectionFilter* filter_;
  bool hiddenLayers_;
  enum : std::uint8_t { kUnknown, kShown, kOff, kFrozen };
  std::vector<std::uint8_t> layers_;  // by the layer's slot
};

}  // namespace host::editor
