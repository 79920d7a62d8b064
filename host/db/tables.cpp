#include "host/db/tables.h"

#include "host/base/ascii_case.h"

namespace host::db {

namespace {
struct TableKind {
  const char* recordName;
  Database::TableIndex index;
  std::unique_ptr<SymbolTable> (*make)();
};

template <class T>
std::unique_ptr<SymbolTable> makeTable() {
  return std::make_unique<T>();
}

constexpr TableKind kTableKinds[] = {
    {"BLOCK_RECORD", Database::kBlockTable, makeTable<BlockTable>},
    {"LAYER", Database::kLayerTable, makeTable<LayerTable>},
    {"LTYPE", Database::kLinetypeTable, makeTable<LinetypeTable>},
    {"STYLE", Database::kTextStyleTable, makeTable<TextStyleTable>},
    {"DIMSTYLE", Database::kDimStyleTable, makeTable<DimStyleTable>},
    {"VIEW", Database::kViewTable, makeTable<ViewTable>},
    {"UCS", Database::kUcsTable, makeTable<UcsTable>},
    {"VPORT", Database::kViewportTable, makeTable<ViewportTable>},
    {"APPID", Database::kRegAppTable, makeTable<RegAppTable>},
};

const TableKind* kindFor(std::string_view recordDxfName) {
  for (const TableKind& k : kTableKinds)
    if (sameIgnoringAsciiCase(k.recordName, recordDxfName)) return &k;
  return nullptr;
}
}  // namespace

std::unique_ptr<SymbolTable> makeSymbolTable(std::string_view recordDxfName) {
  const TableKind* k = kindFor(recordDxfName);
  return k ? k->make() : nullptr;
}

Database::TableIndex tableIndexFor(std::string_view recordDxfName) {
  const TableKind* k = kindFor(recordDxfName);
  return k ? k->index : Database::kTableCount;
}

bool isFlatPointGroup(std::string_view recordDxfName, int code) {
  if (sameIgnoringAsciiCase(recordDxfName, "VPORT")) return code >= 10 && code <= 15;
  if (sameIgnoringAsciiCase(recordDxfName, "VIEW")) return code == 10;
  if (sameIgnoringAsciiCase(recordDxfName, "LAYOUT")) return code == 10 || code == 11;
  if (sameIgnoringAsciiCase(recordDxfName, "VIEWPORT")) return code >= 12 && code <= 15;
  // The north direction and the mesh's source and target points.
  if (sameIgnoringAsciiCase(recordDxfName, "GEODATA")) return code >= 12 && code <= 14;
  // A raster image's or wipeout's size in pixels and clip boundary; an image file's size in
  // pixels and pixel size; an underlay's and a clip filter's boundary.
  if (sameIgnoringAsciiCase(recordDxfName, "IMAGE") ||
      sameIgnoringAsciiCase(recordDxfName, "WIPEOUT"))
    return code == 13 || code == 14;
  if (sameIgnoringAsciiCase(recordDxfName, "IMAGEDEF")) return code == 10 || code == 11;
  if (recordDxfName.size() > 8 && sameIgnoringAsciiCase(recordDxfName.substr(3), "UNDERLAY"))
    return code == 11;
  if (sameIgnoringAsciiCase(recordDxfName, "SPATIAL_FILTER")) return code == 10;
  return false;
}

bool isFlatHeaderPoint(std::string_view name) {
  for (const char* flat : {"LIMMIN", "LIMMAX", "PLIMMIN", "PLIMMAX", "VIEWCTR", "SNAPBASE",
                           "SNAPUNIT", "GRIDUNIT", "AXISUNIT"})
    if (sameIgnoringAsciiCase(name, flat)) return true;
  return false;
}

}  // namespace host::db
