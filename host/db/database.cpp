#include "host/db/database.h"

#include <algorithm>
#include <utility>

#include "host/base/ascii_case.h"
#include "host/db/block_table_record.h"
#include "host/db/database_reactor.h"
#include "host/db/entity.h"
#include "host/db/finite_values.h"
#include "host/db/layer_table_record.h"
#include "host/db/object_pool.h"
#include "host/db/spatial_index.h"
#include "host/db/symbol_table.h"
#include "host/db/undo_journal.h"

namespace host::db {

namespace {
// Every database ever made, by registration number; a destroyed one leaves null behind so
// that its ids stop resolving.
std::vector<Database*>& registry() {
  static std::vector<Database*> databases{nullptr};
  return databases;
}
}  // namespace

Database* detail::databaseAt(std::uint32_t index) {
  const auto& r = registry();
  return index < r.size() ? r[index] : nullptr;
}

ObjectId::ObjectId(Database* db, std::uint32_t slot)
    : db_(db ? db->registration_ : 0), slot_(db ? slot : 0) {}

Handle ObjectId::handle() const {
  Database* db = database();
  const DbObject* o = db ? db->peek(*this) : nullptr;
  return o ? o->handle() : Handle();
}

bool ObjectId::isErased() const {
  Database* db = database();
  const DbObject* o = db ? db->peek(*this) : nullptr;
  return o && o->isErased();
}

bool ObjectId::isValid() const {
  Database* db = database();
  return db && db->isValid(*this);
}

std::uint32_t Database::SlotStore::add() {
  if ((size_ & kMask) == 0) {
    auto* chunk = static_cast<Slot*>(allocateChunkMemory((kMask + 1) * sizeof(Slot)));
    std::uninitialized_value_construct_n(chunk, kMask + 1);
    chunks_.emplace_back(chunk);
  }
  return std::uint32_t(size_++);
}

void Database::SlotStore::FreeChunk::operator()(Slot* chunk) const noexcept {
  std::destroy_n(chunk, kMask + 1);
  freeChunkMemory(chunk, (kMask + 1) * sizeof(Slot));
}

void Database::SlotStore::setSnapshotStep(std::size_t i, std::uint32_t step) {
  if (i >= steps_.size()) steps_.growTo(std::max(i + 1, size_), 0);
  steps_[i] = step;
}

std::uint32_t Database::HandleMap::find(std::uint64_t handle) const {
  if (handle < dense_.size()) return dense_[handle];
  auto it = sparse_.find(handle);
  return it == sparse_.end() ? kNone : it->second;
}

void Database::HandleMap::set(std::uint64_t handle, std::uint32_t slot) {
  if (handle < dense_.size()) {
    dense_[handle] = slot;
    return;
  }
  // The table never outgrows a few times the objects there are (slots are numbered as objects
  // come), plus a small start: a file that numbers its few objects far apart costs map
  // entries, not a table of every number between them.
  constexpr std::uint64_t kDenseStart = 1u << 16;
  std::uint64_t bound = kDenseStart + 4 * (std::uint64_t(slot) + 1);
  if (handle < bound) {
    // Growing adds chunks and copies nothing; an eighth more at a time keeps the moves from
    // the map below rare.
    std::size_t size = std::size_t(std::min<std::uint64_t>(
        bound, std::max<std::uint64_t>(handle + 1, dense_.size() + dense_.size() / 8)));
    dense_.growTo(size, kNone);
    dense_[handle] = slot;
    // Entries of the map that now fall in the table move there.
    for (auto it = sparse_.begin(); it != sparse_.end();) {
      if (it->first < dense_.size()) {
        dense_[it->first] = it->second;
        it = sparse_.erase(it);
      } else {
        ++it;
      }
    }
    return;
  }
  sparse_[handle] = slot;
}

Database::Database(bool defaults)
    : undo_(std::make_unique<UndoJournal>(*this)), index_(std::make_unique<SpatialIndex>(*this)) {
  registration_ = std::uint32_t(registry().size());
  registry().push_back(this);
  // Slot 0 stays empty so that no valid id has slot 0 by accident of a zeroed struct.
  slots_.add();
  if (defaults) {
    undo_->setRecording(false);
    buildDefaults();
    undo_->setRecording(true);
  }
}

Database::~Database() {
  registry()[registration_] = nullptr;
}

std::vector<Database*> Database::all() {
  std::vector<Database*> out;
  for (Database* db : registry())
    if (db) out.push_back(db);
  return out;
}

std::size_t Database::replaceObjects(const ObjectReplacer& replace) {
  std::size_t count = 0;
  auto visit = [&](std::unique_ptr<DbObject>& held) {
    if (!held) return false;
    std::unique_ptr<DbObject> now = replace(*held);
    if (!now) return false;
    now->takePlaceOf(*held);
    held = std::move(now);
    ++count;
    return true;
  };
  for (std::size_t i = 0; i < slots_.size(); ++i)
    if (visit(slots_[i])) objectModified(*slots_[i]);
  for (auto& [slot, kept] : openedAs_)
    visit(kept);
  for (std::unique_ptr<DbObject>& kept : refused_)
    visit(kept);
  undo_->forEachKeptCopy(visit);
  return count;
}

bool Database::isValid(ObjectId id) const {
  return id.databaseIndex() == registration_ && id.slot() < slots_.size() && slots_[id.slot()];
}

const DbObject* Database::peek(ObjectId id) const {
  return isValid(id) ? slots_[id.slot()].get() : nullptr;
}

DbObject* Database::peekMutable(ObjectId id) {
  return isValid(id) ? slots_[id.slot()].get() : nullptr;
}

template <class F>
void Database::tell(F&& call) {
  if (reactors_.empty()) return;
  // A reactor may remove itself, or another, while it is told.
  const std::vector<DatabaseReactor*> listening = reactors_;
  for (DatabaseReactor* r : listening)
    if (std::find(reactors_.begin(), reactors_.end(), r) != reactors_.end()) call(*r);
}

ErrorStatus Database::openObject(DbObject*& out, ObjectId id, OpenMode mode, bool openErased) {
  out = nullptr;
  if (id.isNull()) return ErrorStatus::eNullObjectId;
  if (!isValid(id)) return ErrorStatus::eInvalidObjectId;
  DbObject& o = *slots_[id.slot()];
  if (o.erased_ && !openErased) return ErrorStatus::eWasErased;
  switch (mode) {
    case OpenMode::kForRead:
      if (o.writing_) return ErrorStatus::eWasOpenForWrite;
      ++o.readers_;
      break;
    case OpenMode::kForWrite: {
      if (o.writing_) return ErrorStatus::eWasOpenForWrite;
      if (o.readers_ > 0) return ErrorStatus::eWasOpenForRead;
      if (o.notifying_) return ErrorStatus::eWasOpenForNotify;
      if (auto* e = objectCast<Entity>(&o)) {
        auto* layer = dynamic_cast<const LayerTableRecord*>(peek(e->layerId()));
        if (layer && layer->isLocked()) return ErrorStatus::eEntityInLockedLayer;
      }
      if (undo_->isRecording()) {
        std::uint32_t step = undo_->currentStep();
        if (slots_.snapshotStep(id.slot()) != step) {
          slots_.setSnapshotStep(id.slot(), step);
          // A block's entity list and a table's records are journaled append by append.
          auto* block = o.asBlockTableRecord();
          auto* table = o.asSymbolTable();
          undo_->recordBefore(id.slot(), step,
                              block   ? block->undoSnapshot()
                              : table ? table->undoSnapshot()
                                      : o.clone());
        }
      }
      if (o.keepsOpenedState()) openedAs_[id.slot()] = o.clone();
      o.writing_ = true;
      break;
    }
    case OpenMode::kForNotify:
      o.notifying_ = true;
      break;
  }
  out = &o;
  return ErrorStatus::eOk;
}

ErrorStatus Database::closeObject(DbObject& o) {
  if (o.writing_) {
    ++changes_;
    ErrorStatus es = endWrite(o);
    DbObject& now = *slots_[o.id_.slot()];
    now.writing_ = o.writing_ = false;
    objectModified(now);
    tellReactors(now);
    return es;
  } else if (o.readers_ > 0) {
    --o.readers_;
  } else {
    o.notifying_ = false;
  }
  return ErrorStatus::eOk;
}

ErrorStatus Database::endWrite(DbObject& o) {
  std::uint32_t slot = o.id_.slot();
  if (auto* block = o.asBlockTableRecord()) undo_->blockWriteEnding(*block);
  std::unique_ptr<DbObject> before;
  if (auto it = openedAs_.find(slot); it != openedAs_.end()) {
    before = std::move(it->second);
    openedAs_.erase(it);
  }
  if (before && o.asEntity() && !o.erased_ && !hasOnlyFiniteValues(o)) {
    before->writing_ = true;
    refused_.push_back(std::move(slots_[slot]));
    slots_[slot] = std::move(before);
    return ErrorStatus::eInvalidInput;
  }
  o.writeEnding(before.get());
  return ErrorStatus::eOk;
}

ErrorStatus Database::addObject(std::unique_ptr<DbObject> object, ObjectId owner, ObjectId& id,
                                Handle handle) {
  id = ObjectId();
  if (!object) return ErrorStatus::eInvalidInput;
  if (!object->id_.isNull()) return ErrorStatus::eAlreadyInDb;
  // The step starts before the handle is given, so that undoing it gives the handle back.
  const std::uint32_t step = undo_->isRecording() ? undo_->currentStep() : 0;
  std::uint32_t slotIndex;
  if (handle.isNull()) {
    while (byHandle_.find(nextHandle_) != HandleMap::kNone)
      ++nextHandle_;
    handle = Handle(nextHandle_++);
    slotIndex = slots_.add();
  } else {
    std::uint32_t reserved = byHandle_.find(handle.value);
    if (reserved != HandleMap::kNone) {
      if (slots_[reserved]) return ErrorStatus::eHandleInUse;
      slotIndex = reserved;  // a reservation made by a forward reference
    } else {
      slotIndex = slots_.add();
    }
    if (handle.value >= nextHandle_) nextHandle_ = handle.value + 1;
  }
  byHandle_.set(handle.value, slotIndex);
  id = ObjectId(this, slotIndex);
  object->id_ = id;
  object->handle_ = handle;
  object->owner_ = owner;
  object->writing_ = true;
  object->readers_ = 0;
  slots_[slotIndex] = std::move(object);
  if (!reactors_.empty()) appendedInOpen_.push_back(slotIndex);
  if (undo_->isRecording()) {
    slots_.setSnapshotStep(slotIndex, step);
    undo_->recordCreated(slotIndex, step);
  }
  return ErrorStatus::eOk;
}

ErrorStatus Database::appendEntity(std::unique_ptr<Entity> entity, ObjectId& id, ObjectId block) {
  id = ObjectId();
  if (block.isNull()) block = modelSpace_;
  BlockTableRecord* btr = nullptr;
  ErrorStatus es = open(btr, block, OpenMode::kForWrite);
  if (es != ErrorStatus::eOk) return es;
  es = btr->appendEntity(std::move(entity), id);
  btr->close();
  return es;
}

ObjectId Database::idFromHandle(Handle h) const {
  std::uint32_t slot = byHandle_.find(h.value);
  if (slot == HandleMap::kNone || !slots_[slot]) return ObjectId();
  return ObjectId(const_cast<Database*>(this), slot);
}

ObjectId Database::reserveHandle(Handle h) {
  if (h.isNull()) return ObjectId();
  std::uint32_t existing = byHandle_.find(h.value);
  if (existing != HandleMap::kNone) return ObjectId(this, existing);
  std::uint32_t slotIndex = slots_.add();
  byHandle_.set(h.value, slotIndex);
  if (h.value >= nextHandle_) nextHandle_ = h.value + 1;
  return ObjectId(this, slotIndex);
}

std::vector<Handle> Database::unresolvedHandles() const {
  std::vector<Handle> out;
  byHandle_.forEach([&](std::uint64_t h, std::uint32_t slot) {
    if (!slots_[slot]) out.push_back(Handle(h));
  });
  std::sort(out.begin(), out.end());
  return out;
}

void Database::setHandleSeed(Handle h) {
  if (h.value > nextHandle_) nextHandle_ = h.value;
}

ObjectId Database::findRecord(TableIndex table, std::string_view name) const {
  auto* t = objectCast<SymbolTable>(peek(tables_[table]));
  ObjectId id;
  if (t) t->getAt(name, id);
  return id;
}

std::string Database::recordName(ObjectId id) const {
  return std::string(recordNameView(id));
}

std::string_view Database::recordNameView(ObjectId id) const {
  auto* r = objectCast<SymbolTableRecord>(peek(id));
  return r ? std::string_view(r->name()) : std::string_view();
}

ObjectId Database::layerZero() const {
  return findRecord(kLayerTable, "0");
}
ObjectId Database::continuousLinetype() const {
  return findRecord(kLinetypeTable, "CONTINUOUS");
}
ObjectId Database::byLayerLinetype() const {
  return findRecord(kLinetypeTable, "BYLAYER");
}
bool Database::isByLayerLinetype(ObjectId id) const {
  // byLayerLinetype() gives the first live record the linetype table holds under "BYLAYER" (any
  // case); the table holds only its own records, under their names. So it can only be a live
  // record of that table with that name, and it is that one unless the table holds some name
  // more than once.
  auto* r = objectCast<SymbolTableRecord>(peek(id));
  if (!r || r->isErased() || r->ownerId() != tables_[kLinetypeTable] ||
      !sameIgnoringAsciiCase(r->name(), "BYLAYER"))
    return false;
  auto* table = objectCast<SymbolTable>(peek(tables_[kLinetypeTable]));
  if (table && !table->holdsSharedNames()) return true;
  return id == byLayerLinetype();
}
ObjectId Database::byBlockLinetype() const {
  return findRecord(kLinetypeTable, "BYBLOCK");
}

ObjectId Database::lastEntity() const {
  for (std::size_t i = slots_.size(); i-- > 1;) {
    const DbObject* o = slots_[i].get();
    if (!o || o->isErased()) continue;
    if (objectCast<Entity>(o) && (o->ownerId() == modelSpace_ || o->ownerId() == paperSpace_))
      return ObjectId(const_cast<Database*>(this), std::uint32_t(i));
  }
  return ObjectId();
}

std::vector<ObjectId> Database::modelSpaceEntities() const {
  std::vector<ObjectId> out;
  auto* ms = objectCast<BlockTableRecord>(peek(modelSpace_));
  if (!ms) return out;
  out.reserve(ms->entities().size());
  for (ObjectId id : ms->entities())
    if (const DbObject* o = peek(id); o && !o->isErased()) out.push_back(id);
  return out;
}

void Database::setIndexing(bool on) {
  if (on == indexing_) return;
  indexing_ = on;
  if (on) index_->rebuild();
}

void Database::objectModified(DbObject& object) {
  if (!indexing_) return;
  auto* e = objectCast<Entity>(&object);
  if (!e) return;
  // A vertex or attribute changes its owner's extents.
  if (auto* owner = objectCast<Entity>(peekMutable(object.ownerId())); owner && owner != e) {
    objectModified(*owner);
    return;
  }
  if (object.isErased() || (object.ownerId() != modelSpace_ && object.ownerId() != paperSpace_)) {
    index_->remove(object.objectId().slot());
    return;
  }
  geom::Extents3d ext;
  if (e->extents(ext))
    index_->update(object.objectId().slot(), ext, e->layerId().slot());
  else
    index_->remove(object.objectId().slot());
}

void Database::objectErased(DbObject& object, bool erased) {
  objectModified(object);
  if (!reactors_.empty() && object.writing_) erasedInOpen_[object.id_.slot()] = erased;
}

void Database::tellReactors(DbObject& object) {
  const std::uint32_t slot = object.id_.slot();
  bool appended = false;
  if (auto it = std::find(appendedInOpen_.begin(), appendedInOpen_.end(), slot);
      it != appendedInOpen_.end()) {
    appendedInOpen_.erase(it);
    appended = true;
  }
  int erased = -1;
  if (auto it = erasedInOpen_.find(slot); it != erasedInOpen_.end()) {
    erased = it->second ? 1 : 0;
    erasedInOpen_.erase(it);
  }
  tell([&](DatabaseReactor& r) {
    if (appended)
      r.objectAppended(*this, object);
    else if (erased >= 0)
      r.objectErased(*this, object, erased == 1);
    else
      r.objectModified(*this, object);
  });
}

void Database::addReactor(DatabaseReactor* reactor) {
  if (reactor && std::find(reactors_.begin(), reactors_.end(), reactor) == reactors_.end())
    reactors_.push_back(reactor);
}

void Database::removeReactor(DatabaseReactor* reactor) {
  reactors_.erase(std::remove(reactors_.begin(), reactors_.end(), reactor), reactors_.end());
  if (reactors_.empty()) {
    appendedInOpen_.clear();
    erasedInOpen_.clear();
  }
}

ErrorStatus Database::setHeaderVar(std::string_view name, const TypedValue& value) {
  ErrorStatus es = header_.set(name, value);
  if (es == ErrorStatus::eOk) headerVarChanged(name);
  return es;
}

void Database::headerVarChanged(std::string_view name) {
  const std::string text = upperAscii(name);
  tell([&](DatabaseReactor& r) { r.headerSysVarChanged(*this, text); });
}

ErrorStatus Database::setCurrentLayer(ObjectId layer) {
  auto* record = dynamic_cast<const LayerTableRecord*>(peek(layer));
  if (!record || record->isErased()) return ErrorStatus::eInvalidInput;
  if (record->isFrozen()) return ErrorStatus::eInvalidLayer;
  return setHeaderVar("CLAYER", TypedValue(8, record->name()));
}

std::unique_ptr<DbObject> Database::place(std::uint32_t slotIndex,
                                          std::unique_ptr<DbObject> object) {
  ++changes_;
  std::unique_ptr<DbObject>& slot = slots_[slotIndex];
  bool renamed = false;
  if (object && slot) {
    if (auto* block = object->asBlockTableRecord()) block->takeJournaledState(*slot);
    if (auto* table = object->asSymbolTable()) table->takeJournaledState(*slot);
    auto* was = objectCast<SymbolTableRecord>(slot.get());
    auto* now = objectCast<SymbolTableRecord>(object.get());
    renamed = was && now && was->name() != now->name();
  }
  std::unique_ptr<DbObject> displaced = std::exchange(slot, std::move(object));
  // The table finds a record given back its old name by that name again.
  if (renamed)
    if (auto* table = objectCast<SymbolTable>(peekMutable(slot->ownerId()))) table->reindex();
  if (slots_.snapshotStep(slotIndex)) slots_.setSnapshotStep(slotIndex, 0);
  if (slot) {
    slot->readers_ = 0;
    slot->writing_ = false;
    slot->notifying_ = false;
    objectModified(*slot);
  } else if (indexing_) {
    index_->remove(slotIndex);
  }
  if (!reactors_.empty()) {
    // Undo and redo tell what they put back as the commands' closes did.
    appendedInOpen_.erase(std::remove(appendedInOpen_.begin(), appendedInOpen_.end(), slotIndex),
                          appendedInOpen_.end());
    erasedInOpen_.erase(slotIndex);
    DbObject* now = slot.get();
    tell([&](DatabaseReactor& r) {
      if (now && !displaced)
        r.objectAppended(*this, *now);
      else if (now && displaced->isErased() != now->isErased())
        r.objectErased(*this, *now, now->isErased());
      else if (now)
        r.objectModified(*this, *now);
      else if (displaced)
        r.objectErased(*this, *displaced, true);
    });
  }
  return displaced;
}

}  // namespace host::db
