// Write, read and write again: the same text, and the same drawing in memory.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "host/db/attribute.h"
#include "host/db/entity.h"
#include "host/db/minsert.h"
#include "host/db/text.h"
#include "host/db/undo_journal.h"
#include "host/dxf/dxf_reader.h"
#include "host/dxf/dxf_writer.h"
#include "host/dxf/tests/sample_drawing.h"

namespace host::dxf {
namespace {

using namespace testing;

// The first line where two files differ, with a few lines of context, for failure messages.
std::string firstDifference(const std::string& a, const std::string& b) {
  std::istringstream x(a), y(b);
  std::string la, lb;
  int line = 0;
  std::vector<std::string> context;
  while (true) {
    bool ha = bool(std::getline(x, la)), hb = bool(std::getline(y, lb));
    ++line;
    if (!ha && !hb) return "no difference";
    if (!ha || !hb || la != lb) {
      std::string out = "line " + std::to_string(line) + ": \"" + la + "\" vs \"" + lb + "\"\n";
      for (const std::string& c : context)
        out += "  " + c + "\n";
      return out;
    }
    context.push_back(la);
    if (context.size() > 8) context.erase(context.begin());
  }
}

std::map<std::string, int> kindsIn(const db::Database& db, ObjectId block) {
  std::map<std::string, int> out;
  auto* btr = dynamic_cast<const db::BlockTableRecord*>(db.peek(block));
  if (!btr) return out;
  for (ObjectId id : btr->entities())
    if (const db::DbObject* o = db.peek(id); o && !o->isErased()) ++out[o->dxfName()];
  return out;
}

class RoundTrip : public ::testing::Test {
 protected:
  void SetUp() override {
    sample_ = makeSampleDrawing();
    ASSERT_EQ(writeDxf(*sample_.db, first_), ErrorStatus::eOk);
    ReadResult read = readDxf(first_);
    ASSERT_FALSE(read.error) << read.error->text();
    for (const std::string& w : read.warnings)
      ADD_FAILURE() << "warning: " << w;
    db_ = std::move(read.db);
  }
  SampleDrawing sample_;
  std::string first_;
  std::unique_ptr<db::Database> db_;
};

TEST_F(RoundTrip, WritingTheReadDrawingGivesTheSameText) {
  std::string second;
  ASSERT_EQ(writeDxf(*db_, second), ErrorStatus::eOk);
  EXPECT_TRUE(first_ == second) << firstDifference(first_, second);
}

TEST_F(RoundTrip, EveryKindComesBackInItsSpace) {
  EXPECT_EQ(kindsIn(*db_, db_->modelSpaceId()), sample_.modelSpaceKinds);
  EXPECT_EQ(kindsIn(*db_, db_->paperSpaceId()), (std::map<std::string, int>{{"LINE", 1}}));
  for (const KindSample& k : kindSamples()) {
    if (!db::ObjectFactory::instance().find(k.dxfName)) {
      std::printf("  (kind %s not in the host yet)\n", k.dxfName);
    }
  }
}

TEST_F(RoundTrip, KoreanNamesTextAndExtendedDataSurvive) {
  EXPECT_FALSE(db_->findRecord(db::Database::kLayerTable, "벽").isNull());
  EXPECT_FALSE(db_->findRecord(db::Database::kBlockTable, "문").isNull());
  bool sawText = false, sawXData = false;
  for (ObjectId id : db_->modelSpaceEntities()) {
    const db::DbObject* o = db_->peek(id);
    if (auto* t = dynamic_cast<const db::Text*>(o)) {
      EXPECT_EQ(t->textString(), "한글 문자 TEXT");
      EXPECT_EQ(static_cast<const db::Entity*>(o)->layer(), "치수");
      sawText = true;
    }
    if (const db::TypedValues* x = o->xdata().find("QV_APP")) {
      ASSERT_EQ(x->size(), 4u);
      EXPECT_EQ((*x)[0], TypedValue(1000, "문 번호 한글"));
      EXPECT_EQ((*x)[3], TypedValue(1010, Point3d(1, 2, 3)));
      auto* xdict = dynamic_cast<const db::Dictionary*>(db_->peek(o->extensionDictionary()));
      ASSERT_NE(xdict, nullptr);
      ObjectId note;
      ASSERT_EQ(xdict->getAt("QV_NOTE", note), ErrorStatus::eOk);
      auto* rec = dynamic_cast<const db::Xrecord*>(db_->peek(note));
      ASSERT_NE(rec, nullptr);
      EXPECT_EQ(rec->data().front(), TypedValue(1, "메모"));
      EXPECT_EQ(rec->ownerId(), xdict->objectId());
      sawXData = true;
    }
  }
  EXPECT_EQ(sawText, db::ObjectFactory::instance().find("TEXT") != nullptr);
  EXPECT_TRUE(sawXData);
}

TEST_F(RoundTrip, SubEntitiesFollowTheirParents) {
  int inserts = 0, polylines = 0;
  for (ObjectId id : db_->modelSpaceEntities()) {
    const db::DbObject* o = db_->peek(id);
    if (dynamic_cast<const db::MInsertBlock*>(o)) continue;
    if (auto* insert = dynamic_cast<const db::BlockReference*>(o)) {
      ++inserts;
      ASSERT_EQ(insert->attributes().size(), 1u);
      auto* a = dynamic_cast<const db::AttributeReference*>(db_->peek(insert->attributes()[0]));
      ASSERT_NE(a, nullptr);
      EXPECT_EQ(a->value(), "D-01 한글");
      EXPECT_EQ(a->ownerId(), id);
      EXPECT_FALSE(insert->seqEnd().isNull());
      EXPECT_EQ(insert->blockName(), "문");
    }
    if (auto* pline = dynamic_cast<const db::Polyline*>(o)) {
      ++polylines;
      EXPECT_EQ(pline->vertices().size(), 3u);
      EXPECT_EQ(db_->peek(pline->seqEnd())->ownerId(), id);
    }
  }
  EXPECT_EQ(inserts, 1);
  EXPECT_EQ(polylines, 1);
}

TEST_F(RoundTrip, DictionariesAndCustomObjectsComeBack) {
  auto* nod = dynamic_cast<const db::Dictionary*>(db_->peek(db_->namedObjectsDictionaryId()));
  ASSERT_NE(nod, nullptr);
  ObjectId infoId, groupId;
  ASSERT_EQ(nod->getAt("QV_INFO", infoId), ErrorStatus::eOk);
  EXPECT_EQ(nod->getAt("ACAD_GROUP", groupId), ErrorStatus::eOk);
  auto* info = dynamic_cast<const TestInfo*>(db_->peek(infoId));
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->title_, "도면 정보");
  EXPECT_EQ(info->scale_, 100);
  EXPECT_EQ(info->count_, 42);
  EXPECT_NE(first_.find("QV_TESTINFO\n  2\nQvTestInfo\n  3\nQV_TEST\n"), std::string::npos)
      << "the custom class is listed in CLASSES";
}

TEST_F(RoundTrip, ReadDrawingIsReadyForEditing) {
  EXPECT_TRUE(db_->isIndexing());
  EXPECT_TRUE(db_->undo().isRecording());
  EXPECT_EQ(db_->undo().stepCount(), 0u);
  EXPECT_TRUE(db_->unresolvedHandles().empty());
  // New objects get handles past every handle in the file.
  ObjectId id;
  ASSERT_EQ(db_->appendEntity(std::make_unique<db::Line>(Point3d(), Point3d(1, 1, 0)), id),
            ErrorStatus::eOk);
  EXPECT_GE(id.handle(), sample_.db->handleSeed());
}

}  // namespace
}  // namespace host::dxf
