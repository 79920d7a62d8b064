// A drawing database: the object table with ids and handles, the symbol tables, blocks,
// dictionaries, header variables, the undo journal and the spatial index.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/base/status.h"
#include "host/db/chunked_array.h"
#include "host/db/data_storage.h"
#include "host/db/header_vars.h"
#include "host/db/object.h"
#include "host/db/object_id.h"

namespace host::db {

class Entity;
class BlockTableRecord;
class DatabaseReactor;
class SpatialIndex;
class UndoJournal;

// Adds a record to a symbol table by id (open, add, close); null on failure.
ObjectId addRecordTo(Database& db, ObjectId table, std::unique_ptr<class SymbolTableRecord> record);

class Database {
 public:
  // A new drawing with the default tables and records (layer "0", linetypes "CONTINUOUS",
  // "BYLAYER" and "BYBLOCK", text style "STANDARD", dimension style "STANDARD", model and
  // paper space, the registered application "ACAD", the named-object dictionary with
  // "ACAD_GROUP"), or an empty one for a reader to fill.
  explicit Database(bool buildDefaults = true);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Every database alive in the process, oldest first.
  static std::vector<Database*> all();

  // Hands each object the database holds to `replace`: the objects in its slots (erased ones
  // too) and the copies its undo journal and its open objects keep. An object `replace` gives
  // back takes the old one's place (DbObject::takePlaceOf) and the old one is destroyed; null
  // keeps the old one. Nothing counts as a change. Returns how many were replaced.
  using ObjectReplacer = std::function<std::unique_ptr<DbObject>(DbObject&)>;
  std::size_t replaceObjects(const ObjectReplacer& replace);

  // Opening. A null id gives eNullObjectId, an id of another database or an unknown slot
  // eInvalidObjectId, an erased object eWasErased (unless openErased), a second writer
  // eWasOpenForWrite, a writer on an object open for read eWasOpenForRead, a writer on an
  // entity of a locked layer eEntityInLockedLayer. Each successful open needs one close().
  ErrorStatus openObject(DbObject*& out, ObjectId id, OpenMode mode, bool openErased = false);
  template <class T>
  ErrorStatus open(T*& out, ObjectId id, OpenMode mode, bool openErased = false) {
    out = nullptr;
    DbObject* o = nullptr;
    ErrorStatus es = openObject(o, id, mode, openErased);
    if (es != ErrorStatus::eOk) return es;
    out = objectCast<T>(o);
    if (!out) {
      o->close();
      return ErrorStatus::eNotThatKindOfClass;
    }
    return ErrorStatus::eOk;
  }
  // Read access without the open protocol, for the host's own walks (null for a bad id).
  const DbObject* peek(ObjectId id) const;
  DbObject* peekMutable(ObjectId id);

  // Adds a new object owned by `owner` and returns it open for write (close it). Handles are
  // given from the handle seed; a reader passes the handle found in the file.
  ErrorStatus addObject(std::unique_ptr<DbObject> object, ObjectId owner, ObjectId& id,
                        Handle handle = Handle());
  // Appends an entity to a block (model space by default); returns the id, entity closed.
  ErrorStatus appendEntity(std::unique_ptr<Entity> entity, ObjectId& id,
                           ObjectId block = ObjectId());

  // Ids and handles.
  ObjectId idFromHandle(Handle h) const;  // null when no object has it
  // The id a handle will have; reserves a slot for a handle not loaded yet (readers resolve
  // forward references this way). `unresolvedHandles` lists reservations never filled.
  ObjectId reserveHandle(Handle h);
  std::vector<Handle> unresolvedHandles() const;
  Handle handleSeed() const { return Handle(nextHandle_); }
  void setHandleSeed(Handle h);
  bool isValid(ObjectId id) const;
  std::size_t slotCount() const { return slots_.size(); }

