// Dictionaries, block records, spaces and appends.
#include <gtest/gtest.h>

#include "host/db/line.h"
#include "rxBlockRecords.h"
#include "rxDictionaries.h"
#include "rxTextStyleFonts.h"
#include "testing/headless_host.h"

using host::ErrorStatus;
using host::db::ObjectId;
using host::db::OpenMode;
using host::geom::Point3d;

namespace {

// The test framework builds a new fixture for each test, so each one starts with its own host and
// drawing. The helpers under test take no host argument.
class DictionariesTest : public ::testing::Test {
 protected:
  qvtest::HeadlessHost host_;
  // Builds an entity that belongs to no drawing yet. The caller owns it until it is moved into an
  // append call.
  std::unique_ptr<host::db::Entity> line() {
    return std::make_unique<host::db::Line>(Point3d(), Point3d(1, 0));
  }
};

TEST_F(DictionariesTest, NamedDictionariesAreFoundOrMadeOnRequest) {
  // Drops what the host has printed so far, so that the empty-output check below covers the failed
  // lookup alone.
  host_.takeOutput();
  auto* nod = rxGetNamedObjectsDict(OpenMode::kForWrite);
  ASSERT_NE(nod, nullptr);
  EXPECT_EQ(rxGetOrMakeDictionary("QV_MISSING", false, *nod), nullptr);
  EXPECT_EQ(host_.takeOutput(), "");  // quietly
  auto* made = rxGetOrMakeDictionary("QV_SET", true, *nod);
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->isWriteEnabled());
  ObjectId setId = made->objectId();
  // The calls below take names or ids and open the dictionaries themselves, so both pointers are
  // closed first; an object still held for write could not be opened again.
  made->close();
  nod->close();

  // The entry was made as "QV_SET" and is found as "qv_set": the letter case of a key does not
  // matter.
  EXPECT_EQ(rxGetNamedDictionaryId("qv_set", false), setId);
  EXPECT_TRUE(rxGetNamedDictionaryId("QV_OTHER", false).isNull());
  ObjectId other = rxGetNamedDictionaryId("QV_OTHER", true);
  EXPECT_FALSE(other.isNull());

  auto* sub = rxOpenOrMakeSubDictionary("INNER", true, setId);
  ASSERT_NE(sub, nullptr);
  ObjectId inner = sub->objectId();
  sub->close();
  auto* read = rxOpenSubDictionary("INNER", setId);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->objectId(), inner);
  EXPECT_FALSE(read->isWriteEnabled());
  read->close();
  // A null owner id and an unknown name give the same null pointer, so a caller tests the result
  // before using or closing it.
  EXPECT_EQ(rxOpenSubDictionary("INNER", ObjectId()), nullptr);
  EXPECT_EQ(rxOpenSubDictionary("NONE", setId), nullptr);

  auto* named = rxOpenNamedDictionary("QV_SET");
  ASSERT_NE(named, nullptr);
  named->close();
  EXPECT_EQ(rxOpenNamedDictionary("NONE"), nullptr);

  std::string name;
  EXPECT_TRUE(rxGetDictionaryEntryName(inner, name));
  EXPECT_EQ(name, "INNER");
  // A layer is a valid object but not a dictionary entry, so the answer is false.
  EXPECT_FALSE(rxGetDictionaryEntryName(host_.db().layerZero(), name));

  RxSortedStringList names(0);
  EXPECT_EQ(rxListDictionaryNames(rxGetNamedObjectsDictId(), names), ErrorStatus::eOk);
  EXPECT_FALSE(names.IsNone(names.Find("QV_SET")));
  EXPECT_FALSE(names.IsNone(names.Find("QV_OTHER")));
  // Every dictionary was closed again.
  EXPECT_NE(rxGetNamedObjectsDict(OpenMode::kForWrite), nullptr);
}

