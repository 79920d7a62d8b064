#include "host/db/proxy_object.h"

#include "host/base/ascii_case.h"
#include "host/db/database.h"
#include "host/db/list_filer.h"

namespace host::db {

namespace {
void remapIds(TypedValues& groups, const std::function<ObjectId(ObjectId)>& map) {
  for (TypedValue& v : groups)
    if (v.isId()) v.value = map(v.id());
}

// Keeps v, noting its place when it is a point the file held without Z.
void keep(TypedValue v, const DxfFiler& filer, TypedValues& groups, FlatPoints& flat) {
  const auto* file = dynamic_cast<const FlatPointSource*>(&filer);
  if (file && v.isPoint() && !file->lastPointHadZ()) flat.push_back(groups.size());
  groups.push_back(std::move(v));
}

void writeKept(const TypedValues& groups, const FlatPoints& flat, DxfFiler& filer) {
  auto nextFlat = flat.begin();
  for (std::size_t i = 0; i < groups.size(); ++i) {
    if (nextFlat != flat.end() && *nextFlat == i) {
      filer.write2d(groups[i].code, groups[i].point());
      ++nextFlat;
    } else {
      filer.write(groups[i]);
    }
  }
}

// The subclass of R12 kinds kept as read, whose groups later versions give under a marker.
const char* r12KindMarker(const std::string& dxfName) {
  if (dxfName == "3DFACE") return "AcDbFace";
  if (dxfName == "SHAPE") return "AcDbShape";
  return nullptr;
}
}  // namespace

void ProxyObject::dxfOutFields(DxfFiler& filer) const {
  writeKept(groups_, flat_, filer);
}

void ProxyObject::dxfInFields(DxfFiler& filer) {
  groups_.clear();
  flat_.clear();
  TypedValue v;
  while (filer.next(v))
    keep(std::move(v), filer, groups_, flat_);
}

void ProxyObject::remapReferences(const std::function<ObjectId(ObjectId)>& map) {
  DbObject::remapReferences(map);
  remapIds(groups_, map);
}

const FieldTable& ProxyEntity::kindFields() const {
  static const FieldTable empty;
  return empty;
}

void ProxyEntity::dxfOutFields(DxfFiler& filer) const {
  writeFields(entityCommonFields(), *this, filer);
  for (const TypedValue& v : entityExtra_)
    filer.write(v);
  writeKept(groups_, flat_, filer);
}

void ProxyEntity::dxfInFields(DxfFiler& filer) {
  // The AcDbEntity part (and, in files without markers, the common codes before any
  // marker) sets the entity's properties; the rest is kept in order.
  static constexpr const char* kEntityMarker = "AcDbEntity";
  groups_.clear();
  flat_.clear();
  entityExtra_.clear();
  TypedValues common;
  enum { kBeforeMarkers, kInEntity, kInOwn } where = kBeforeMarkers;
  TypedValue v;
  while (filer.next(v)) {
    if (v.code == 100) {
      where = v.str() == kEntityMarker ? kInEntity : kInOwn;
      if (where == kInOwn) groups_.push_back(std::move(v));
      continue;
    }
    bool isCommon = findField(entityCommonFields(), v.code) != nullptr;
    if (where == kInEntity || (where == kBeforeMarkers && isCommon))
      common.push_back(std::move(v));
    else
      keep(std::move(v), filer, groups_, flat_);
  }
  // A file without markers (R12) is written back with its kind's own.
  if (where == kBeforeMarkers)
    if (const char* marker = r12KindMarker(class_.dxfName)) {
      groups_.insert(groups_.begin(), TypedValue(100, std::string(marker)));
      for (std::size_t& place : flat_)
        ++place;
    }
  ListFiler part(filer.database(), std::move(common));
  readFields(entityCommonFields(), *this, part, &entityExtra_);
}

void ProxyEntity::remapReferences(const std::function<ObjectId(ObjectId)>& map) {
  Entity::remapReferences(map);
  remapIds(entityExtra_, map);
  remapIds(groups_, map);
}

const ProxyClass* proxyClassOf(const DbObject& object) {
  if (auto* p = dynamic_cast<const ProxyObject*>(&object)) return &p->proxyClass();
  if (auto* p = dynamic_cast<const ProxyEntity*>(&object)) return &p->proxyClass();
  return nullptr;
}

std::unique_ptr<DbObject> proxyOf(const DbObject& object, ProxyClass cls) {
  ListFiler out(object.database());
  object.dxfOutFields(out);
  std::unique_ptr<DbObject> proxy;
  if (objectCast<Entity>(&object))
    proxy = std::make_unique<ProxyEntity>(std::move(cls));
  else
    proxy = std::make_unique<ProxyObject>(std::move(cls));
  ListFiler in(object.database(), std::move(out.values()));
  proxy->dxfInFields(in);
  return proxy;
}

std::unique_ptr<DbObject> objectFromProxy(const DbObject& proxy, const ClassInfo& info) {
  if (!info.make || info.isEntity != (objectCast<Entity>(&proxy) != nullptr)) return nullptr;
  ListFiler out(proxy.database());
  proxy.dxfOutFields(out);
  std::unique_ptr<DbObject> object = info.make();
  if (!object) return nullptr;
  ListFiler in(proxy.database(), std::move(out.values()));
  object->dxfInFields(in);
  return in.filerStatus() == ErrorStatus::eOk ? std::move(object) : nullptr;
}

std::size_t reviveProxies(std::string_view dxfName, const ObjectFactory& factory) {
  const ClassInfo* info = factory.find(dxfName);
  if (!info || !info->make) return 0;
  std::size_t count = 0;
  for (Database* db : Database::all())
    count += db->replaceObjects([&](DbObject& o) -> std::unique_ptr<DbObject> {
      const ProxyClass* cls = proxyClassOf(o);
      if (!cls || !sameIgnoringAsciiCase(cls->dxfName, info->dxfName) || o.isReadEnabled() ||
          o.isNotifyEnabled())
        return nullptr;
      return objectFromProxy(o, *info);
    });
  return count;
}

}  // namespace host::db
