/*
 * Copies an object by writing its groups to a list and reading them into a new object of the same
 * kind, so one path serves all the classes the factory can make. ObjectCopier does this for an
 * entity and, with copyOwned and copyChildren calling each other, for what it owns, noting each
 * pair in the caller's IdMap. Fresh copies still hold ids of the originals, so remapCopies has to
 * run after the last copy. deepCloneObjects wraps these steps for a single database in one undo
 * group.
 */
#include "host/db/deep_clone.h"

#include "host/db/block_table_record.h"
#include "host/db/complex_entity.h"
#include "host/db/database.h"
#include "host/db/dictionary.h"
#include "host/db/list_filer.h"
#include "host/db/object_factory.h"
#include "host/db/undo_journal.h"

namespace host::db {

ObjectId IdMap::lookup(ObjectId original) const {
  auto it = map.find(original);
  return it == map.end() ? ObjectId() : it->second;
}

TypedValues objectGroups(const DbObject& object) {
  ListFiler out(object.database());
  object.dxfOutFields(out);
  return std::move(out.values());
}

std::unique_ptr<DbObject> makeFromGroups(const DbObject& source, const TypedValues& groups,
                                         Database* target) {
  std::unique_ptr<DbObject> fresh = ObjectFactory::instance().make(source.dxfName());
  if (!fresh) return nullptr;
  ListFiler in(target, groups);
  fresh->dxfInFields(in);
  // Extended data comes straight from the source object, so changes a group editor makes do not
  // reach it.
  fresh->xdata() = source.xdata();
  return fresh;
}

// The source is only read; the filer interface wants a mutable database for name look-ups.
ObjectCopier::ObjectCopier(const Database& source, Database& target, IdMap& map)
    : source_(const_cast<Database&>(source)), target_(target), map_(map) {}

std::unique_ptr<DbObject> ObjectCopier::copyOf(const DbObject& source) {
  TypedValues groups = objectGroups(source);
  // The editor runs before the groups are read, while names can still be changed ahead of their
  // look-up in the target.
  if (editor_) editor_(source, groups);
  std::unique_ptr<DbObject> copy = makeFromGroups(source, groups, &target_);
  // These are still ids of the source; remapCopies later drops those whose objects were not
  // copied.
  if (copy) copy->persistentReactors() = source.persistentReactors();
  return copy;
}

// Checks the source, builds the copy outside any database, then appends it to the block. The map
// gets its entry only after the append succeeded, so it never names a copy that failed to enter.
ErrorStatus ObjectCopier::copyEntity(ObjectId sourceId, ObjectId block, ObjectId& copy) {
  copy = ObjectId();
  const DbObject* source = source_.peek(sourceId);
  if (!source) return ErrorStatus::eInvalidObjectId;
  if (source->isErased()) return ErrorStatus::eWasErased;
  if (!objectCast<Entity>(source)) return ErrorStatus::eNotThatKindOfClass;
  std::unique_ptr<DbObject> fresh = copyOf(*source);
  if (!fresh) return ErrorStatus::eNotImplemented;
  // The cast holds because the factory made the object from the name of a source already known to
  // be an entity.
  std::unique_ptr<Entity> entity(static_cast<Entity*>(fresh.release()));
  BlockTableRecord* btr = nullptr;
  ErrorStatus es = target_.open(btr, block, OpenMode::kForWrite);
  if (es != ErrorStatus::eOk) return es;
  es = btr->appendEntity(std::move(entity), copy);
  // Closed before the children are made; copyChildren reaches the copy through peekMutable.
  btr->close();
  if (es != ErrorStatus::eOk) return es;
  map_.map[sourceId] = copy;
  copies_.push_back(copy);
  return copyChildren(*source, copy);
}

ErrorStatus ObjectCopier::copyOwned(ObjectId sourceId, ObjectId owner, ObjectId& copy) {
  copy = ObjectId();
  const DbObject* source = source_.peek(sourceId);
  if (!source) return ErrorStatus::eInvalidObjectId;
  std::unique_ptr<DbObject> fresh = copyOf(*source);
  if (!fresh) return ErrorStatus::eNotImplemented;
  auto* sub = objectCast<Entity>(fresh.get());
  auto* parent = objectCast<Entity>(target_.peek(owner));
  // A part follows its new parent's space, not its old one: a paper space polyline cloned into
  // model space takes its vertices along.
  if (sub && parent) sub->setPaperSpace(parent->inPaperSpace());
  ErrorStatus es = target_.addObject(std::move(fresh), owner, copy);
  if (es != ErrorStatus::eOk) return es;
  target_.peekMutable(copy)->close();
  map_.map[sourceId] = copy;
  copies_.push_back(copy);
  return copyChildren(*source, copy);
}

// Copies the parts of a complex entity, the objects a dictionary owns and the extension
// dictionary, skipping erased ones. Since copyOwned comes back here for each child, nesting of any
// depth is followed. The first error ends the walk.
ErrorStatus ObjectCopier::copyChildren(const DbObject& source, ObjectId copy) {
  auto live = [&](ObjectId id) {
    const DbObject* o = source_.peek(id);
    return o && !o->isErased();
  };
  ObjectId child;
  if (auto* complex = objectCast<ComplexEntity>(&source)) {
    for (ObjectId sub : complex->subEntities()) {
      if (!live(sub)) continue;
      ErrorStatus es = copyOwned(sub, copy, child);
      if (es != ErrorStatus::eOk) return es;
      // Attached one by one in the source's order, which keeps the vertices of the copy in
      // sequence.
      static_cast<ComplexEntity*>(target_.peekMutable(copy))->attachSubEntity(child);
    }
    if (live(complex->seqEnd())) {
      ErrorStatus es = copyOwned(complex->seqEnd(), copy, child);
      if (es != ErrorStatus::eOk) return es;
      static_cast<ComplexEntity*>(target_.peekMutable(copy))->setSeqEnd(child);
    }
  }
  if (auto* dict = objectCast<Dictionary>(&source)) {
    // Entries the dictionary owns go with it; the copy's entries are remapped afterwards.
    for (const Dictionary::Entry& e : dict->entries()) {
      const DbObject* o = source_.peek(e.id);
      // An entry whose object has another owner is not cloned. Its id then stays within one
      // database and becomes null between two.
      if (!o || o->isErased() || o->ownerId() != source.objectId()) continue;
      ErrorStatus es = copyOwned(e.id, copy, child);
      if (es != ErrorStatus::eOk) return es;
    }
  }
  if (live(source.extensionDictionary())) {
    ErrorStatus es = copyOwned(source.extensionDictionary(), copy, child);
    if (es != ErrorStatus::eOk) return es;
    target_.peekMutable(copy)->setExtensionDictionary(child);
  }
  return ErrorStatus::eOk;
}

void ObjectCopier::recordCopy(ObjectId source, ObjectId copy) {
  map_.map[source] = copy;
  copies_.push_back(copy);
}

void ObjectCopier::remapCopies() {
  // Decides what happens to an id without a copy: in a clone of A that refers to B, the reference
  // stays on B in the same database but becomes null in another.
  const bool between = &source_ != &target_;
  auto remap = [&](ObjectId id) {
    if (id.isNull()) return id;
    auto it = map_.map.find(id);
    if (it != map_.map.end()) return it->second;
    // An id of another database cannot be held; a reference to an object left behind lapses.
    return between && id.database() == &source_ ? ObjectId() : id;
  };
  for (ObjectId id : copies_) {
    DbObject* o = target_.peekMutable(id);
    if (!o) continue;
    // A reactor stays only when the object it notifies was copied too (an extension
    // dictionary's owner).
    std::erase_if(o->persistentReactors(), [&](ObjectId r) { return !map_.map.count(r); });
    // Has to follow the reactor filter above: the map is keyed by original ids, so reactors must
    // be tested while they still are originals.
    o->remapReferences(remap);
  }
}

ErrorStatus deepCloneObjects(const std::vector<ObjectId>& ids, ObjectId ownerBlock, IdMap& map) {
  Database* db = ownerBlock.database();
  if (!db) return ErrorStatus::eNullObjectId;
  if (!objectCast<BlockTableRecord>(db->peek(ownerBlock))) return ErrorStatus::eNotThatKindOfClass;
  // The whole list is checked before the first copy, so a bad id at the end leaves nothing half
  // done.
  for (ObjectId id : ids) {
    if (id.database() != db) return ErrorStatus::eInvalidInput;
    const DbObject* o = db->peek(id);
    if (!o) return ErrorStatus::eInvalidObjectId;
    if (o->isErased()) return ErrorStatus::eWasErased;
    if (!objectCast<Entity>(o)) return ErrorStatus::eNotThatKindOfClass;
    // Vertices and attributes go with their owner, never alone.
    if (!objectCast<BlockTableRecord>(db->peek(o->ownerId()))) return ErrorStatus::eInvalidInput;
  }
  ObjectCopier copier(*db, *db, map);
  db->undo().beginGroup();
  ErrorStatus es = ErrorStatus::eOk;
  for (ObjectId id : ids) {
    // Skips an id listed twice, and also one the caller's map already holds: {A, B, A} with an
    // empty map gives two copies.
    if (map.map.count(id)) continue;
    ObjectId copy;
    es = copier.copyEntity(id, ownerBlock, copy);
    // Leaves the loop rather than the function, so the copies made so far are still remapped and
    // the undo group is closed.
    if (es != ErrorStatus::eOk) break;
  }
  copier.remapCopies();
  db->undo().endGroup();
  return es;
}

}  // namespace host::db
