// The nine symbol tables as DXF files list them, and adding a table record read from a file.
#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "host/db/database.h"
#include "host/db/symbol_table.h"

namespace host::dxf {

struct TableKind {
  std::string_view name;  // the TABLE's group 2, which is also its records' DXF name
  db::Database::TableIndex index;
  std::unique_ptr<db::SymbolTable> (*make)();
};

// In the order of the TABLES section: VPORT, LTYPE, LAYER, STYLE, VIEW, UCS, APPID, DIMSTYLE,
// BLOCK_RECORD.
const std::array<TableKind, 9>& tableKinds();
const TableKind* tableKindByName(std::string_view name);  // case-insensitive; null if unknown

// Adds a record to a table with the handle it has in the file (a new handle when null). A
// file may hold names the host's rules refuse or the same name twice; such records are kept
// as they are. Null on failure (the handle is in use).
db::ObjectId attachRecord(db::Database& db, db::ObjectId table,
                          std::unique_ptr<db::SymbolTableRecord> record, db::Handle handle);

}  // namespace host::dxf
