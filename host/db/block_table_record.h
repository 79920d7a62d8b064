// A block definition: model space, paper space, named and anonymous blocks, with their
// entities in creation order.
#pragma once

#include <optional>

#include "host/db/symbol_table.h"
#include "host/geom/extents.h"

namespace host::db {

class BlockTableRecord : public SymbolTableRecord {
 public:
  BlockTableRecord() = default;
  BlockTableRecord* asBlockTableRecord() override { return this; }
  const char* dxfName() const override { return "BLOCK_RECORD"; }
  const char* className() const override { return "AcDbBlockTableRecord"; }
  std::unique_ptr<DbObject> clone() const override {
    return std::unique_ptr<DbObject>(new BlockTableRecord(*this));
  }
  // The undo journal records appends and removals one by one, so its snapshot of a block
  // leaves out the entity list and takes the live one back when it is restored.
  std::unique_ptr<DbObject> undoSnapshot() const;
  void takeJournaledState(DbObject& live);
  // Whether the block equals `other` in everything but the entity list (a write open that
  // only appended or removed entities leaves no snapshot behind).
  bool sameApartFromEntities(const BlockTableRecord& other) const;

  // Block flags (group 70 of BLOCK): 1 anonymous, 2 has attribute definitions, 4 xref,
  // 8 overlay, 16 dependent.
  bool isAnonymous() const {
    return (flags() & 1) != 0 || (!name().empty() && name()[0] == '*' && !isLayout());
  }
  bool isLayout() const;  // *Model_Space or *Paper_Space...
  bool hasAttributeDefinitions() const { return (flags() & 2) != 0; }

  geom::Point3d origin() const { return origin_; }
  void setOrigin(const geom::Point3d& p) { origin_ = p; }
  const std::string& description() const { return description_; }
  void setDescription(std::string d) { description_ = std::move(d); }
  const std::string& pathName() const { return xrefPath_; }
  void setPathName(std::string p) { xrefPath_ = std::move(p); }

  // Entities in creation order (erased ones included).
  const std::vector<ObjectId>& entities() const { return entities_; }
  // Room for this many entities, so that a reader appending them does not copy the list as it
  // grows (room never written to costs no memory).
  void reserveEntities(std::size_t count);
  // Appends an entity (not yet in a database) to this block, which must be open for write.
  ErrorStatus appendEntity(std::unique_ptr<class Entity> entity, ObjectId& id);
  // Takes an entity that a reader placed in the database with this block as owner.
  void attachEntity(ObjectId id);
  void removeEntity(ObjectId id);
  // The ids of inserts that refer to this block (kept up to date by the database).
  std::vector<ObjectId> blockReferences() const;

  // Handles of the BLOCK and ENDBLK records in files (kept for round trips).
  Handle beginHandle, endHandle;
  ObjectId layoutId;  // group 340 of BLOCK_RECORD
  // The dimension that drew its picture into this anonymous block in this session, or the first
  // a file lists naming it (not filed): another dimension naming the block draws into a block of
  // its own.
  ObjectId pictureOf;

  // BLOCK_RECORD files its name and layout only; flags, origin, description and path are
  // filed by the BLOCK entity of the BLOCKS section.
  void dxfOutFields(DxfFiler& filer) const override;
  void dxfInFields(DxfFiler& filer) override;
  const FieldTable& recordFields() const override;
  void remapReferences(const std::function<ObjectId(ObjectId)>& map) override;

 private:
  friend class UndoJournal;  // takes back appends and removals
  struct WithoutEntities {};
  // A copy of everything but the entity list (keep it and sameApartFromEntities in step with
  // the members).
  BlockTableRecord(const BlockTableRecord& other, WithoutEntities);
  geom::Point3d origin_;
  std::string description_;
  std::string xrefPath_;
  std::vector<ObjectId> entities_;
};

// The extents of the live entities of block `block` whose extents are finite; none when no
// entity has any.
std::optional<geom::Extents3d> entityExtents(const Database& db, ObjectId block);

}  // namespace host::db
