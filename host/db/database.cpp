#include "host/db/database.h"

#include <algorithm>

#include "host/db/block_table_record.h"
#include "host/db/entity.h"
#include "host/db/layer_table_record.h"
#include "host/db/spatial_index.h"
#include "host/db/symbol_table.h"
#include "host/db/undo_journal.h"

namespace host::db {

Handle ObjectId::handle() const {
  const DbObject* o = db_ ? db_->peek(*this) : nullptr;
  return o ? o->handle() : Handle();
}

bool ObjectId::isErased() const {
  const DbObject* o = db_ ? db_->peek(*this) : nullptr;
  return o && o->isErased();
}

bool ObjectId::isValid() const { return db_ && db_->isValid(*this); }

Database::Database(bool defaults)
    : undo_(std::make_unique<UndoJournal>(*this)), index_(std::make_unique<SpatialIndex>(*this)) {
  // Slot 0 stays empty so that no valid id has slot 0 by accident of a zeroed struct.
  slots_.emplace_back();
  if (defaults) {
    undo_->setRecording(false);
    buildDefaults();
    undo_->setRecording(true);
  }
}

Database::~Database() = default;

bool Database::isValid(ObjectId id) const {
  return id.database() == this && id.slot() < slots_.size() && slots_[id.slot()].object;
}

const DbObject* Database::peek(ObjectId id) const {
  return isValid(id) ? slots_[id.slot()].object.get() : nullptr;
}

DbObject* Database::peekMutable(ObjectId id) {
  return isValid(id) ? slots_[id.slot()].object.get() : nullptr;
}

ErrorStatus Database::openObject(DbObject*& out, ObjectId id, OpenMode mode, bool openErased) {
  out = nullptr;
  if (id.isNull()) return ErrorStatus::eNullObjectId;
  if (!isValid(id)) return ErrorStatus::eInvalidObjectId;
  Slot& slot = slots_[id.slot()];
  DbObject& o = *slot.object;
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
      if (auto* e = dynamic_cast<Entity*>(&o)) {
        auto* layer = dynamic_cast<const LayerTableRecord*>(peek(e->layerId()));
        if (layer && layer->isLocked()) return ErrorStatus::eEntityInLockedLayer;
      }
      if (undo_->isRecording()) {
        std::uint32_t step = undo_->currentStep();
        if (slot.snapshotStep != step) {
          slot.snapshotStep = step;
          undo_->recordBefore(id.slot(), step, o.clone());
        }
      }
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
    o.writing_ = false;
    objectModified(o);
  } else if (o.readers_ > 0) {
    --o.readers_;
  } else {
    o.notifying_ = false;
  }
  return ErrorStatus::eOk;
}

ErrorStatus Database::addObject(std::unique_ptr<DbObject> object, ObjectId owner, ObjectId& id,
                                Handle handle) {
  id = ObjectId();
  if (!object) return ErrorStatus::eInvalidInput;
  if (!object->id_.isNull()) return ErrorStatus::eAlreadyInDb;
  std::uint32_t slotIndex;
  if (handle.isNull()) {
    while (byHandle_.count(nextHandle_)) ++nextHandle_;
    handle = Handle(nextHandle_++);
    slotIndex = std::uint32_t(slots_.size());
    slots_.emplace_back();
  } else {
    auto it = byHandle_.find(handle.value);
    if (it != byHandle_.end()) {
      if (slots_[it->second].object) return ErrorStatus::eHandleInUse;
      slotIndex = it->second;  // a reservation made by a forward reference
    } else {
      slotIndex = std::uint32_t(slots_.size());
      slots_.emplace_back();
    }
    if (handle.value >= nextHandle_) nextHandle_ = handle.value + 1;
  }
  byHandle_[handle.value] = slotIndex;
  id = ObjectId(this, slotIndex);
  object->id_ = id;
  object->handle_ = handle;
  object->owner_ = owner;
  object->writing_ = true;
  object->readers_ = 0;
  Slot& slot = slots_[slotIndex];
  slot.object = std::move(object);
  if (undo_->isRecording()) {
    std::uint32_t step = undo_->currentStep();
    slot.snapshotStep = step;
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
  auto it = byHandle_.find(h.value);
  if (it == byHandle_.end() || !slots_[it->second].object) return ObjectId();
  return ObjectId(const_cast<Database*>(this), it->second);
}

ObjectId Database::reserveHandle(Handle h) {
  if (h.isNull()) return ObjectId();
  auto it = byHandle_.find(h.value);
  if (it != byHandle_.end()) return ObjectId(this, it->second);
  std::uint32_t slotIndex = std::uint32_t(slots_.size());
  slots_.emplace_back();
  byHandle_[h.value] = slotIndex;
  if (h.value >= nextHandle_) nextHandle_ = h.value + 1;
  return ObjectId(this, slotIndex);
}

std::vector<Handle> Database::unresolvedHandles() const {
  std::vector<Handle> out;
  for (const auto& [h, slot] : byHandle_)
    if (!slots_[slot].object) out.push_back(Handle(h));
  std::sort(out.begin(), out.end());
  return out;
}

void Database::setHandleSeed(Handle h) {
  if (h.value > nextHandle_) nextHandle_ = h.value;
}

ObjectId Database::findRecord(TableIndex table, std::string_view name) const {
  auto* t = dynamic_cast<const SymbolTable*>(peek(tables_[table]));
  ObjectId id;
  if (t) t->getAt(name, id);
  return id;
}

std::string Database::recordName(ObjectId id) const {
  auto* r = dynamic_cast<const SymbolTableRecord*>(peek(id));
  return r ? r->name() : std::string();
}

ObjectId Database::layerZero() const { return findRecord(kLayerTable, "0"); }
ObjectId Database::continuousLinetype() const { return findRecord(kLinetypeTable, "CONTINUOUS"); }
ObjectId Database::byLayerLinetype() const { return findRecord(kLinetypeTable, "BYLAYER"); }
ObjectId Database::byBlockLinetype() const { return findRecord(kLinetypeTable, "BYBLOCK"); }

ObjectId Database::lastEntity() const {
  for (std::size_t i = slots_.size(); i-- > 1;) {
    const DbObject* o = slots_[i].object.get();
    if (!o || o->isErased()) continue;
    if (dynamic_cast<const Entity*>(o) && (o->ownerId() == modelSpace_ || o->ownerId() == paperSpace_))
      return ObjectId(const_cast<Database*>(this), std::uint32_t(i));
  }
  return ObjectId();
}

std::vector<ObjectId> Database::modelSpaceEntities() const {
  std::vector<ObjectId> out;
  auto* ms = dynamic_cast<const BlockTableRecord*>(peek(modelSpace_));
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
  auto* e = dynamic_cast<Entity*>(&object);
  if (!e) return;
  if (object.isErased() || (object.ownerId() != modelSpace_ && object.ownerId() != paperSpace_)) {
    index_->remove(object.objectId().slot());
    return;
  }
  geom::Extents3d ext;
  if (e->extents(ext))
    index_->update(object.objectId().slot(), ext);
  else
    index_->remove(object.objectId().slot());
}

void Database::objectErased(DbObject& object, bool) { objectModified(object); }

void Database::place(std::uint32_t slotIndex, std::unique_ptr<DbObject> object) {
  Slot& slot = slots_[slotIndex];
  slot.object = std::move(object);
  slot.snapshotStep = 0;
  if (slot.object) {
    slot.object->readers_ = 0;
    slot.object->writing_ = false;
    slot.object->notifying_ = false;
    objectModified(*slot.object);
  } else if (indexing_) {
    index_->remove(slotIndex);
  }
}

}  // namespace host::db
