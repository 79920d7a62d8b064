// Classes that modules define and register: objects and entities that file themselves with
// their own groups after their own subclass marker.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "host/db/entity.h"
#include "host/db/object.h"
#include "host/db/object_factory.h"
#include "host/db/proxy_object.h"

namespace host::db {

// The base of a module's non-graphical class. A subclass gives dxfName(), className() and
// clone(), and files itself either through fieldTable() (one subclass with its marker) or by
// overriding dxfOutFields/dxfInFields, writing its own 100 marker first.
class CustomObject : public DbObject {
 protected:
  CustomObject() = default;
  CustomObject(const CustomObject&) = default;

  // Reads the rest of the object into a list: the groups after `marker`, or every group
  // when the marker is not there (entity data lists may leave it out).
  static TypedValues readGroupsAfter(DxfFiler& filer, std::string_view marker);
};

// Registers a module's class with the factory so that readers and data lists can make it and
// the DXF writer lists it in CLASSES; proxies of the class (kept while its module was away)
// become its objects again. The names must match those the class gives; eInvalidInput
// otherwise (nothing is registered). Entities are told apart by their base class.
template <class T>
ErrorStatus registerCustomClass(std::string_view dxfName, std::string_view className,
                                std::string_view appName,
                                ObjectFactory& factory = ObjectFactory::instance()) {
  static_assert(std::is_base_of_v<DbObject, T> && std::is_default_constructible_v<T>);
  T sample;
  if (dxfName.empty() || sample.dxfName() != dxfName || sample.className() != className)
    return ErrorStatus::eInvalidInput;
  factory.add(ClassInfo{std::string(dxfName), std::string(className), std::string(appName),
                        std::is_base_of_v<Entity, T>, true,
                        [] { return std::unique_ptr<DbObject>(new T()); }});
  reviveProxies(dxfName, factory);
  return ErrorStatus::eOk;
}

// Removes a module's class when the module unloads (its objects already read stay as they are).
inline void unregisterCustomClass(std::string_view dxfName,
                                  ObjectFactory& factory = ObjectFactory::instance()) {
  factory.remove(dxfName);
}

}  // namespace host::db
