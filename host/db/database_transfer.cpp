/*
 * Copies drawing content from one database to another: a chosen set of entities into a fresh
 * drawing, or a whole model space into a new block definition. Both entry points drive one
 * Transfer in a fixed order: needEntity gathers what the entities lean on, copyRecords and
 * copyBlocks bring that over, copyEntity brings the entities, and finish rewrites the ids the
 * copies hold. The order matters because groups name layers, styles and blocks as text, which is
 * resolved in the target when a copy is read. Where the target has the name, its own record is
 * used, except for anonymous blocks, which get a new name.
 */
#include "host/db/database_transfer.h"

#include <set>
#include <unordered_set>

#include "host/base/ascii_case.h"
#include "host/db/block_table_record.h"
#include "host/db/complex_entity.h"
#include "host/db/database.h"
#include "host/db/deep_clone.h"
#include "host/db/layer_table_record.h"
#include "host/db/symbol_table.h"
#include "host/db/undo_journal.h"

namespace host::db {

namespace {

// Group 2 is a block name only in some kinds (in an ATTRIB it is the tag), so the kind is tested
// before a value is looked up or renamed.
bool namesBlock(std::string_view kind) {
  return kind == "INSERT" || kind == "DIMENSION";
}
bool namesDimStyle(std::string_view kind) {
  return kind == "DIMENSION" || kind == "LEADER" || kind == "TOLERANCE";
}

// One copy of content from a source database into a target: first the records and block
// definitions the content needs (matched by name; names the target has keep its own), then the
// entities, then the references among the copies.
class Transfer {
 public:
  // The copier keeps a reference to map_ and the group editor captures `this`, so a Transfer must
  // stay where it was built: a copied or moved one would still work on the first one's members.
  Transfer(const Database& source, Database& target)
      : source_(const_cast<Database&>(source)), target_(target), copier_(source, target, map_) {
    copier_.setGroupEditor(
        [this](const DbObject& o, TypedValues& groups) { renameBlocks(o, groups); });
  }

  // Collects what an entity refers to (its sub-entities' references included).
  void needEntity(ObjectId id);
  bool needsBlockNamed(std::string_view name) const;

  void copyRecords();
  ErrorStatus copyBlocks();
  ErrorStatus copyEntity(ObjectId source, ObjectId block, ObjectId& copy) {
    return copier_.copyEntity(source, block, copy);
  }
  void finish() { copier_.remapCopies(); }

 private:
  void needGroups(const DbObject& o);
  void needReference(ObjectId id);
  void needRecord(Database::TableIndex table, std::string_view name);
  void needRecord(ObjectId id);
  void needBlock(ObjectId id);
  void renameBlocks(const DbObject& o, TypedValues& groups) const;
  std::string newBlockName(const BlockTableRecord& source) const;

