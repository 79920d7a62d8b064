// The base of every object in a drawing database: id, handle, owner, open state, erase
// flag, extended data, extension dictionary and filing through the field table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "host/base/status.h"
#include "host/db/field_table.h"
#include "host/db/filer.h"
#include "host/db/object_id.h"
#include "host/db/xdata.h"

namespace host::db {

class Database;
class Entity;
class ComplexEntity;
class SymbolTable;
class SymbolTableRecord;
class BlockTableRecord;

// Memory of database objects (object_pool.h): a pool by size class for the small ones.
void* allocateObjectMemory(std::size_t size);
void freeObjectMemory(void* memory, std::size_t size) noexcept;

enum class OpenMode { kForRead = 0, kForWrite = 1, kForNotify = 2 };

class DbObject {
 public:
  DbObject() = default;
  virtual ~DbObject() = default;

  // Objects of every kind come from the object pool.
  static void* operator new(std::size_t size) { return allocateObjectMemory(size); }
  static void operator delete(void* memory, std::size_t size) noexcept {
    freeObjectMemory(memory, size);
  }

  // The DXF record name ("LINE", "LAYER", "DICTIONARY") and the class name for messages.
  virtual const char* dxfName() const = 0;
  virtual const char* className() const = 0;
  virtual std::unique_ptr<DbObject> clone() const = 0;
  // Turns a clone() of a database object into a new object outside any database: no id,
  // handle or owner, not erased, no extension dictionary or reactors; extended data stays.
  void detachClone();

  ObjectId objectId() const { return id_; }
  Database* database() const { return id_.database(); }
  Handle handle() const { return handle_; }
  ObjectId ownerId() const { return owner_; }
  void setOwnerId(ObjectId owner) { owner_ = owner; }

  bool isErased() const { return erased_; }
  // Erases or unerases (the object must be open for write).
  virtual ErrorStatus erase(bool erasing = true);

  // Open state.
  bool isReadEnabled() const { return readers_ > 0 || writing_ || notifying_; }
  bool isWriteEnabled() const { return writing_; }
  bool isNotifyEnabled() const { return notifying_; }
  ErrorStatus upgradeOpen();
  ErrorStatus downgradeOpen();
  // Ends one open; a close of an object that is not open goes to the host's abort routine.
  ErrorStatus close();

  // Extended data by registered application.
  const XData& xdata() const;
  XData& xdata() { return extras().xdata; }
  ObjectId extensionDictionary() const { return extras_ ? extras_->extDict : ObjectId(); }
  void setExtensionDictionary(ObjectId dict) { extras().extDict = dict; }
  // Creates the extension dictionary when missing (the object must be open for write).
  ErrorStatus createExtensionDictionary();
  const std::vector<ObjectId>& persistentReactors() const;
  std::vector<ObjectId>& persistentReactors() { return extras().reactors; }

  // Filing. The default handles the object's field table after the common groups; kinds with
  // repeated or nested data override the two hooks.
  virtual const FieldTable& fieldTable() const;
  virtual void dxfOutFields(DxfFiler& filer) const;
  virtual void dxfInFields(DxfFiler& filer);

  // Kind tests for the host's busy paths (a dynamic_cast compares type names); objectCast<T>
  // uses them for these classes.
  virtual Entity* asEntity() { return nullptr; }
  virtual ComplexEntity* asComplexEntity() { return nullptr; }
  virtual SymbolTable* asSymbolTable() { return nullptr; }
  virtual SymbolTableRecord* asSymbolTableRecord() { return nullptr; }
  virtual BlockTableRecord* asBlockTableRecord() { return nullptr; }

  // Makes this object (new, outside any database) take `other`'s place: its id, handle, owner,
  // erase and open state, extended data, extension dictionary and reactors move over.
  void takePlaceOf(DbObject& other);

  // Called by the database after a copy of this object was made with new ids (deep clone):
  // the map from old to new ids lets owned references follow.
  virtual void remapReferences(const std::function<ObjectId(ObjectId)>& map);

 protected:
  // Whether the database keeps a copy of the object as each write open found it: entities
  // (whose close refuses infinite and NaN numbers by going back to it) and kinds that act on
  // their own changes in writeEnding.
  virtual bool keepsOpenedState() const { return false; }
  // Called by the database when a write open ends, while the object is still open for write,
  // with the object as that open found it (null when no copy was kept).
  virtual void writeEnding(const DbObject* /*before*/) {}

  DbObject(const DbObject& other);
  DbObject& operator=(const DbObject&) = delete;
  // Whether the state this class holds (handle, owner, erase flag, extended data, extension
  // dictionary, reactors) equals `other`'s; the open state is not compared.
  bool sameObjectState(const DbObject& other) const;
  // True when a change is allowed (open for write, or not yet in a database).
  bool writable() const { return writing_ || id_.isNull(); }

 private:
  friend class Database;
  friend class UndoJournal;

  // What few objects carry lives apart, so that the many plain entities stay small.
  struct Extras {
    ObjectId extDict;
    std::vector<ObjectId> reactors;
    XData xdata;
  };
  Extras& extras() {
    if (!extras_) extras_ = std::make_unique<Extras>();
    return *extras_;
  }

  ObjectId id_;
  Handle handle_;
  ObjectId owner_;
  std::unique_ptr<Extras> extras_;
  std::uint16_t readers_ = 0;
  bool writing_ = false;
  bool notifying_ = false;
  bool erased_ = false;
};

// Safe down-cast in the host's manner: null for another class.
template <class T>
T* objectCast(DbObject* o) {
  if (!o) return nullptr;
  if constexpr (std::is_same_v<T, Entity>)
    return o->asEntity();
  else if constexpr (std::is_same_v<T, ComplexEntity>)
    return o->asComplexEntity();
  else if constexpr (std::is_same_v<T, SymbolTable>)
    return o->asSymbolTable();
  else if constexpr (std::is_same_v<T, SymbolTableRecord>)
    return o->asSymbolTableRecord();
  else if constexpr (std::is_same_v<T, BlockTableRecord>)
    return o->asBlockTableRecord();
  else
    return dynamic_cast<T*>(o);
}
template <class T>
const T* objectCast(const DbObject* o) {
  return objectCast<T>(const_cast<DbObject*>(o));
}

}  // namespace host::db
