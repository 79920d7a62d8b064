/*
 * Carries the state that database objects share through copying, erasing, opening and closing, and
 * gives default DXF filing through the field table. Upgrades, downgrades and closes go through the
 * Database found from the object's id, which can refuse them. Extended data, reactors and the
 * extension dictionary sit in an optional block, and a missing block reads as empty.
 */
#include "host/db/object.h"

#include "host/base/abort.h"
#include "host/db/database.h"
#include "host/db/finite_values.h"

namespace host::db {

// The copy keeps the id but leaves the reader count and the write and notify flags at their
// defaults, so it starts out closed. The extras are copied deeply, so neither object sees the
// other's later changes to them.
DbObject::DbObject(const DbObject& other)
    : id_(other.id_),
      handle_(other.handle_),
      owner_(other.owner_),
      extras_(other.extras_ ? std::make_unique<Extras>(*other.extras_) : nullptr),
      erased_(other.erased_) {}

// A missing extras block equals an empty one, because mere non-const access through extras()
// allocates it.
bool DbObject::sameObjectState(const DbObject& other) const {
  static const Extras none;
  const Extras& a = extras_ ? *extras_ : none;
  const Extras& b = other.extras_ ? *other.extras_ : none;
  return handle_ == other.handle_ && owner_ == other.owner_ && erased_ == other.erased_ &&
         a.extDict == b.extDict && a.reactors == b.reactors && a.xdata == b.xdata;
}

void DbObject::takePlaceOf(DbObject& other) {
  id_ = other.id_;
  handle_ = other.handle_;
  owner_ = other.owner_;
  extras_ = std::move(other.extras_);
  readers_ = other.readers_;
  writing_ = other.writing_;
  notifying_ = other.notifying_;
  erased_ = other.erased_;
}

void DbObject::detachClone() {
  id_ = ObjectId();
  handle_ = Handle();
  owner_ = ObjectId();
  erased_ = false;
  readers_ = 0;
  writing_ = notifying_ = false;
  if (extras_) {
    extras_->extDict = ObjectId();
    extras_->reactors.clear();
  }
}

const XData& DbObject::xdata() const {
  static const XData none;
  return extras_ ? extras_->xdata : none;
}

const std::vector<ObjectId>& DbObject::persistentReactors() const {
  static const std::vector<ObjectId> none;
  return extras_ ? extras_->reactors : none;
}

ErrorStatus DbObject::erase(bool erasing) {
  if (!writable()) return ErrorStatus::eNotOpenForWrite;
  if (erased_ == erasing) return erasing ? ErrorStatus::eWasErased : ErrorStatus::eWasNotErased;
  erased_ = erasing;
  // An object with a null id passes writable() but has no database to notify.
  if (Database* db = database()) db->objectErased(*this, erasing);
  return ErrorStatus::eOk;
}

ErrorStatus DbObject::upgradeOpen() {
  if (writing_) return ErrorStatus::eWasOpenForWrite;
  // Needs a sole reader: with two read opens readers_ is 2 and the upgrade is refused.
  if (readers_ != 1) return ErrorStatus::eWasOpenForRead;
  Database* db = database();
  if (!db) return ErrorStatus::eNotInDatabase;
  // Re-open through the database so that the locked-layer refusal and the undo snapshot apply.
  readers_ = 0;
  DbObject* self = nullptr;
  ErrorStatus es = db->openObject(self, id_, OpenMode::kForWrite, true);
  // A refused upgrade gives the caller back the one read open it had.
  if (es != ErrorStatus::eOk) readers_ = 1;
  return es;
}

ErrorStatus DbObject::downgradeOpen() {
  if (!writing_) return ErrorStatus::eNotOpenForWrite;
  if (Database* db = database()) {
    // An entity with an infinite or NaN number stays open for write: its close refuses it.
    if (asEntity() && !erased_ && !hasOnlyFiniteValues(*this)) return ErrorStatus::eInvalidInput;
    // writing_ is still true while endWrite runs, so a failure here leaves the object open for
    // write.
    if (ErrorStatus es = db->endWrite(*this); es != ErrorStatus::eOk) return es;
    db->objectModified(*this);
  }
  writing_ = false;
  readers_ = 1;
  return ErrorStatus::eOk;
}

ErrorStatus DbObject::close() {
  Database* db = database();
  if (!db || (!writing_ && readers_ == 0 && !notifying_)) {
    hostAbort("Failed AcDbObject::close()");
  }
  return db->closeObject(*this);
}

const FieldTable& DbObject::fieldTable() const {
  static const FieldTable empty;
  return empty;
}

void DbObject::dxfOutFields(DxfFiler& filer) const {
  writeFields(fieldTable(), *this, filer);
}

void DbObject::dxfInFields(DxfFiler& filer) {
  readFields(fieldTable(), *this, filer);
}

void DbObject::remapReferences(const std::function<ObjectId(ObjectId)>& map) {
  if (!extras_) return;
  // The map must accept a null id: extras created for extended data alone have no dictionary.
  extras_->extDict = map(extras_->extDict);
  for (ObjectId& r : extras_->reactors)
    r = map(r);
}

}  // namespace host::db