  // Well-known objects.
  ObjectId blockTableId() const { return tables_[kBlockTable]; }
  ObjectId layerTableId() const { return tables_[kLayerTable]; }
  ObjectId linetypeTableId() const { return tables_[kLinetypeTable]; }
  ObjectId textStyleTableId() const { return tables_[kTextStyleTable]; }
  ObjectId dimStyleTableId() const { return tables_[kDimStyleTable]; }
  ObjectId viewTableId() const { return tables_[kViewTable]; }
  ObjectId ucsTableId() const { return tables_[kUcsTable]; }
  ObjectId viewportTableId() const { return tables_[kViewportTable]; }
  ObjectId regAppTableId() const { return tables_[kRegAppTable]; }
  ObjectId namedObjectsDictionaryId() const { return nod_; }
  ObjectId modelSpaceId() const { return modelSpace_; }
  ObjectId paperSpaceId() const { return paperSpace_; }
  ObjectId layerZero() const;
  ObjectId continuousLinetype() const;
  ObjectId byLayerLinetype() const;
  ObjectId byBlockLinetype() const;
  // Whether id == byLayerLinetype(), mostly without looking the name up.
  bool isByLayerLinetype(ObjectId id) const;

  enum TableIndex {
    kBlockTable,
    kLayerTable,
    kLinetypeTable,
    kTextStyleTable,
    kDimStyleTable,
    kViewTable,
    kUcsTable,
    kViewportTable,
    kRegAppTable,
    kTableCount
  };
  ObjectId tableId(TableIndex t) const { return tables_[t]; }
  // Readers register the tables and root objects they create.
  void setTableId(TableIndex t, ObjectId id) { tables_[t] = id; }
  void setNamedObjectsDictionaryId(ObjectId id) { nod_ = id; }
  // Adds whatever of a new drawing's defaults is missing: the tables, the default records and
  // model and paper space; then the named-object dictionary with its group and layout
  // dictionaries. Readers call them for files that lack some (R12).
  void ensureDefaultRecords();
  void ensureDefaultObjects();
  void setModelSpaceId(ObjectId id) { modelSpace_ = id; }
  void setPaperSpaceId(ObjectId id) { paperSpace_ = id; }

  // A record's id by name in one of the tables (case-insensitive; null when missing).
  ObjectId findRecord(TableIndex table, std::string_view name) const;
  // A record's name, "" for a bad id.
  std::string recordName(ObjectId id) const;
  // The same without a copy, valid while the record keeps its name.
  std::string_view recordNameView(ObjectId id) const;

  // Header variables filed in the HEADER section. Sets through header() tell no reactor;
  // setHeaderVar does.
  HeaderVars& header() { return header_; }
  const HeaderVars& header() const { return header_; }

  // Sets a header variable and tells the reactors when it took.
  ErrorStatus setHeaderVar(std::string_view name, const TypedValue& value);
  // Tells the reactors that a header variable changed (for setters that go through header()).
  void headerVarChanged(std::string_view name);
  // Makes a layer current (CLAYER): eInvalidInput for an id that is no live layer of this
  // drawing, eInvalidLayer for a frozen one.
  ErrorStatus setCurrentLayer(ObjectId layer);

  // Reactors, told of appended, modified and erased objects and of header changes; the caller
  // keeps them and removes them before they go.
  void addReactor(DatabaseReactor* reactor);
  void removeReactor(DatabaseReactor* reactor);
  const std::vector<DatabaseReactor*>& reactors() const { return reactors_; }

  // The data storage of an R2013 or later file, written back by the DXF writer.
  DataStorage& dataStorage() { return dataStorage_; }
  const DataStorage& dataStorage() const { return dataStorage_; }

  UndoJournal& undo() { return *undo_; }
  SpatialIndex& spatialIndex() { return *index_; }
  const SpatialIndex& spatialIndex() const { return *index_; }

  // The last entity appended to model or paper space that still exists and is not erased.
  ObjectId lastEntity() const;
  // Model-space entities in creation order (erased ones skipped).
  std::vector<ObjectId> modelSpaceEntities() const;

  // Counts changes (objects added, changed, erased, restored); DBMOD compares it with the
  // count at the last save.
  std::uint64_t changeCount() const { return changes_ + header_.changeCount(); }

  // Readers switch index upkeep off while they load and on again at the end, which indexes
  // everything in one bulk load.
  void setIndexing(bool on);
  bool isIndexing() const { return indexing_; }

