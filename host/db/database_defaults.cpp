#include "host/db/block_table_record.h"
#include "host/db/database.h"
#include "host/db/layer_table_record.h"
#include "host/db/tables.h"

namespace host::db {

namespace {
template <class Table>
ObjectId addTable(Database& db) {
  ObjectId id;
  db.addObject(std::make_unique<Table>(), ObjectId(), id);
  db.peekMutable(id)->close();
  return id;
}

}  // namespace

ObjectId addRecordTo(Database& db, ObjectId tableId, std::unique_ptr<SymbolTableRecord> rec) {
  SymbolTable* table = nullptr;
  ObjectId id;
  if (db.open(table, tableId, OpenMode::kForWrite) != ErrorStatus::eOk) return id;
  table->add(std::move(rec), id);
  table->close();
  return id;
}

void Database::buildDefaults() {
  tables_[kBlockTable] = addTable<BlockTable>(*this);
  tables_[kLayerTable] = addTable<LayerTable>(*this);
  tables_[kLinetypeTable] = addTable<LinetypeTable>(*this);
  tables_[kTextStyleTable] = addTable<TextStyleTable>(*this);
  tables_[kDimStyleTable] = addTable<DimStyleTable>(*this);
  tables_[kViewTable] = addTable<ViewTable>(*this);
  tables_[kUcsTable] = addTable<UcsTable>(*this);
  tables_[kViewportTable] = addTable<ViewportTable>(*this);
  tables_[kRegAppTable] = addTable<RegAppTable>(*this);

  auto ms = std::make_unique<BlockTableRecord>();
  ms->setName("*Model_Space");
  modelSpace_ = addRecordTo(*this, tables_[kBlockTable], std::move(ms));
  auto ps = std::make_unique<BlockTableRecord>();
  ps->setName("*Paper_Space");
  paperSpace_ = addRecordTo(*this, tables_[kBlockTable], std::move(ps));

  auto zero = std::make_unique<LayerTableRecord>();
  zero->setName("0");
  addRecordTo(*this, tables_[kLayerTable], std::move(zero));
}

}  // namespace host::db
