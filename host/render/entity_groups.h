// An entity's own group codes as its data list gives them: the renderer reads every kind
// through these, so drawing a kind needs no more than its DXF groups.
#pragma once

#include <cstddef>
#include <string>

#include "host/db/entity.h"
#include "host/db/typed_value.h"

namespace host::render {

class EntityGroups {
 public:
  // The groups after the common entity groups (angles in degrees, as in files).
  explicit EntityGroups(const db::Entity& entity);
  explicit EntityGroups(db::TypedValues values) : values_(std::move(values)) {}

  const db::TypedValues& values() const { return values_; }
  std::size_t size() const { return values_.size(); }
  const db::TypedValue& operator[](std::size_t i) const { return values_[i]; }

  // The first group with the code at or after `from`; null when there is none.
  const db::TypedValue* find(int code, std::size_t from = 0) const;
  bool has(int code) const { return find(code) != nullptr; }
  double real(int code, double fallback = 0) const;
  long long integer(int code, long long fallback = 0) const;
  geom::Point3d point(int code, const geom::Point3d& fallback = {}) const;
  std::string str(int code) const;
  // The extrusion direction (210), +Z when absent or zero.
  geom::Vector3d normal() const;

 private:
  db::TypedValues values_;
};

}  // namespace host::render
