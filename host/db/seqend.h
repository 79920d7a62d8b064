// SEQEND: the record that closes the vertices of a POLYLINE or the attributes of an INSERT.
#pragma once

#include "host/db/entity.h"

namespace host::db {

class SequenceEnd : public Entity {
 public:
  SequenceEnd() = default;
  const char* dxfName() const override { return "SEQEND"; }
  const char* className() const override { return "AcDbSequenceEnd"; }
  std::unique_ptr<DbObject> clone() const override {
    return std::unique_ptr<DbObject>(new SequenceEnd(*this));
  }

  ErrorStatus transformBy(const geom::Matrix3d&) override {
    return writable() ? ErrorStatus::eOk : ErrorStatus::eNotOpenForWrite;
  }
  bool extents(geom::Extents3d&) const override { return false; }
  bool crossesRect(const geom::Point2d&, const geom::Point2d&) const override { return false; }
  const FieldTable& kindFields() const override;

 private:
  SequenceEnd(const SequenceEnd&) = default;
};

}  // namespace host::db