TEST_F(DictionariesTest, CreatingInAReadOnlyDictionaryReportsAndGivesNull) {
  auto* nod = rxGetNamedObjectsDict(OpenMode::kForRead);
  ASSERT_NE(nod, nullptr);
  // The expected message box is scripted before the call that raises it. The later check that
  // nothing is pending proves the box was shown.
  host_.presenter().answerMessageBox(1, "Could not create new dictionary \"QV_X\".");
  host_.takeOutput();
  EXPECT_EQ(rxGetOrMakeDictionary("QV_X", true, *nod), nullptr);
  EXPECT_EQ(host_.takeOutput(), "\nARX_ERROR: eNotOpenForWrite");
  EXPECT_EQ(host_.presenter().pending(), 0u);
  nod->close();
}

TEST_F(DictionariesTest, ExtensionDictionaries) {
  ObjectId id;
  ASSERT_EQ(rxAppendToModelSpaceId(id, line()), ErrorStatus::eOk);
  // Write access is needed because making the dictionary also changes the entity, which then holds
  // the dictionary's id.
  auto* ent = rxOpenEntity(id, OpenMode::kForWrite);
  ASSERT_NE(ent, nullptr);
  EXPECT_EQ(rxOpenExtensionDictionary(*ent), nullptr);
  EXPECT_EQ(rxGetExtensionDictionary(*ent, false), nullptr);
  auto* ext = rxGetExtensionDictionary(*ent, true);
  ASSERT_NE(ext, nullptr);
  EXPECT_EQ(ext->objectId(), ent->extensionDictionary());
  // Closed before the next call opens the same dictionary again by way of the entity.
  ext->close();
  auto* again = rxOpenExtensionDictionary(*ent);
  ASSERT_NE(again, nullptr);
  again->close();
  ent->close();
}

TEST_F(DictionariesTest, OpenOrMakeBlockEmptiesAnExistingDefinition) {
  host::db::BlockTableRecord* rec = nullptr;
  ObjectId first;
  ASSERT_EQ(rxOpenOrMakeBlockRecord("DOOR", rec, first), ErrorStatus::eOk);
  ObjectId e1, e2;
  ASSERT_EQ(rec->appendEntity(line(), e1), ErrorStatus::eOk);
  ASSERT_EQ(rec->appendEntity(line(), e2), ErrorStatus::eOk);
  rec->close();

  ObjectId again;
  // The second call differs in letter case and still reaches the first record. The record keeps
  // its id while its two lines are erased, so ids taken earlier remain usable but the contents
  // start empty.
  ASSERT_EQ(rxOpenOrMakeBlockRecord("door", rec, again), ErrorStatus::eOk);
  EXPECT_EQ(again, first);
  EXPECT_TRUE(e1.isErased());
  EXPECT_TRUE(e2.isErased());
  EXPECT_TRUE(rec->isWriteEnabled());
  rec->close();

  // Without a name each call makes another anonymous record, so two calls never share a
  // definition.
  ObjectId anon1, anon2;
  ASSERT_EQ(rxMakeBlockRecordId(anon1), ErrorStatus::eOk);
  ASSERT_EQ(rxMakeBlockRecordId(anon2), ErrorStatus::eOk);
  EXPECT_NE(anon1, anon2);
  EXPECT_EQ(host_.db().recordName(anon1).substr(0, 2), "*U");

  host_.takeOutput();
  EXPECT_EQ(rxOpenBlockRecord("NONE", rec, OpenMode::kForRead), ErrorStatus::eKeyNotFound);
  EXPECT_EQ(host_.takeOutput(), "");  // quietly
}