  // Notifications from objects (close after write, erase) that keep the index in step.
  void objectModified(DbObject& object);
  void objectErased(DbObject& object, bool erased);

 private:
  friend class DbObject;
  friend class UndoJournal;
  friend class SymbolTable;
  friend class ObjectId;

  // Objects by slot, in chunks so that growing never copies (nor doubles) the whole table. A
  // slot is null while reserved for a forward reference or after its creation was undone.
  class SlotStore {
   public:
    std::size_t size() const { return size_; }
    std::uint32_t add();
    std::unique_ptr<DbObject>& operator[](std::size_t i) { return chunks_[i >> kBits][i & kMask]; }
    const std::unique_ptr<DbObject>& operator[](std::size_t i) const {
      return chunks_[i >> kBits][i & kMask];
    }
    // Undo step of the slot's last snapshot (kept only while undo records).
    std::uint32_t snapshotStep(std::size_t i) const { return i < steps_.size() ? steps_[i] : 0; }
    void setSnapshotStep(std::size_t i, std::uint32_t step);

   private:
    static constexpr std::size_t kBits = 16, kMask = (std::size_t(1) << kBits) - 1;
    using Slot = std::unique_ptr<DbObject>;
    // Frees the chunk's objects, then the chunk (from the object pool).
    struct FreeChunk {
      void operator()(Slot* chunk) const noexcept;
    };
    std::vector<std::unique_ptr<Slot[], FreeChunk>> chunks_;
    ChunkedArray<std::uint32_t> steps_;
    std::size_t size_ = 0;
  };

  void buildDefaults();
  ErrorStatus closeObject(DbObject& object);
  // Ends a write open: an entity left with an infinite or NaN number goes back to the state
  // the open found (eInvalidInput), then the object's writeEnding runs.
  ErrorStatus endWrite(DbObject& object);
  // Tells the reactors of the close of a write open.
  void tellReactors(DbObject& object);
  template <class F>
  void tell(F&& call);
  // Puts `object` in the slot and gives back what was there (used by the undo journal).
  std::unique_ptr<DbObject> place(std::uint32_t slot, std::unique_ptr<DbObject> object);

  // Handle values to slots: a table for the dense handles drawings have, a map for the rest.
  class HandleMap {
   public:
    std::uint32_t find(std::uint64_t handle) const;  // kNone when missing
    void set(std::uint64_t handle, std::uint32_t slot);
    template <class F>
    void forEach(F f) const {
      for (std::size_t h = 0; h < dense_.size(); ++h)
        if (dense_[h] != kNone) f(std::uint64_t(h), dense_[h]);
      for (const auto& [h, slot] : sparse_)
        f(h, slot);
    }
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

   private:
    ChunkedArray<std::uint32_t> dense_;
    std::unordered_map<std::uint64_t, std::uint32_t> sparse_;
  };

  std::uint32_t registration_ = 0;  // number in the database registry that ids carry
  SlotStore slots_;
  HandleMap byHandle_;
  std::uint64_t nextHandle_ = 1;
  ObjectId tables_[kTableCount];
  ObjectId nod_, modelSpace_, paperSpace_;
  bool indexing_ = true;
  std::uint64_t changes_ = 0;
  HeaderVars header_;
  DataStorage dataStorage_;
  std::unique_ptr<UndoJournal> undo_;
  std::unique_ptr<SpatialIndex> index_;
  // Objects open for write as their open found them, by slot (kinds that keep it).
  std::unordered_map<std::uint32_t, std::unique_ptr<DbObject>> openedAs_;
  std::vector<DatabaseReactor*> reactors_;
  // While reactors listen: slots added and not yet closed, and slots whose erase state a
  // write open changed (the new state), told at the close.
  std::unordered_map<std::uint32_t, bool> erasedInOpen_;
  std::vector<std::uint32_t> appendedInOpen_;
  // Objects replaced by their earlier state at a refused close, kept for the pointers their
  // callers still hold.
  std::vector<std::unique_ptr<DbObject>> refused_;
};

}  // namespace host::db
