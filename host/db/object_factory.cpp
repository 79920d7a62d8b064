/*
 * Keeps one ClassInfo per DXF record name in a vector, searched linearly without regard to ASCII
 * case. The first use of instance() builds the registry and fills it with the host's kinds; add
 * and remove change it afterwards. Pointers from find and customClasses lead into that vector, so
 * a later add or remove can invalidate them.
 */
#include "host/db/object_factory.h"

#include "host/base/ascii_case.h"
#include "host/db/block_table_record.h"
#include "host/db/layer_table_record.h"
#include "host/db/line.h"
#include "host/db/symbol_table.h"
#include "host/db/tables.h"

namespace host::db {

ObjectFactory& ObjectFactory::instance() {
  static ObjectFactory factory;
  return factory;
}

ObjectFactory::ObjectFactory() {
  registerCoreKinds(*this);
  registerSimpleEntities(*this);
  registerComplexEntities(*this);
  registerNonGraphicalKinds(*this);
}

void ObjectFactory::add(ClassInfo info) {
  for (ClassInfo& c : classes_) {
    if (sameIgnoringAsciiCase(c.dxfName, info.dxfName)) {
      // Replaces in place, so the later registration wins: adding "line" after "LINE" leaves one
      // entry, at the old position.
      c = std::move(info);
      return;
    }
  }
  classes_.push_back(std::move(info));
}

void ObjectFactory::remove(std::string_view dxfName) {
  std::erase_if(classes_,
                [&](const ClassInfo& c) { return sameIgnoringAsciiCase(c.dxfName, dxfName); });
}

const ClassInfo* ObjectFactory::find(std::string_view dxfName) const {
  for (const ClassInfo& c : classes_)
    if (sameIgnoringAsciiCase(c.dxfName, dxfName)) return &c;
  return nullptr;
}

std::unique_ptr<DbObject> ObjectFactory::make(std::string_view dxfName) const {
  const ClassInfo* c = find(dxfName);
  // An entry without a make function gives null, just like an unknown name.
  return c && c->make ? c->make() : nullptr;
}

std::vector<const ClassInfo*> ObjectFactory::customClasses() const {
  std::vector<const ClassInfo*> out;
  for (const ClassInfo& c : classes_)
    if (c.isCustom) out.push_back(&c);
  return out;
}

void registerCoreKinds(ObjectFactory& f) {
  f.add(classInfoOf<Line>(true));
  f.add(classInfoOf<LayerTableRecord>(false));
  f.add(classInfoOf<BlockTableRecord>(false));
}

}  // namespace host::db
