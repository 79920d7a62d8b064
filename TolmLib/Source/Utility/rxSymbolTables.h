// Symbol-table helpers: the nine tables by name (open, record, id, has, list), the same by
// record class for any database, and the layer and text-style helpers of the commands.
#pragma once

#include <string>
#include <string_view>

#include "host/base/status.h"
#include "host/db/block_table_record.h"
#include "host/db/dim_style_table_record.h"
#include "host/db/layer_table_record.h"
#include "host/db/linetype_table_record.h"
#include "host/db/regapp_table_record.h"
#include "host/db/tables.h"
#include "host/db/text_style_table_record.h"
#include "host/db/ucs_table_record.h"
#include "host/db/view_table_record.h"
#include "host/db/viewport_table_record.h"
#include "rxDatabase.h"
#include "rxStringList.h"

// One family per table, on the working database:
//   rxOpen<T>Table(table out, mode): the status of the table open;
//   rxOpen<T>Record(record out, name, mode) and rxGet<T>Id(id out, name): the look-up status
//     (erased records are not found);
//   rxHas<T>(name): 1 when the table has the name, 0 otherwise;
//   rxList<T>Names(list): every live record's name through the list's Add; 0 or the status.
#define RX_SYMBOL_TABLE_FAMILY(Name, TableClass, RecordClass)                                   \
  host::ErrorStatus rxOpen##Name##Table(host::db::TableClass*& table, host::db::OpenMode mode); \
  host::ErrorStatus rxOpen##Name##Record(host::db::RecordClass*& record, std::string_view name, \
                                         host::db::OpenMode mode);                              \
  host::ErrorStatus rxGet##Name##Id(host::db::ObjectId& id, std::string_view name);             \
  int rxHas##Name(std::string_view name);                                                       \
  host::ErrorStatus rxList##Name##Names(RxStringList& list);

RX_SYMBOL_TABLE_FAMILY(Block, BlockTable, BlockTableRecord)
RX_SYMBOL_TABLE_FAMILY(DimStyle, DimStyleTable, DimStyleTableRecord)
RX_SYMBOL_TABLE_FAMILY(Layer, LayerTable, LayerTableRecord)
RX_SYMBOL_TABLE_FAMILY(Linetype, LinetypeTable, LinetypeTableRecord)
RX_SYMBOL_TABLE_FAMILY(RegApp, RegAppTable, RegAppTableRecord)
RX_SYMBOL_TABLE_FAMILY(TextStyle, TextStyleTable, TextStyleTableRecord)
RX_SYMBOL_TABLE_FAMILY(Ucs, UcsTable, UcsTableRecord)
RX_SYMBOL_TABLE_FAMILY(Viewport, ViewportTable, ViewportTableRecord)
RX_SYMBOL_TABLE_FAMILY(View, ViewTable, ViewTableRecord)
#undef RX_SYMBOL_TABLE_FAMILY

// ---- By record class ("AcDbLayerTableRecord", "AcDbBlockTableRecord", ...), any database ----

// The table whose records are of the class, open in the mode; null and the error box on
// failure (eInvalidInput for a class that is no symbol table record).
host::db::SymbolTable* rxOpenSymbolTableOf(std::string_view recordClass, host::db::OpenMode mode,
                                           host::db::Database* db = nullptr);
// eInvalidInput when the table cannot be opened, else the look-up status.
host::ErrorStatus rxGetSymbolId(std::string_view recordClass, std::string_view name,
                                host::db::ObjectId& id, host::db::Database* db = nullptr);
bool rxHasSymbol(std::string_view recordClass, std::string_view name,
                 host::db::Database* db = nullptr);
// Appends the ids of the live records in table order.
host::ErrorStatus rxListSymbolIds(std::string_view recordClass, RxIdArray& ids,
                                  host::db::Database* db = nullptr);
// Adds a record to an open table (the host takes the record; a refused one is dropped).
host::ErrorStatus rxAddSymbolRecord(host::db::SymbolTable& table,
                                    std::unique_ptr<host::db::SymbolTableRecord> record,
                                    host::db::ObjectId* id = nullptr);
// The record's name and eOk; "AcDbObjectId::kNull" and eNullObjectId for the null id;
// eInvalidInput and the error line when it cannot be opened.
host::ErrorStatus rxSymbolRecordName(host::db::ObjectId id, std::string& name);
host::ErrorStatus rxMlineStyleName(host::db::ObjectId id, std::string& name);
host::db::LayerTable* rxOpenLayerTableOf(host::db::OpenMode mode, host::db::Database* db = nullptr);
// Look-ups in the working database that find erased records too.
host::ErrorStatus rxGetLayerIdByName(std::string_view name, host::db::ObjectId& id);
host::ErrorStatus rxGetLinetypeIdByName(std::string_view name, host::db::ObjectId& id);
host::ErrorStatus rxGetTextStyleIdByName(std::string_view name, host::db::ObjectId& id);

// ---- Layer and text-style helpers ----

// The layer's colour index; -1 and "\n>> 레이어가 존재하지 않습니다." when it does not exist.
int rxGetLayerColor(std::string_view name);
// Makes the layer current in the database (the working one for null), creating it first
// (linetype "CONTINUOUS") when missing.
host::ErrorStatus rxSetCurrentLayer(std::string_view name, host::db::Database* db = nullptr);
// Creates the layer or updates its colour and linetype, then makes it current. A linetype the
// drawing lacks gives a new layer "CONTINUOUS" and leaves an existing layer's linetype.
host::ErrorStatus rxMakeLayer(std::string_view name, int color, std::string_view linetype);
// Puts the entity on the layer; the close status.
host::ErrorStatus rxSetEntityLayer(host::db::ObjectId entity, std::string_view layer);
// Adds a text style to the working database. The obliquing angle is a whole number of
// radians; flag A gives generation 4, flag B generation 6.
host::ErrorStatus rxMakeTextStyleId(host::db::ObjectId& id, std::string_view name, int bigFont,
                                    std::string_view fontFile, std::string_view bigFontFile,
                                    double size, double widthFactor, unsigned short oblique,
                                    int flagA, int flagB, int vertical);
host::ErrorStatus rxMakeTextStyle(std::string_view name, int bigFont, std::string_view fontFile,
                                  std::string_view bigFontFile, double size, double widthFactor,
                                  unsigned short oblique, int flagA, int flagB, int vertical);
