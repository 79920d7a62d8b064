// The file filer's typed calls must write the text its typed values write: points without Z where
// the record kind holds them flat, references as handles only to objects the file holds.
#include "host/dxf/file_filer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "host/db/database.h"
#include "host/db/layer_table_record.h"

namespace host::dxf {
namespace {

using db::ObjectId;
using db::TypedValue;
using geom::Point3d;

ObjectId addLayer(db::Database& db, const char* name) {
  auto record = std::make_unique<db::LayerTableRecord>();
  record->setName(name);
  db::SymbolTable* table = nullptr;
  EXPECT_EQ(db.open(table, db.layerTableId(), db::OpenMode::kForWrite), ErrorStatus::eOk);
  ObjectId id;
  EXPECT_EQ(table->add(std::move(record), id), ErrorStatus::eOk);
  table->close();
  return id;
}

TEST(FileFiler, TypedCallsWriteWhatTheirValuesWrite) {
  db::Database db;
  const ObjectId inFile = addLayer(db, "IN");
  const ObjectId leftOut = addLayer(db, "OUT");
  const ObjectId erased = addLayer(db, "GONE");
  db::DbObject* gone = nullptr;
  ASSERT_EQ(db.openObject(gone, erased, db::OpenMode::kForWrite), ErrorStatus::eOk);
  ASSERT_EQ(gone->erase(), ErrorStatus::eOk);
  gone->close();
  WrittenSlots written(std::max({inFile.slot(), leftOut.slot(), erased.slot()}) + 1, 0);
  written[inFile.slot()] = 1;
  written[erased.slot()] = 1;
  const std::string handle = db.peek(inFile)->handle().toHex();
  const Point3d p(1, 2.5, -3);

  struct Case {
    const char* what;
    const char* recordKind;
    std::function<void(db::DxfFiler&)> typed;
    TypedValue value;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"a point with Z",
       "LINE",
       [&](db::DxfFiler& f) { f.writePoint(10, p); },
       {10, p},
       " 10\n1.0\n 20\n2.5\n 30\n-3.0\n"},
      {"a viewport table record's flat point",
       "VPORT",
       [&](db::DxfFiler& f) { f.writePoint(12, p); },
       {12, p},
       " 12\n1.0\n 22\n2.5\n"},
      {"a layout's flat point",
       "LAYOUT",
       [&](db::DxfFiler& f) { f.writePoint(11, p); },
       {11, p},
       " 11\n1.0\n 21\n2.5\n"},
      {"a layout's point with Z",
       "LAYOUT",
       [&](db::DxfFiler& f) { f.writePoint(12, p); },
       {12, p},
       " 12\n1.0\n 22\n2.5\n 32\n-3.0\n"},
      {"an extrusion",
       "VIEWPORT",
       [&](db::DxfFiler& f) { f.writePoint(210, p); },
       {210, p},
       "210\n1.0\n220\n2.5\n230\n-3.0\n"},
      {"a reference the file holds",
       "LINE",
       [&](db::DxfFiler& f) { f.writeId(330, inFile); },
       {330, inFile},
       "330\n" + handle + "\n"},
      {"a reference left out of the file",
       "LINE",
       [&](db::DxfFiler& f) { f.writeId(330, leftOut); },
       {330, leftOut},
       "330\n0\n"},
      {"a reference to an erased object",
       "LINE",
       [&](db::DxfFiler& f) { f.writeId(340, erased); },
       {340, erased},
       "340\n0\n"},
      {"a null reference",
       "LINE",
       [&](db::DxfFiler& f) { f.writeId(340, ObjectId()); },
       {340, ObjectId()},
       "340\n0\n"},
      {"a string", "LINE", [&](db::DxfFiler& f) { f.write(8, "0"); }, {8, "0"}, "  8\n0\n"},
      {"an integer", "LINE", [&](db::DxfFiler& f) { f.write(62, 7); }, {62, 7}, " 62\n7\n"},
      {"a real", "LINE", [&](db::DxfFiler& f) { f.write(40, 0.1); }, {40, 0.1}, " 40\n0.1\n"},
  };
  for (const Case& c : cases) {
    TagWriter typedOut, valueOut;
    FileFiler typed(db, typedOut, &written), byValue(db, valueOut, &written);
    typed.setRecordKind(c.recordKind);
    byValue.setRecordKind(c.recordKind);
    c.typed(typed);
    byValue.write(c.value);
    EXPECT_EQ(typedOut.buffer(), c.text) << c.what;
    EXPECT_EQ(valueOut.buffer(), c.text) << c.what;
  }

  // Without a list of what the file holds, every live object is written by its handle.
  TagWriter out;
  FileFiler all(db, out, nullptr);
  all.writeId(330, leftOut);
  all.writeId(330, erased);
  EXPECT_EQ(out.buffer(), "330\n" + db.peek(leftOut)->handle().toHex() + "\n330\n0\n");

  // A value not set yet still writes its group, empty.
  TagWriter empty;
  FileFiler emptyFiler(db, empty, &written);
  TypedValue unset;
  unset.code = 1;
  emptyFiler.write(unset);
  EXPECT_EQ(empty.buffer(), "  1\n\n");
}

}  // namespace
}  // namespace host::dxf
