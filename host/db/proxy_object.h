// Stand-ins for objects and entities of classes the host does not know: they keep the record
// name, the class names and every group read, and write them back unchanged.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/db/entity.h"
#include "host/db/object.h"
#include "host/db/object_factory.h"

namespace host::db {

// What a proxy remembers of its class (from the CLASSES section when there was one).
struct ProxyClass {
  std::string dxfName;    // the record name ("QV_DWGINFO")
  std::string className;  // "QvDwgInfo"; the record name when the file did not say
  std::string appName;    // group 3 of the class, "" when unknown
};

// The places in a proxy's groups of the points its file held without Z, so that they are
// written back without it.
using FlatPoints = std::vector<std::size_t>;

// A filer reading a file, which may hold a point without its Z group: whether the point its
// next() gave last had one. A proxy asks it of the filer it reads from.
class FlatPointSource {
 public:
  virtual ~FlatPointSource() = default;
  virtual bool lastPointHadZ() const = 0;
};

class ProxyObject : public DbObject {
 public:
  explicit ProxyObject(ProxyClass cls = {}) : class_(std::move(cls)) {}
  const char* dxfName() const override { return class_.dxfName.c_str(); }
  const char* className() const override {
    return class_.className.empty() ? class_.dxfName.c_str() : class_.className.c_str();
  }
  std::unique_ptr<DbObject> clone() const override {
    return std::unique_ptr<DbObject>(new ProxyObject(*this));
  }
  const ProxyClass& proxyClass() const { return class_; }

  // The groups kept, in file order (subclass markers included, references as ids).
  const TypedValues& groups() const { return groups_; }

  void dxfOutFields(DxfFiler& filer) const override;
  void dxfInFields(DxfFiler& filer) override;
  void remapReferences(const std::function<ObjectId(ObjectId)>& map) override;

 private:
  ProxyObject(const ProxyObject&) = default;
  ProxyClass class_;
  TypedValues groups_;
  FlatPoints flat_;
};

// An entity of an unknown class. Its common entity groups (layer, colour, linetype...) are
// live properties, written from the entity; every other group is kept as read. It cannot be
// transformed and has no extents.
class ProxyEntity : public Entity {
 public:
  explicit ProxyEntity(ProxyClass cls = {}) : class_(std::move(cls)) {}
  const char* dxfName() const override { return class_.dxfName.c_str(); }
  const char* className() const override {
    return class_.className.empty() ? class_.dxfName.c_str() : class_.className.c_str();
  }
  std::unique_ptr<DbObject> clone() const override {
    return std::unique_ptr<DbObject>(new ProxyEntity(*this));
  }
  const ProxyClass& proxyClass() const { return class_; }
  const TypedValues& groups() const { return groups_; }

  ErrorStatus transformBy(const geom::Matrix3d&) override { return ErrorStatus::eNotApplicable; }
  bool extents(geom::Extents3d&) const override { return false; }
  bool crossesRect(const geom::Point2d&, const geom::Point2d&) const override { return false; }
  const FieldTable& kindFields() const override;

  void dxfOutFields(DxfFiler& filer) const override;
  void dxfInFields(DxfFiler& filer) override;
  void remapReferences(const std::function<ObjectId(ObjectId)>& map) override;

 private:
  ProxyEntity(const ProxyEntity&) = default;
  ProxyClass class_;
  TypedValues entityExtra_;  // AcDbEntity groups the host does not model (420, 440, 92, 310...)
  TypedValues groups_;
  FlatPoints flat_;
};

// Objects whose code goes away (the module that defines their class unloads) live on as
// proxies, and come back as objects of their class when it is registered again.

// The class a proxy keeps; null for an object that is no proxy.
const ProxyClass* proxyClassOf(const DbObject& object);
// A proxy (entity or object) named `cls` that keeps the groups `object` files, ready to take
// its place (Database::replaceObjects).
std::unique_ptr<DbObject> proxyOf(const DbObject& object, ProxyClass cls);
// An object of class `info` read from the groups `proxy` keeps, ready to take its place; null
// when the class refuses them (its reading ends with another status than eOk) or is of the
// other kind (entity or object).
std::unique_ptr<DbObject> objectFromProxy(const DbObject& proxy, const ClassInfo& info);
// Turns the proxies of class `dxfName` in every database back into objects of the class
// `factory` registers; proxies open now, or whose data the class refuses, stay. How many.
std::size_t reviveProxies(std::string_view dxfName,
                          const ObjectFactory& factory = ObjectFactory::instance());

}  // namespace host::db
