// The spatial index of model- and paper-space entities, kept in step with every change, for
// window and crossing queries.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "host/db/object_id.h"
#include "host/geom/extents.h"

namespace host::db {

class Database;

class SpatialIndex {
 public:
  explicit SpatialIndex(Database& db);
  ~SpatialIndex();

  // Inserts, moves or removes an entity's box, kept with its layer's slot (called by the
  // database).
  void update(std::uint32_t slot, const geom::Extents3d& extents, std::uint32_t layerSlot = 0);
  void remove(std::uint32_t slot);
  std::size_t size() const;

  // Entities whose extents lie inside the rectangle (window selection), in creation order.
  std::vector<ObjectId> window(const geom::Point2d& lo, const geom::Point2d& hi) const;
  // Entities whose geometry meets the rectangle (crossing selection), in creation order.
  std::vector<ObjectId> crossing(const geom::Point2d& lo, const geom::Point2d& hi) const;
  // Entities whose extents meet the rectangle (candidates, no exact test).
  std::vector<ObjectId> candidates(const geom::Point2d& lo, const geom::Point2d& hi) const;
  // The same, each told whether its extents lie wholly inside the rectangle (then it crosses
  // the rectangle for sure and needs no exact test), in no particular order.
  struct Candidate {
    ObjectId id;
    bool inside;
    std::uint32_t layerSlot;  // the entity's layer, so that layer tests need not open it
  };
  std::vector<Candidate> candidatesInside(const geom::Point2d& lo, const geom::Point2d& hi) const;

  // Whether an indexed entity lies on the layer (a walk over the layers kept by slot).
  bool anyOnLayer(std::uint32_t layerSlot) const;
  // Whether the slot's entity is indexed (model or paper space, with extents).
  bool holds(std::uint32_t slot) const;

  // Drops everything and indexes the database's model- and paper-space entities again.
  void rebuild();

 private:
  struct Impl;
  Database& db_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace host::db