  Database& source_;
  Database& target_;
  IdMap map_;
  ObjectCopier copier_;
  // Holds entities, records and blocks together; an id is entered before its references are
  // followed, so definitions that lead back to each other end the walk.
  std::unordered_set<ObjectId> seen_;
  std::set<ObjectId> records_;                            // in the source's creation order
  std::vector<ObjectId> blocks_;                          // in the order found
  std::unordered_map<ObjectId, std::string> blockNames_;  // source block -> its name in the target
};

// Vertices, attributes and the end marker carry layers and linetypes of their own, so they are
// walked like the entity that owns them. The insert into seen_ comes last in the test, so missing
// and erased ids are never marked.
void Transfer::needEntity(ObjectId id) {
  const DbObject* o = source_.peek(id);
  if (!o || o->isErased() || !seen_.insert(id).second) return;
  needGroups(*o);
  if (auto* complex = objectCast<ComplexEntity>(o)) {
    for (ObjectId sub : complex->subEntities())
      needEntity(sub);
    needEntity(complex->seqEnd());
  }
}

// Finds references by reading the groups the object would write, so no class needs code of its own
// here. The meaning of a code depends on the kind of object, hence the tests beside the codes.
void Transfer::needGroups(const DbObject& o) {
  const std::string_view kind = o.dxfName();
  const bool entity = objectCast<Entity>(&o) != nullptr;
  for (const TypedValue& v : objectGroups(o)) {
    if (v.isId()) {
      needReference(v.id());
      continue;
    }
    if (!v.isString()) continue;
    if (v.code == 8 && entity) needRecord(Database::kLayerTable, v.str());
    // No entity test here: a layer names its linetype with group 6 too, so a layer using DASHED
    // brings that linetype along.
    if (v.code == 6) needRecord(Database::kLinetypeTable, v.str());
    if (v.code == 7 && entity) needRecord(Database::kTextStyleTable, v.str());
    if (v.code == 2 && namesBlock(kind))
      needBlock(source_.findRecord(Database::kBlockTable, v.str()));
    if (v.code == 3 && namesDimStyle(kind)) needRecord(Database::kDimStyleTable, v.str());
  }
  // makeFromGroups copies extended data whole, so the applications it is filed under must be
  // registered in the target.
  for (const XData::App& app : o.xdata().apps())
    needRecord(Database::kRegAppTable, app.name);
}

// Follows ids to records and blocks only. An id of anything else, such as another entity, brings
// nothing along; finish clears it if its object was not copied. Blocks are tested first because
// they would also pass as symbol table records.
void Transfer::needReference(ObjectId id) {
  const DbObject* o = source_.peek(id);
  if (objectCast<BlockTableRecord>(o))
    needBlock(id);
  else if (objectCast<SymbolTableRecord>(o))
    needRecord(id);
}

void Transfer::needRecord(Database::TableIndex table, std::string_view name) {
  needRecord(source_.findRecord(table, name));
}

void Transfer::needRecord(ObjectId id) {
  auto* rec = objectCast<SymbolTableRecord>(source_.peek(id));
  if (!rec || !seen_.insert(id).second) return;
  // Entered before the name test below, so that copyRecords also meets a record the target keeps
  // and maps its id to the target's one.
  records_.insert(id);
  // A record the target keeps by name brings nothing of the source's along.
  for (int t = 0; t < Database::kTableCount; ++t) {
    // The record does not say which table it is in; that is found by comparing its owner with the
    // id of each table.
    auto table = Database::TableIndex(t);
    if (source_.tableId(table) == rec->ownerId() &&
        !target_.findRecord(table, rec->name()).isNull())
      return;
  }
  needGroups(*rec);
}

void Transfer::needBlock(ObjectId id) {
  auto* btr = objectCast<BlockTableRecord>(source_.peek(id));
  // Layout blocks (model and paper space) are never carried over as definitions.
  if (!btr || btr->isLayout() || !seen_.insert(id).second) return;
  // An outer block comes before those nested in it: if A inserts B, the list is A, B. That is why
  // copyBlocks makes all the records before it fills one.
  blocks_.push_back(id);
  // A definition the target keeps by name brings nothing of the source's along.
  if (!btr->isAnonymous() && !target_.findRecord(Database::kBlockTable, btr->name()).isNull())
    return;
  // Anonymous blocks get here even when the target has the same name, since "*U3" in two drawings
  // names two unrelated definitions.
  needGroups(*btr);
  for (ObjectId e : btr->entities())
    needEntity(e);
}

// Answers from blocks_, so it is meaningful only once needEntity has run for all the entities.
// Nested blocks that were gathered count as well as those inserted directly.
bool Transfer::needsBlockNamed(std::string_view name) const {
  for (ObjectId b : blocks_)
    if (sameIgnoringAsciiCase(source_.recordName(b), name)) return true;
  return false;
}

void Transfer::copyRecords() {
  // Linetypes before the layers and styles that name them.
  static const Database::TableIndex order[] = {Database::kRegAppTable,    Database::kLinetypeTable,
                                               Database::kTextStyleTable, Database::kLayerTable,
                                               Database::kDimStyleTable,  Database::kUcsTable,
                                               Database::kViewTable,      Database::kViewportTable};
  for (Database::TableIndex t : order) {
    auto* table = objectCast<SymbolTable>(source_.peek(source_.tableId(t)));
    if (!table) continue;
    for (ObjectId id : table->records()) {
      if (!records_.count(id)) continue;
      auto* rec = objectCast<SymbolTableRecord>(source_.peek(id));
      ObjectId existing = target_.findRecord(t, rec->name());
      if (!existing.isNull()) {
        // Mapped but not passed to recordCopy: the target's own record is no copy, and finish must
        // not rewrite the ids it holds.
        map_.map[id] = existing;
        continue;
      }
      std::unique_ptr<DbObject> fresh = makeFromGroups(*rec, objectGroups(*rec), &target_);
      auto* copy = objectCast<SymbolTableRecord>(fresh.get());
      if (!copy) continue;
      // Released only after the cast succeeded; until then `fresh` still owns the object and
      // deletes it when the loop goes on.
      fresh.release();
      ObjectId copyId =
          addRecordTo(target_, target_.tableId(t), std::unique_ptr<SymbolTableRecord>(copy));
      // The copy may still hold ids of the source, so it is queued for finish.
      if (!copyId.isNull()) copier_.recordCopy(id, copyId);
    }
  }
}

std::string Transfer::newBlockName(const BlockTableRecord& source) const {
  if (!source.isAnonymous()) return source.name();
  // Anonymous blocks are numbered afresh in the target; the table numbers "*U" and "*D".
  std::string prefix = upperAscii(source.name().substr(0, 2));
  // The bare prefix goes to the table, which adds the number; copyBlocks then reads the full name
  // back from the record.
  if (prefix == "*U" || prefix == "*D") return prefix;
  // Takes the lowest free number: with "*T1" and "*T2" in the target, a source block "*T9" becomes
  // "*T3".
  int n = 1;
  while (!target_.findRecord(Database::kBlockTable, prefix + std::to_string(n)).isNull())
    ++n;
  return prefix + std::to_string(n);
}

// Works in two passes, records first and contents second, and stops at the first failure. A block
// whose name the target has is only mapped, never filled, so its definition stays as it is.
ErrorStatus Transfer::copyBlocks() {
  // Every record first, so that inserts inside the definitions find their blocks by name.
  std::vector<std::pair<ObjectId, ObjectId>> toFill;
  for (ObjectId id : blocks_) {
    auto* source = objectCast<BlockTableRecord>(source_.peek(id));
    if (!source->isAnonymous()) {
      ObjectId existing = target_.findRecord(Database::kBlockTable, source->name());
      if (!existing.isNull()) {
        map_.map[id] = existing;
        // Kept blocks are entered too, so a reference is written with the target's spelling of the
        // name.
        blockNames_[id] = target_.recordName(existing);
        continue;
      }
    }
    auto rec = std::make_unique<BlockTableRecord>();
    rec->setName(newBlockName(*source));
    rec->setFlags(source->flags());
    rec->setOrigin(source->origin());
    rec->setDescription(source->description());
    rec->setPathName(source->pathName());
    rec->xdata() = source->xdata();
    ObjectId copyId = addRecordTo(target_, target_.blockTableId(), std::move(rec));
    if (copyId.isNull()) return ErrorStatus::eInvalidSymbolTableName;
    copier_.recordCopy(id, copyId);
    // Read back rather than taken from newBlockName, because the table may have completed "*U" to
    // something like "*U7".
    blockNames_[id] = target_.recordName(copyId);
    toFill.emplace_back(id, copyId);
  }
  for (auto [sourceId, copyId] : toFill) {
    auto* source = objectCast<BlockTableRecord>(source_.peek(sourceId));
    for (ObjectId e : source->entities()) {
      const DbObject* o = source_.peek(e);
      // copyEntity refuses an erased entity with eWasErased, which would end the whole transfer,
      // so such entities are passed over first.
      if (!o || o->isErased()) continue;
      ObjectId copy;
      ErrorStatus es = copier_.copyEntity(e, copyId, copy);
      if (es != ErrorStatus::eOk) return es;
    }
  }
  return ErrorStatus::eOk;
}

// Block references name their block; a block renamed in the target (anonymous ones) is named
// by its new name before the copy reads its groups.
void Transfer::renameBlocks(const DbObject& o, TypedValues& groups) const {
  if (!namesBlock(o.dxfName())) return;
  for (TypedValue& v : groups) {
    if (v.code != 2 || !v.isString()) continue;
    // The text is looked up in the source, then the block found there is looked up in blockNames_.
    // If source block "*U3" became "*U7", a group 2 of "*U3" turns into "*U7"; a name without an
    // entry is left as it is.
    auto it = blockNames_.find(source_.findRecord(Database::kBlockTable, v.str()));
    if (it != blockNames_.end()) v = TypedValue(2, it->second);
  }
}

// A live entity of the database that a block owns (vertices and attributes go with their owner).
bool isLiveEntityOf(const Database& db, ObjectId id) {
  // The id's database is compared first, so an id of another drawing counts as not live instead of
  // being looked up here.
  const DbObject* o = id.database() == &db ? db.peek(id) : nullptr;
  return o && !o->isErased() && objectCast<Entity>(o) &&
         objectCast<BlockTableRecord>(db.peek(o->ownerId()));
}

// Header variables that say how the drawing's numbers are to be read.
void copyUnits(const Database& source, Database& target) {
  // A variable the source header lacks leaves the target's own value in place.
  for (const char* name : {"INSUNITS", "MEASUREMENT", "LUNITS", "LUPREC", "AUNITS", "AUPREC"})
    if (const TypedValue* v = source.header().find(name)) target.header().set(name, *v);
}

}  // namespace

// Moves basePoint to the origin: with a base of (10,5,0), a point at (12,5,0) lands at (2,0,0).
std::unique_ptr<Database> wblock(const Database& source, const std::vector<ObjectId>& ids,
                                 const geom::Point3d& basePoint) {
  return wblock(source, ids, geom::Matrix3d::translation(-basePoint.asVector()));
}

std::unique_ptr<Database> wblock(const Database& source, const std::vector<ObjectId>& ids,
                                 const geom::Matrix3d& placement) {
  // All ids are checked before the new database is built, so one bad id costs no copying.
  for (ObjectId id : ids)
    if (!isLiveEntityOf(source, id)) return nullptr;
  auto target = std::make_unique<Database>();
  // Undo recording and indexing stay off while the drawing is filled and its entities moved, and
  // go back on just before it is returned.
  target->undo().setRecording(false);
  target->setIndexing(false);
  copyUnits(source, *target);

  Transfer transfer(source, *target);
  // All needs are gathered before copyRecords, which goes through the tables just once and would
  // miss a record added later.
  for (ObjectId id : ids)
    transfer.needEntity(id);
  transfer.copyRecords();
  if (transfer.copyBlocks() != ErrorStatus::eOk) return nullptr;
  std::vector<ObjectId> copies;
  std::unordered_set<ObjectId> done;
  for (ObjectId id : ids) {
    // An id listed twice is copied once, at its first place in the list.
    if (!done.insert(id).second) continue;
    ObjectId copy;
    if (transfer.copyEntity(id, target->modelSpaceId(), copy) != ErrorStatus::eOk) return nullptr;
    copies.push_back(copy);
  }
  // Run after the last entity, so that a reference from an early copy to a later one also finds
  // its target.
  transfer.finish();

  // Locks apply to editing, not to this move: lift them while the copies move to the base.
  std::vector<LayerTableRecord*> locked;
  auto* layers = objectCast<SymbolTable>(target->peek(target->layerTableId()));
  for (ObjectId id : layers->records()) {
    auto* layer = objectCast<LayerTableRecord>(target->peekMutable(id));
    if (layer && layer->isLocked()) {
      layer->setLocked(false);
      // Only layers unlocked here are remembered, so the others keep their state when the locks go
      // back on.
      locked.push_back(layer);
    }
  }
  // Only the model space copies are moved. Block definitions keep their own coordinates, since the
  // references to them carry the placement.
  for (ObjectId id : copies) {
    Entity* e = nullptr;
    if (target->open(e, id, OpenMode::kForWrite) != ErrorStatus::eOk) continue;
    e->transformBy(placement);
    e->close();
  }
  for (LayerTableRecord* layer : locked)
    layer->setLocked(true);

  target->setIndexing(true);
  target->undo().setRecording(true);
  return target;
}

// Refusals come before the undo group is opened, so they leave `dest` untouched. After that,
// errors are kept in `es` instead of returned at once, so that finish and endGroup run on every
// path.
ErrorStatus insertAsBlock(Database& dest, const std::string& blockName, const Database& source,
                          ObjectId& blockId) {
  blockId = ObjectId();
  if (&dest == &source) return ErrorStatus::eSelfReference;
  if (!SymbolTableRecord::isValidName(blockName)) return ErrorStatus::eInvalidSymbolTableName;
  if (!dest.findRecord(Database::kBlockTable, blockName).isNull())
    return ErrorStatus::eDuplicateRecordName;

  Transfer transfer(source, dest);
  std::vector<ObjectId> entities = source.modelSpaceEntities();
  for (ObjectId id : entities)
    transfer.needEntity(id);
  // A drawing that uses a block of the new block's name would come to contain itself.
  if (transfer.needsBlockNamed(blockName)) return ErrorStatus::eSelfReference;

  dest.undo().beginGroup();
  ErrorStatus es = ErrorStatus::eOk;
  auto rec = std::make_unique<BlockTableRecord>();
  rec->setName(blockName);
  // Entities keep their source coordinates here, unlike in wblock, and the origin makes up for it.
  // With INSBASE (5,5,0), a plain insert at (100,100,0) shows source point (6,5,0) at (101,100,0).
  rec->setOrigin(source.header().point("INSBASE"));
  blockId = addRecordTo(dest, dest.blockTableId(), std::move(rec));
  if (blockId.isNull()) es = ErrorStatus::eInvalidSymbolTableName;
  if (es == ErrorStatus::eOk) {
    transfer.copyRecords();
    es = transfer.copyBlocks();
  }
  for (std::size_t i = 0; es == ErrorStatus::eOk && i < entities.size(); ++i) {
    ObjectId copy;
    es = transfer.copyEntity(entities[i], blockId, copy);
  }
  transfer.finish();
  dest.undo().endGroup();
  return es;
}

}  // namespace host::db
