// The text of a written drawing: sections, header values, table and entity layouts, encoding.
#include "host/dxf/dxf_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <string>

#include "host/db/block_table_record.h"
#include "host/db/layer_table_record.h"
#include "host/db/line.h"
#include "host/dxf/dxf_reader.h"

namespace host::dxf {
namespace {

using db::ObjectId;
using geom::Point3d;

std::string contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos ? "" : "missing:\n" + part;
}

TEST(DxfWriter, WritesR2000InCodePage949) {
  db::Database db;
  auto layer = std::make_unique<db::LayerTableRecord>();
  layer->setName("벽ب");
  layer->setLinetypeId(db.continuousLinetype());
  ObjectId layerId = db::addRecordTo(db, db.layerTableId(), std::move(layer));
  auto line = std::make_unique<db::Line>(Point3d(-5, 2, 0), Point3d(10, 20, 3));
  line->setLayer(layerId);
  ObjectId lineId;
  ASSERT_EQ(db.appendEntity(std::move(line), lineId), ErrorStatus::eOk);

  std::string out;
  ASSERT_EQ(writeDxf(db, out), ErrorStatus::eOk);
  EXPECT_EQ(out.rfind("  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n", 0), 0u);
  const std::string checks[] = {
      "  9\n$DWGCODEPAGE\n  3\nANSI_949\n",
      "  9\n$EXTMIN\n 10\n-5.0\n 20\n2.0\n 30\n0.0\n",
      "  9\n$EXTMAX\n 10\n10.0\n 20\n20.0\n 30\n3.0\n",
      "  0\nTABLE\n  2\nLAYER\n  5\n" + db.layerTableId().handle().toHex() +
          "\n330\n0\n100\nAcDbSymbolTable\n 70\n2\n",
      // The layer name in code page 949; what it cannot hold as \U+.
      "  2\n\xBA\xAE\\U+0628\n",
      "  0\nTABLE\n  2\nDIMSTYLE\n",
      "100\nAcDbSymbolTable\n 70\n1\n100\nAcDbDimStyleTable\n 71\n0\n  0\nDIMSTYLE\n105\n",
      "  0\nBLOCK\n  5\n",
      "100\nAcDbBlockBegin\n  2\n*Model_Space\n 70\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n  3\n"
      "*Model_Space\n  1\n\n  0\nENDBLK\n",
      "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  5\n" + lineId.handle().toHex() + "\n330\n" +
          db.modelSpaceId().handle().toHex() + "\n100\nAcDbEntity\n  8\n\xBA\xAE\\U+0628\n",
      "  0\nSECTION\n  2\nOBJECTS\n  0\nDICTIONARY\n  5\n" +
          db.namedObjectsDictionaryId().handle().toHex() + "\n330\n0\n",
  };
  for (const std::string& c : checks)
    EXPECT_EQ(contains(out, c), "");
  EXPECT_EQ(out.substr(out.size() - 8), "  0\nEOF\n");
  for (const char* section : {"HEADER", "CLASSES", "TABLES", "BLOCKS", "ENTITIES", "OBJECTS"})
    EXPECT_EQ(contains(out, std::string("  2\n") + section + "\n"), "");

  // $HANDSEED is past every handle written.
  std::size_t at = out.find("$HANDSEED\n  5\n");
  ASSERT_NE(at, std::string::npos);
  auto seed = db::Handle::fromHex(out.substr(at + 14, out.find('\n', at + 14) - at - 14));
  ASSERT_TRUE(seed);
  for (std::size_t p = out.find("\n  5\n"); p != std::string::npos;
       p = out.find("\n  5\n", p + 1)) {
    auto h = db::Handle::fromHex(out.substr(p + 5, out.find('\n', p + 5) - p - 5));
    if (h && p != at + 9) {
      EXPECT_LT(*h, *seed);
    }
  }
}

TEST(DxfWriter, LeavesOutErasedObjectsAndWhatTheyOwn) {
  db::Database db;
  ObjectId keep, gone;
  ASSERT_EQ(db.appendEntity(std::make_unique<db::Line>(Point3d(), Point3d(1, 0, 0)), keep),
            ErrorStatus::eOk);
  ASSERT_EQ(db.appendEntity(std::make_unique<db::Line>(Point3d(), Point3d(2, 0, 0)), gone),
            ErrorStatus::eOk);
  db::DbObject* o = nullptr;
  ASSERT_EQ(db.openObject(o, gone, db::OpenMode::kForWrite), ErrorStatus::eOk);
  ASSERT_EQ(o->createExtensionDictionary(), ErrorStatus::eOk);
  ObjectId xdict = o->extensionDictionary();
  o->erase();
  o->close();
  // A reactor on the kept line pointing at the erased one is dropped.
  ASSERT_EQ(db.openObject(o, keep, db::OpenMode::kForWrite), ErrorStatus::eOk);
  o->persistentReactors().push_back(gone);
  o->close();

  std::string out;
  writeDxf(db, out);
  EXPECT_EQ(out.find("\n  5\n" + gone.handle().toHex() + "\n"), std::string::npos);
  EXPECT_EQ(out.find("\n  5\n" + xdict.handle().toHex() + "\n"), std::string::npos);
  EXPECT_EQ(out.find("ACAD_REACTORS"), std::string::npos);
  ReadResult r = readDxf(out);
  ASSERT_FALSE(r.error) << r.error->text();
  EXPECT_EQ(r.db->modelSpaceEntities().size(), 1u);
}

TEST(DxfWriter, SavesBesideTheTargetAndRenames) {
  auto dir =
      std::filesystem::temp_directory_path() / ("qv_dxf_writer_test_" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  db::Database db;
  EXPECT_EQ(writeDxfFile(db, dir / "drawing.dxf"), ErrorStatus::eOk);
  EXPECT_TRUE(std::filesystem::exists(dir / "drawing.dxf"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
  EXPECT_EQ(writeDxfFile(db, dir / "no" / "such" / "folder.dxf"), ErrorStatus::eFileNotFound);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace host::dxf
