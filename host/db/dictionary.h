// A dictionary: named entries referring to objects, in insertion order, looked up without
// regard to case. The named-object dictionary, extension dictionaries and their children.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/db/object.h"

namespace host::db {

class Dictionary : public DbObject {
 public:
  Dictionary() = default;
  const char* dxfName() const override { return "DICTIONARY"; }
  const char* className() const override { return "AcDbDictionary"; }
  std::unique_ptr<DbObject> clone() const override {
    return std::unique_ptr<DbObject>(new Dictionary(*this));
  }

  struct Entry {
    std::string name;
    ObjectId id;
  };

  // Adds a new object (not yet in a database) under `name`, owned by this dictionary, which
  // must be open for write and in a database. An entry of the same name is replaced and its
  // object, when this dictionary owns it, erased. The name "*" gives the next free "*A<n>".
  ErrorStatus setAt(std::string_view name, std::unique_ptr<DbObject> object, ObjectId& id);
  // Enters an object already in the database; it becomes owned by this dictionary when it has
  // no owner yet.
  ErrorStatus setAt(std::string_view name, ObjectId id);
  // The object under `name` (eKeyNotFound when missing or erased).
  ErrorStatus getAt(std::string_view name, ObjectId& id) const;
  bool has(std::string_view name) const;
  bool has(ObjectId id) const;
  // The name an object is entered under (eKeyNotFound when it is not here).
  ErrorStatus nameAt(ObjectId id, std::string& name) const;
  // Removes the entry (the object stays; the caller erases it when it should go).
  ErrorStatus remove(std::string_view name);
  ErrorStatus remove(std::string_view name, ObjectId& removed);
  ErrorStatus setName(std::string_view oldName, std::string_view newName);
  // Entries in insertion order (including those whose object was erased).
  const std::vector<Entry>& entries() const { return entries_; }
  // Entries whose object exists and is not erased.
  std::size_t numEntries() const;

  // Hard owner (group 280): the entries are written with 360 and go with the dictionary.
  bool isHardOwner() const { return hardOwner_; }
  void setHardOwner(bool on) { hardOwner_ = on; }
  // Duplicate record cloning (group 281): 0 not applicable, 1 keep existing, 2 use clone, ...
  int mergeStyle() const { return mergeStyle_; }
  void setMergeStyle(int style) { mergeStyle_ = style; }

  void dxfOutFields(DxfFiler& filer) const override;
  void dxfInFields(DxfFiler& filer) override;
  void remapReferences(const std::function<ObjectId(ObjectId)>& map) override;

  // The keys compare equal without regard to (ASCII) case.
  static bool isValidKey(std::string_view name);

 private:
  Dictionary(const Dictionary&) = default;
  Entry* find(std::string_view name);
  const Entry* find(std::string_view name) const;
  bool live(ObjectId id) const;
  std::string nextAnonymousKey() const;

  std::vector<Entry> entries_;
  bool hardOwner_ = false;
  int mergeStyle_ = 1;
};

}  // namespace host::db
