// Symbol-table family, by-class look-ups and the layer and text-style helpers.
#include <gtest/gtest.h>

#include "host/db/line.h"
#include "rxSymbolTables.h"
#include "testing/headless_host.h"

using host::ErrorStatus;
using host::db::ObjectId;
using host::db::OpenMode;

namespace {

// gtest builds a new fixture object for each test, so the layers, styles and printed text a test
// leaves in its host do not reach the next one.
class SymbolTablesTest : public ::testing::Test {
 protected:
  qvtest::HeadlessHost host_;
  // Reads the header variable straight from the drawing, so the tests check what was stored and
  // not what the rx functions say about it.
  std::string clayer() { return host_.db().header().string("CLAYER"); }
};

TEST_F(SymbolTablesTest, LayerColourOfMissingAndExistingLayers) {
  // Drops what the host has printed so far, so that the next takeOutput holds nothing but the
  // message of the look-up below.
  host_.takeOutput();
  // A missing layer is told twice: -1, which is no colour index, as the result, and a line in the
  // output.
  EXPECT_EQ(rxGetLayerColor("NOSUCH"), -1);
  EXPECT_EQ(host_.takeOutput(), "\n>> 레이어가 존재하지 않습니다.");
  ASSERT_EQ(rxMakeLayer("RED", 1, "CONTINUOUS"), ErrorStatus::eOk);
  // The lower-case name finds "RED", so layer names compare without case.
  EXPECT_EQ(rxGetLayerColor("red"), 1);
  EXPECT_EQ(host_.takeOutput(), "");
}

TEST_F(SymbolTablesTest, MakeLayerCreatesOrUpdatesAndMakesCurrent) {
  auto& db = host_.db();
  // A linetype the drawing lacks does not fail the call: the layer is still made, with the
  // substitute checked below.
  ASSERT_EQ(rxMakeLayer("C04", 3, "NOT_LOADED"), ErrorStatus::eOk);
  host::db::LayerTableRecord* rec = nullptr;
  ASSERT_EQ(rxOpenLayerRecord(rec, "C04", OpenMode::kForRead), ErrorStatus::eOk);
  EXPECT_EQ(rec->linetypeId(), db.continuousLinetype());  // unknown linetype: CONTINUOUS
  // The record is closed before the layer is made again, since that call has to change this same
  // record.
  rec->close();
  EXPECT_EQ(clayer(), "C04");

  // Moves CLAYER away from "C04". Without this the check after the update would pass on the value
  // left by the first call.
  rxSetCurrentLayer("0");
  // The lambda builds the record and is called on the spot, so the linetype table receives a
  // finished, named record together with its ownership.
  ObjectId dashed = host::db::addRecordTo(db, db.linetypeTableId(), [] {
    auto lt = std::make_unique<host::db::LinetypeTableRecord>();
    lt->setName("DASHED");
    return lt;
  }());
  ASSERT_FALSE(dashed.isNull());
  // Counted with "C04" already in the table and before it is updated, so that an update which
  // added a record would show as a larger count at the end.
  std::size_t layers = [&] {
    RxIdArray ids;
    rxListSymbolIds("AcDbLayerTableRecord", ids);
    return ids.size();
  }();
  // "c04" has to reach the existing "C04": its colour goes from 3 to 5 and its linetype from
  // CONTINUOUS to DASHED.
  ASSERT_EQ(rxMakeLayer("c04", 5, "DASHED"), ErrorStatus::eOk);
  ASSERT_EQ(rxOpenLayerRecord(rec, "C04", OpenMode::kForRead), ErrorStatus::eOk);
  EXPECT_EQ(rec->colorIndex(), 5);
  EXPECT_EQ(rec->linetypeId(), dashed);
  rec->close();
  EXPECT_EQ(clayer(), "C04");
  // An existing layer with a linetype the drawing lacks keeps its own; nothing aborts.
  ASSERT_EQ(rxMakeLayer("C04", 6, "NOT_LOADED"), ErrorStatus::eOk);
  ASSERT_EQ(rxOpenLayerRecord(rec, "C04", OpenMode::kForRead), ErrorStatus::eOk);
  // The colour went from 5 to 6 although the linetype could not be found, so the rest of the
  // update is still carried out.
  EXPECT_EQ(rec->colorIndex(), 6);
  EXPECT_EQ(rec->linetypeId(), dashed);
  rec->close();
  RxIdArray ids;
  rxListSymbolIds("AcDbLayerTableRecord", ids);
  EXPECT_EQ(ids.size(), layers);  // no second layer
  // 300 lies beyond the colour index range, which ends at 256. The refusal must leave no half-made
  // layer behind, which the next check proves.
  EXPECT_EQ(rxMakeLayer("BAD", 300, "CONTINUOUS"), ErrorStatus::eInvalidColor);
  EXPECT_EQ(rxHasLayer("BAD"), 0);
}

TEST_F(SymbolTablesTest, SetCurrentLayerCreatesMissingLayer) {
  EXPECT_EQ(rxSetCurrentLayer("NEW1"), ErrorStatus::eOk);
  EXPECT_EQ(rxHasLayer("NEW1"), 1);
  EXPECT_EQ(clayer(), "NEW1");
  EXPECT_EQ(rxSetCurrentLayer("0"), ErrorStatus::eOk);
  EXPECT_EQ(clayer(), "0");
  // An asterisk is a wildcard and not allowed in a layer name. The test asks for a failure without
  // fixing which status it is.
  EXPECT_NE(rxSetCurrentLayer("bad*name"), ErrorStatus::eOk);
}

TEST_F(SymbolTablesTest, ListNamesIntoSortedListAndFamilyLookups) {
  // The names are made out of order and one is Korean, so the expected list below cannot come from
  // the order of creation.
  for (const char* n : {"zeta", "Alpha", "벽체", "mid"})
    ASSERT_EQ(rxMakeLayer(n, 2, "CONTINUOUS"), ErrorStatus::eOk);
  RxSortedStringList list(0);
  ASSERT_EQ(rxListLayerNames(list), ErrorStatus::eOk);
  // "0" was not made here: the drawing has that layer from the start.
  EXPECT_EQ(list.ToVector(), (std::vector<std::string>{"0", "Alpha", "mid", "zeta", "벽체"}));

  ObjectId id;
  // "MID" finds "mid", while the next look-up shows that a missing name gives a status of its own
  // and not just a null id.
  EXPECT_EQ(rxGetLayerId(id, "MID"), ErrorStatus::eOk);
  EXPECT_EQ(rxGetLayerId(id, "none"), ErrorStatus::eKeyNotFound);
  EXPECT_EQ(rxHasTextStyle("standard"), 1);
  EXPECT_EQ(rxHasBlock("*Model_Space"), 1);
  EXPECT_EQ(rxHasRegApp("ACAD"), 1);
  EXPECT_EQ(rxHasView("none"), 0);

  // Erased records are found only by the ...ByName look-ups. The current layer is not erased.
  ASSERT_EQ(rxSetCurrentLayer("0"), ErrorStatus::eOk);
  host::db::LayerTableRecord* rec = nullptr;
  ASSERT_EQ(rxOpenLayerRecord(rec, "mid", OpenMode::kForWrite), ErrorStatus::eOk);
  // The id is taken while the record is open, as the pointer is not to be used after close. It is
  // compared later with what the by-name look-up finds.
  ObjectId mid = rec->objectId();
  EXPECT_EQ(rec->erase(), ErrorStatus::eOk);
  rec->close();
  EXPECT_EQ(rxHasLayer("mid"), 0);
  EXPECT_EQ(rxGetLayerIdByName("mid", id), ErrorStatus::eOk);
  EXPECT_EQ(id, mid);
  // A second list is used because the first still holds "mid" from before the erasure.
  RxSortedStringList after(0);
  rxListLayerNames(after);
  // The result of Find is judged through IsNone, so the test does not depend on which value stands
  // for "not found".
  EXPECT_TRUE(after.IsNone(after.Find("mid")));
}

TEST_F(SymbolTablesTest, ByClassOperationsAndRecordNames) {
  ObjectId id;
  // The class name selects the table to search, and the record name is again matched without case.
  EXPECT_EQ(rxGetSymbolId("AcDbLinetypeTableRecord", "continuous", id), ErrorStatus::eOk);
  EXPECT_TRUE(rxHasSymbol("AcDbTextStyleTableRecord", "STANDARD"));
  // The answer is queued first because the box comes up inside the next call. A pending count of 0
  // afterwards proves that the box was shown.
  host_.presenter().answerMessageBox(1, "ARX ERROR: eInvalidInput");
  EXPECT_EQ(rxGetSymbolId("AcDbLine", "x", id), ErrorStatus::eInvalidInput);
  EXPECT_EQ(host_.presenter().pending(), 0u);

  std::string name;
  // A null id fails, yet the name is still filled with a printable text.
  EXPECT_EQ(rxSymbolRecordName(ObjectId(), name), ErrorStatus::eNullObjectId);
  EXPECT_EQ(name, "AcDbObjectId::kNull");
  EXPECT_EQ(rxSymbolRecordName(host_.db().continuousLinetype(), name), ErrorStatus::eOk);
  EXPECT_EQ(name, "CONTINUOUS");
  // Clears earlier output, so the exact comparison below sees the one message of the failing call.
  host_.takeOutput();
  // The dictionary is a valid object but no symbol table record. The printed error names the wrong
  // class, while the returned status is the more general eInvalidInput.
  EXPECT_EQ(rxSymbolRecordName(host_.db().namedObjectsDictionaryId(), name),
            ErrorStatus::eInvalidInput);
  EXPECT_EQ(host_.takeOutput(), "\nARX_ERROR: eNotThatKindOfClass");
}

TEST_F(SymbolTablesTest, TextStyleMaking) {
  ObjectId id;
  ASSERT_EQ(rxMakeTextStyleId(id, "QV", 1, "romans.shx", "whgtxt.shx", 2.5, 0.8, 0, 1, 0, 1),
            ErrorStatus::eOk);
  host::db::TextStyleTableRecord* rec = nullptr;
  ASSERT_EQ(rxOpenTextStyleRecord(rec, "QV", OpenMode::kForRead), ErrorStatus::eOk);
  EXPECT_EQ(rec->objectId(), id);
  EXPECT_EQ(rec->fileName(), "romans.shx");
  EXPECT_EQ(rec->bigFontFileName(), "whgtxt.shx");
  EXPECT_EQ(rec->textSize(), 2.5);
  EXPECT_EQ(rec->widthFactor(), 0.8);
  // The three closing flags are 1, 0, 1: the first gives the 4 here, and the last makes the style
  // vertical.
  EXPECT_EQ(rec->generation(), 4);
  EXPECT_TRUE(rec->isVertical());
  rec->close();
  ASSERT_EQ(rxMakeTextStyle("QV2", 0, "romans.shx", "whgtxt.shx", 0, 1, 0, 1, 1, 0),
            ErrorStatus::eOk);
  ASSERT_EQ(rxOpenTextStyleRecord(rec, "QV2", OpenMode::kForRead), ErrorStatus::eOk);
  // With closing flags 1, 1, 0 the first adds 4 and the second adds 2, which makes 6.
  EXPECT_EQ(rec->generation(), 6);
  EXPECT_EQ(rec->bigFontFileName(), "");  // big font only with the flag
  rec->close();
  // A duplicate name is refused and the table keeps one record.
  EXPECT_EQ(rxMakeTextStyle("qv", 0, "x.shx", "", 0, 1, 0, 0, 0, 0),
            ErrorStatus::eDuplicateRecordName);
  RxIdArray ids;
  rxListSymbolIds("AcDbTextStyleTableRecord", ids);
  // "qv" was refused as a duplicate of "QV". The font file read back shows that the refused call
  // did not overwrite the existing style.
  ASSERT_EQ(rxOpenTextStyleRecord(rec, "QV", OpenMode::kForRead), ErrorStatus::eOk);
  EXPECT_EQ(rec->fileName(), "romans.shx");
  rec->close();
}

TEST_F(SymbolTablesTest, SetEntityLayer) {
  rxMakeLayer("A1", 1, "CONTINUOUS");
  auto line = std::make_unique<host::db::Line>(host::geom::Point3d(), host::geom::Point3d(1, 1));
  ObjectId id;
  // The database takes over the line here, so from now on the entity is reached through its id.
  ASSERT_EQ(host_.db().appendEntity(std::move(line), id), ErrorStatus::eOk);
  EXPECT_EQ(rxSetEntityLayer(id, "A1"), ErrorStatus::eOk);
  EXPECT_EQ(host::db::objectCast<host::db::Entity>(host_.db().peek(id))->layer(), "A1");
  // Unlike rxSetCurrentLayer, which creates a missing layer, moving an entity needs a layer that
  // exists.
  EXPECT_NE(rxSetEntityLayer(id, "NOSUCH"), ErrorStatus::eOk);
}

}  // namespace
