/*
 * Ties the nine DXF table names to database indexes and factories in one fixed array, searched by
 * name, and files records read under their handles.
 */
#include "host/dxf/table_kinds.h"

#include "host/base/ascii_case.h"
#include "host/db/object_factory.h"
#include "host/db/tables.h"

namespace host::dxf {

namespace {

// Each instantiation is a plain function that fits the pointer TableKind::make, handing the
// derived table over as its base.
template <class T>
std::unique_ptr<db::SymbolTable> makeTable() {
  return std::make_unique<T>();
}

}  // namespace

const std::array<TableKind, 9>& tableKinds() {
  using D = db::Database;
  // Built at the first call and kept, so the pointers tableKindByName() gives into it stay valid.
  static const std::array<TableKind, 9> kinds = {{
      {"VPORT", D::kViewportTable, makeTable<db::ViewportTable>},
      {"LTYPE", D::kLinetypeTable, makeTable<db::LinetypeTable>},
      {"LAYER", D::kLayerTable, makeTable<db::LayerTable>},
      {"STYLE", D::kTextStyleTable, makeTable<db::TextStyleTable>},
      {"VIEW", D::kViewTable, makeTable<db::ViewTable>},
      {"UCS", D::kUcsTable, makeTable<db::UcsTable>},
      {"APPID", D::kRegAppTable, makeTable<db::RegAppTable>},
      {"DIMSTYLE", D::kDimStyleTable, makeTable<db::DimStyleTable>},
      {"BLOCK_RECORD", D::kBlockTable, makeTable<db::BlockTable>},
  }};
  return kinds;
}

const TableKind* tableKindByName(std::string_view name) {
  for (const TableKind& k : tableKinds())
    if (sameIgnoringAsciiCase(k.name, name)) return &k;
  return nullptr;
}

db::ObjectId attachRecord(db::Database& db, db::ObjectId tableId,
                          std::unique_ptr<db::SymbolTableRecord> record, db::Handle handle) {
  db::SymbolTable* table = nullptr;
  // The record is tested before the open: a null one returns with no table left open.
  if (!record || db.open(table, tableId, db::OpenMode::kForWrite) != ErrorStatus::eOk) return {};
  db::ObjectId id;
  // The id starts null, and a null id is how the caller learns of a refusal.
  table->addFromFile(std::move(record), id, handle);
  table->close();
  return id;
}

}  // namespace host::dxf
