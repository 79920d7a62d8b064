// INSERT: a block placed with an insertion point, scale factors, rotation and normal, with its
// attributes (ATTRIBs closed by a SEQEND).
#pragma once

#include "host/db/attribute.h"
#include "host/db/complex_entity.h"
#include "host/db/complex_fields.h"

namespace host::db {

class BlockReference : public ComplexEntity {
 public:
  BlockReference() = default;
  BlockReference(ObjectId block, const geom::Point3d& position) : position_(position) {
    block_.setId(block);
  }
  const char* dxfName() const override { return "INSERT"; }
  const char* className() const override { return "AcDbBlockReference"; }
  std::unique_ptr<DbObject> clone() const override {
    return std::unique_ptr<DbObject>(new BlockReference(*this));
  }

  // The block definition (null while only its name is known, outside a database).
  ObjectId blockTableRecord() const { return block_.resolve(database(), Database::kBlockTable); }
  void setBlockTableRecord(ObjectId block) { block_.setId(block); }
  std::string blockName() const { return block_.nameIn(database()); }
  // In the OCS of the normal.
  geom::Point3d position() const { return position_; }
  void setPosition(const geom::Point3d& p) { position_ = p; }
  geom::Vector3d scaleFactors() const { return {scaleX_, scaleY_, scaleZ_}; }
  void setScaleFactors(const geom::Vector3d& s) {
    scaleX_ = s.x;
    scaleY_ = s.y;
    scaleZ_ = s.z;
  }
  double rotation() const { return rotation_; }  // radians
  void setRotation(double r) { rotation_ = r; }
  geom::Vector3d normal() const { return sparseNormal(); }
  void setNormal(const geom::Vector3d& n) { setSparseNormal(n); }

  const std::vector<ObjectId>& attributes() const { return subEntities(); }
  // Adds an attribute after the others (open for write, in a database); the SEQEND is made
  // with the first one.
  ErrorStatus appendAttribute(std::unique_ptr<AttributeReference> attribute, ObjectId& id) {
    return appendSubEntity(std::move(attribute), id);
  }

  // Block coordinates to world: OCS(normal) * translate(position) * rotate * scale *
  // translate(-block origin).
  geom::Matrix3d blockTransform() const;

  // Moves the insert and its attributes. Mirroring gives a negative X scale.
  ErrorStatus transformBy(const geom::Matrix3d& m) override;
  // The block's entities placed by blockTransform(), with the attributes.
  bool extents(geom::Extents3d& out) const override;
  // Copies of the block's entities placed by blockTransform(). ATTDEFs of the block give
  // nothing, and so do the attributes of the insert (the host turns them into TEXT; this
  // explode leaves them out). Pieces that cannot take the transform (arcs and circles under
  // a non-uniform scale) are left out.
  ErrorStatus explode(std::vector<std::unique_ptr<Entity>>& pieces) const override;
  bool crossesRect(const geom::Point2d& lo, const geom::Point2d& hi) const override;
  const FieldTable& kindFields() const override;
  bool geometryInSubEntities() const override { return false; }
  void remapReferences(const std::function<ObjectId(ObjectId)>& map) override;

 protected:
  BlockReference(const BlockReference&) = default;
  // The placements of the block: one for an INSERT, one per cell for a MINSERT.
  virtual std::vector<geom::Matrix3d> placements() const { return {blockTransform()}; }
  // Transformed copies of the block's entities (ATTDEFs skipped) for one placement.
  void appendBlockPieces(const geom::Matrix3d& placement,
                         std::vector<std::unique_ptr<Entity>>& pieces) const;
  bool blockExtents(const geom::Matrix3d& placement, geom::Extents3d& out) const;
  void addAttributeExtents(geom::Extents3d& out) const;

 private:
  RecordRef block_;
  geom::Point3d position_;
  double scaleX_ = 1, scaleY_ = 1, scaleZ_ = 1;
  double rotation_ = 0;
  bool attributesFollow_ = false;  // group 66 as read
  friend std::vector<Field> blockReferenceFields(std::vector<Field> arrayFields);
};

}  // namespace host::db
