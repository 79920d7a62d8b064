// The nine symbol tables and the base of their records: named, flagged, in insertion order.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "host/base/ascii_case.h"
#include "host/db/object.h"

namespace host::db {

// Hash and equality of record names without regard to (ASCII) case, for maps whose look-ups
// take a string_view.
struct NoCaseNameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const;
};
struct NoCaseNameEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const;
};

class SymbolTableRecord;

class SymbolTable : public DbObject {
 public:
  SymbolTable* asSymbolTable() override { return this; }
  // Look-up by name without regard to case; erased records only when asked.
  ErrorStatus getAt(std::string_view name, ObjectId& id, bool includeErased = false) const;
  bool has(std::string_view name) const;
  // Adds a record (not yet in a database) to the table, which must be open for write. The name
  // must be valid and unused; the new id is returned.
  ErrorStatus add(std::unique_ptr<SymbolTableRecord> record, ObjectId& id);
  // Readers: adds a record as the file has it, under the file's handle (a null handle gets a
  // new one). The host's name rules are not applied to names that come from files; a name
  // the table already has keeps its first record for look-up.
  ErrorStatus addFromFile(std::unique_ptr<SymbolTableRecord> record, ObjectId& id, Handle handle);
  // Records in insertion order (erased ones included; check isErased()).
  const std::vector<ObjectId>& records() const { return records_; }
  // Removes an erased record's id for good (purge) or on undo of its creation.
  void forget(ObjectId id);
  // Keeps the name index in step after a record was renamed.
  void reindex();
  // The undo journal's copy of the table: without its records, whose additions and removals
  // the journal takes one by one.
  std::unique_ptr<DbObject> undoSnapshot();
  // Called on a snapshot put back in place of the live table: it takes the live records.
  void takeJournaledState(DbObject& live);
  // Whether some name (any case) is held by more than one record, erased ones included (files
  // may hold such names; look-ups then give the first live one).
  bool holdsSharedNames() const { return sharedNames_ != 0; }

  const FieldTable& fieldTable() const override;
  void dxfOutFields(DxfFiler& filer) const override;
  void dxfInFields(DxfFiler& filer) override;
  void remapReferences(const std::function<ObjectId(ObjectId)>& map) override;

  // The record kind's DXF name ("LAYER") that the table's DXF name ("TABLE" with 2 LAYER) uses.
  virtual const char* recordDxfName() const = 0;

 protected:
  SymbolTable() = default;
  SymbolTable(const SymbolTable&) = default;

 private:
  friend class Database;
  friend class UndoJournal;  // takes back additions and removals
  void attach(ObjectId id, const std::string& name);
  // Takes a record out of the records and the name index; its place, or npos.
  std::size_t detach(ObjectId id);
  // Puts a record back at its place in the records (at most the end).
  void insertAt(ObjectId id, std::size_t at);
  void countSharedNames();
  std::vector<ObjectId> records_;
  // Names compare without regard to (ASCII) case; look-ups need no copy of the name.
  std::unordered_map<std::string, std::vector<ObjectId>, NoCaseNameHash, NoCaseNameEqual> byName_;
  // The names byName_ holds more than one record under.
  std::size_t sharedNames_ = 0;
  // Where the search for the next free "*U" and "*D" number starts: no lower number was free
  // when the last one was given, so a drawing of many dimensions names each picture at once.
  // Forgetting or renaming a record starts the search from 1 again.
  int nextAnonymousU_ = 1, nextAnonymousD_ = 1;
};

class SymbolTableRecord : public DbObject {
 public:
  SymbolTableRecord* asSymbolTableRecord() override { return this; }
  const std::string& name() const { return name_; }
  // Renames (open for write; the name must be valid and unused in the table).
  ErrorStatus setName(std::string_view name);
  int flags() const { return flags_; }
  void setFlags(int flags) { flags_ = flags; }
  // Xref-dependent records (flag 16) carry a "|" in their name.
  bool isDependent() const { return (flags_ & 16) != 0; }

  void dxfOutFields(DxfFiler& filer) const override;
  void dxfInFields(DxfFiler& filer) override;
  // The record's own subclass table (after AcDbSymbolTableRecord with 2 name and 70 flags).
  virtual const FieldTable& recordFields() const = 0;
  const FieldTable& fieldTable() const override { return recordFields(); }

  // The host's name rules: not empty, at most 255 characters, none of <>/\":;?*|,=` and no
  // leading or trailing blank. "*" starts anonymous block names and is allowed there only.
  static bool isValidName(std::string_view name, bool allowAnonymous = false);

 protected:
  SymbolTableRecord() = default;
  SymbolTableRecord(const SymbolTableRecord&) = default;
  // As DbObject::sameObjectState, with the name and flags.
  bool sameRecordState(const SymbolTableRecord& other) const {
    return name_ == other.name_ && flags_ == other.flags_ && sameObjectState(other);
  }

 private:
  friend class SymbolTable;
  friend class Database;
  std::string name_;
  int flags_ = 0;
};

}  // namespace host::db
