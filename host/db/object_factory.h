// Object classes by DXF record name: the host's own kinds and custom classes that modules
// register, so that readers and entity data lists can make an object of a named kind.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace host::db {

class DbObject;

struct ClassInfo {
  std::string dxfName;    // "LINE", "QV_DWGINFO"
  std::string className;  // "AcDbLine"
  std::string appName;    // the application that defines it ("" for the host's own kinds)
  bool isEntity = false;
  bool isCustom = false;  // listed in the CLASSES section
  std::function<std::unique_ptr<DbObject>()> make;
};

class ObjectFactory {
 public:
  // The process-wide registry, with the host's kinds registered.
  static ObjectFactory& instance();

  // Registers or replaces a class; a module unregisters its classes when it unloads.
  void add(ClassInfo info);
  void remove(std::string_view dxfName);
  const ClassInfo* find(std::string_view dxfName) const;           // case-insensitive
  std::unique_ptr<DbObject> make(std::string_view dxfName) const;  // null when unknown
  std::vector<const ClassInfo*> customClasses() const;

 private:
  ObjectFactory();
  std::vector<ClassInfo> classes_;
};

// Registration of the host's own kinds, one function per group of files.
void registerCoreKinds(ObjectFactory& factory);          // LINE, the tables and their records
void registerSimpleEntities(ObjectFactory& factory);     // ARC ... VIEWPORT
void registerComplexEntities(ObjectFactory& factory);    // POLYLINE, INSERT, HATCH, DIMENSION ...
void registerNonGraphicalKinds(ObjectFactory& factory);  // DICTIONARY, XRECORD, ...

template <class T>
ClassInfo classInfoOf(bool isEntity) {
  T sample;
  return ClassInfo{sample.dxfName(), sample.className(), "", isEntity, false, [] {
                     return std::unique_ptr<DbObject>(new T());
                   }};
}

}  // namespace host::db