TEST_F(DictionariesTest, CurrentSpaceFollowsTilemodeAndViewport) {
  auto& s = host_.session();
  auto* doc = s.currentDocument();
  struct Case {
    int tilemode, cvport;
    bool paper;
  };
  // TILEMODE 1 means model space whatever CVPORT holds. With TILEMODE 0, viewport 1 is the paper
  // itself, and viewport 2 looks through into model space.
  for (const Case& c : {Case{1, 2, false}, Case{0, 1, true}, Case{0, 2, false}}) {
    host_.db().header().set("TILEMODE", host::db::TypedValue(70, c.tilemode));
    s.sysvars().set(doc, "CVPORT", host::db::TypedValue(5003, c.cvport), true);
    EXPECT_EQ(rxCheckNotPaperSpace(nullptr, false), c.paper) << c.tilemode << c.cvport;
    auto* space = rxOpenCurrentSpace(OpenMode::kForRead);
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->objectId(), c.paper ? host_.db().paperSpaceId() : host_.db().modelSpaceId());
    space->close();
  }
  // The message only in paper space.
  s.sysvars().set(doc, "CVPORT", host::db::TypedValue(5003, 1), true);
  // TILEMODE is still 0 from the last row, so CVPORT 1 alone puts the drawing in paper space here.
  host_.presenter().answerMessageBox(1, "This command is not allowed in Paper Space.");
  EXPECT_TRUE(rxCheckNotPaperSpace(nullptr, true));
  EXPECT_EQ(host_.presenter().pending(), 0u);
  EXPECT_FALSE(host_.presenter().failed());
}

// A drawing read without a session (a batch reader) has no current viewport: not paper space.
TEST(PaperSpaceCheck, DatabaseWithoutASessionIsNotInPaperSpace) {
  host::db::Database db;
  db.header().set("TILEMODE", host::db::TypedValue(70, 0));
  EXPECT_FALSE(rxCheckNotPaperSpace(&db, true));
}

TEST_F(DictionariesTest, AppendsReportRefusals) {
  ObjectId id;
  EXPECT_EQ(rxAddToPaperSpaceId(id, line()), ErrorStatus::eOk);
  EXPECT_EQ(host_.db().peek(id)->ownerId(), host_.db().paperSpaceId());
  host_.takeOutput();
  EXPECT_EQ(rxAddToModelSpace(nullptr), ErrorStatus::eInvalidInput);
  EXPECT_EQ(host_.takeOutput(),
            "\nERROR: Could not append entity to ModelSpace.\nARX_ERROR: eInvalidInput");
  // Model space held open for write elsewhere: the space cannot be opened.
  auto* ms = rxOpenModelSpace(OpenMode::kForWrite);
  // While this pointer is open, the append below must fail. Closing it afterwards releases model
  // space.
  ASSERT_NE(ms, nullptr);
  EXPECT_EQ(rxAppendToModelSpace(line()), ErrorStatus::eInvalidInput);
  ms->close();
}

TEST_F(DictionariesTest, TextStyleFontNamesFillAnyStyleObject) {
  // This local struct shares no base class with the library's styles, so it shows that the
  // function needs only matching member names. The -1 values mark sizes that were never set, and
  // updates counts the final call.
  struct Style {
    std::string font, big;
    double size = -1, width = -1, oblique = -1;
    int updates = 0;
    void setFontFile(const std::string& f) { font = f; }
    void setBigFontFile(const std::string& f) { big = f; }
    void setTextSize(double v) { size = v; }
    void setWidthFactor(double v) { width = v; }
    void setObliqueAngle(double v) { oblique = v; }
    void update() { ++updates; }
  } style;
  ObjectId standard = host_.db().findRecord(host::db::Database::kTextStyleTable, "STANDARD");
  EXPECT_EQ(rxTextStyleFontNames(style, standard), ErrorStatus::eOk);
  EXPECT_EQ(style.updates, 1);
  EXPECT_EQ(style.width, 1.0);
  // A layer id is no text style: the call fails and must not reach update(), which would apply
  // half-filled settings.
  Style untouched;
  EXPECT_NE(rxTextStyleFontNames(untouched, host_.db().layerZero()), ErrorStatus::eOk);
  EXPECT_EQ(untouched.updates, 0);
}

}  // namespace
