#include "host/render/entity_groups.h"

#include "host/db/list_filer.h"

namespace host::render {

EntityGroups::EntityGroups(const db::Entity& entity) {
  db::ListFiler filer(entity.database());
  entity.dxfOutFields(filer);
  const db::TypedValues& all = filer.values();
  // Skip the AcDbEntity subclass: its groups (8, 62, 6, ...) are read through the entity.
  std::size_t start = 0;
  if (!all.empty() && all[0].code == 100 && all[0].isString() && all[0].str() == "AcDbEntity") {
    start = 1;
    while (start < all.size() && all[start].code != 100)
      ++start;
  }
  values_.assign(all.begin() + std::ptrdiff_t(start), all.end());
}

const db::TypedValue* EntityGroups::find(int code, std::size_t from) const {
  for (std::size_t i = from; i < values_.size(); ++i)
    if (values_[i].code == code) return &values_[i];
  return nullptr;
}

double EntityGroups::real(int code, double fallback) const {
  const db::TypedValue* v = find(code);
  return v ? v->real() : fallback;
}

long long EntityGroups::integer(int code, long long fallback) const {
  const db::TypedValue* v = find(code);
  return v ? v->integer() : fallback;
}

geom::Point3d EntityGroups::point(int code, const geom::Point3d& fallback) const {
  const db::TypedValue* v = find(code);
  return v ? v->point() : fallback;
}

std::string EntityGroups::str(int code) const {
  const db::TypedValue* v = find(code);
  return v && v->isString() ? v->str() : std::string();
}

geom::Vector3d EntityGroups::normal() const {
  geom::Vector3d n = point(210, {0, 0, 1}).asVector();
  return n.length() > 0 ? n.normal() : geom::Vector3d(0, 0, 1);
}

}  // namespace host::render
