#include "host/db/block_table_record.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>

#include "host/base/ascii_case.h"
#include "host/db/block_reference.h"
#include "host/db/database.h"
#include "host/db/entity.h"
#include "host/db/finite_values.h"
#include "host/db/list_filer.h"
#include "host/db/undo_journal.h"
#include "host/geom/finite.h"

namespace host::db {

bool BlockTableRecord::isLayout() const {
  std::string n = upperAscii(name());
  return n == "*MODEL_SPACE" || n.rfind("*PAPER_SPACE", 0) == 0;
}

ErrorStatus BlockTableRecord::appendEntity(std::unique_ptr<Entity> entity, ObjectId& id) {
  id = ObjectId();
  if (!entity || !hasOnlyFiniteValues(*entity)) return ErrorStatus::eInvalidInput;
  if (!isWriteEnabled()) return ErrorStatus::eNotOpenForWrite;
  Database* db = database();
  if (!db) return ErrorStatus::eNotInDatabase;
  if (entity->layerId().isNull()) entity->setLayer(db->layerZero());
  if (entity->linetypeId().isNull()) entity->setLinetype(db->byLayerLinetype());
  entity->setPaperSpace(objectId() == db->paperSpaceId());
  ErrorStatus es = db->addObject(std::move(entity), objectId(), id);
  if (es != ErrorStatus::eOk) return es;
  attachEntity(id);
  return db->peekMutable(id)->close();
}

void BlockTableRecord::attachEntity(ObjectId id) {
  // A big list grows by an eighth, not by its whole size, so that one more entity in a drawing
  // of millions does not take megabytes at once.
  constexpr std::size_t kBig = std::size_t(1) << 20;
  if (entities_.size() == entities_.capacity() && entities_.size() >= kBig)
    entities_.reserve(entities_.size() + entities_.size() / 8);
  entities_.push_back(id);
  if (Database* db = database()) db->undo().recordAppended(objectId(), id);
}

void BlockTableRecord::reserveEntities(std::size_t count) {
  if (count <= entities_.capacity()) return;
  entities_.reserve(count);
  // A list this long is written in huge pages: fewer of the kernel's faults as it fills.
  const auto begin = reinterpret_cast<std::uintptr_t>(entities_.data());
  const std::uintptr_t end = begin + entities_.capacity() * sizeof(ObjectId);
  constexpr std::uintptr_t kPage = 4096;
  const std::uintptr_t first = (begin + kPage - 1) & ~(kPage - 1), last = end & ~(kPage - 1);
  if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

void BlockTableRecord::removeEntity(ObjectId id) {
  Database* db = database();
  // From the back, so that putting them back in reverse order finds each place as it was.
  for (std::size_t i = entities_.size(); i-- > 0;) {
    if (entities_[i] != id) continue;
    entities_.erase(entities_.begin() + std::ptrdiff_t(i));
    if (db) db->undo().recordRemoved(objectId(), id, i);
  }
}

BlockTableRecord::BlockTableRecord(const BlockTableRecord& other, WithoutEntities)
    : SymbolTableRecord(other),
      beginHandle(other.beginHandle),
      endHandle(other.endHandle),
      layoutId(other.layoutId),
      origin_(other.origin_),
      description_(other.description_),
      xrefPath_(other.xrefPath_) {}

std::unique_ptr<DbObject> BlockTableRecord::undoSnapshot() const {
  return std::unique_ptr<DbObject>(new BlockTableRecord(*this, WithoutEntities{}));
}

void BlockTableRecord::takeJournaledState(DbObject& live) {
  if (auto* block = live.asBlockTableRecord()) entities_ = std::move(block->entities_);
}

bool BlockTableRecord::sameApartFromEntities(const BlockTableRecord& other) const {
  return sameRecordState(other) && beginHandle == other.beginHandle &&
         endHandle == other.endHandle && layoutId == other.layoutId && origin_ == other.origin_ &&
         description_ == other.description_ && xrefPath_ == other.xrefPath_;
}

std::vector<ObjectId> BlockTableRecord::blockReferences() const {
  std::vector<ObjectId> out;
  const Database* db = database();
  if (!db) return out;
  for (std::uint32_t slot = 1; slot < db->slotCount(); ++slot) {
    ObjectId id(const_cast<Database*>(db), slot);
    const DbObject* o = db->peek(id);
    if (!o || o->isErased()) continue;
    auto* ref = dynamic_cast<const BlockReference*>(o);  // MINSERT too
    if (ref && ref->blockTableRecord() == objectId()) out.push_back(id);
  }
  return out;
}

const FieldTable& BlockTableRecord::recordFields() const {
  static const FieldTable table{
      {"AcDbBlockTableRecord", {referenceField<&BlockTableRecord::layoutId>(340, "layout")}}};
  return table;
}

void BlockTableRecord::dxfOutFields(DxfFiler& filer) const {
  filer.write(100, "AcDbSymbolTableRecord");
  filer.write(100, "AcDbBlockTableRecord");
  filer.write(2, name());
  writeFields(FieldTable{{{}, recordFields().front().fields}}, *this, filer);
}

void BlockTableRecord::dxfInFields(DxfFiler& filer) {
  // Later versions put insertion units in 70 (not the block flags), and explodability,
  // scalability and a preview picture in 280, 281 and 310: none of them is kept.
  TypedValues kept;
  TypedValue v;
  while (filer.next(v))
    if (v.code != 70 && v.code != 280 && v.code != 281 && v.code != 310)
      kept.push_back(std::move(v));
  ListFiler rest(filer.database(), std::move(kept));
  SymbolTableRecord::dxfInFields(rest);
}

void BlockTableRecord::remapReferences(const std::function<ObjectId(ObjectId)>& map) {
  SymbolTableRecord::remapReferences(map);
  for (ObjectId& e : entities_)
    e = map(e);
  layoutId = map(layoutId);
}

std::optional<geom::Extents3d> entityExtents(const Database& db, ObjectId block) {
  auto* space = objectCast<BlockTableRecord>(db.peek(block));
  if (!space) return std::nullopt;
  geom::Extents3d all;
  for (ObjectId id : space->entities()) {
    auto* e = objectCast<Entity>(db.peek(id));
    geom::Extents3d ext;
    if (e && !e->isErased() && e->extents(ext) && geom::allFinite(ext.min(), ext.max()))
      all.addExtents(ext);
  }
  if (all.isEmpty()) return std::nullopt;
  return all;
}

}  // namespace host::db
