#include "rxSelectionSet.h"

#include <gtest/gtest.h>

#include <memory>

#include "host/db/circle.h"
#include "host/db/database.h"
#include "host/db/layer_table_record.h"
#include "host/db/line.h"
#include "host/editor/input_source.h"
#include "host/editor/selection.h"
#include "host/editor/session.h"

namespace {

using host::db::ObjectId;
using host::geom::Point3d;

class RxSelectionSetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    doc = &session.newDocument();
    db = &doc->database();
    auto layer = std::make_unique<host::db::LayerTableRecord>();
    layer->setName("WALL");
    wallLayer = host::db::addRecordTo(*db, db->layerTableId(), std::move(layer));
    wallLine = line({0, 0}, {10, 0}, true);
    otherLine = line({0, 5}, {10, 5}, false);
    auto c = std::make_unique<host::db::Circle>(Point3d(20, 20), 2.0);
    c->setLayer(wallLayer);
    db->appendEntity(std::move(c), circle);
  }
  ObjectId line(Point3d a, Point3d b, bool onWall) {
    auto l = std::make_unique<host::db::Line>(a, b);
    if (onWall) l->setLayer(wallLayer);
    ObjectId id;
    db->appendEntity(std::move(l), id);
    return id;
  }
  std::vector<ObjectId> ids(const RxSelectionSet& set) {
    RxIdArray out;
    set.GetIds(out);
    return out;
  }

  host::editor::Session session;
  host::editor::Document* doc = nullptr;
  host::db::Database* db = nullptr;
  ObjectId wallLayer, wallLine, otherLine, circle;
};

TEST_F(RxSelectionSetTest, SelectionMethods) {
  RxSelectionSet set;
  EXPECT_EQ(set.Status(), 2);
  EXPECT_FALSE(set.IsValid());
  struct Case {
    const char* what;
    std::function<int(RxSelectionSet&)> select;
    std::vector<ObjectId> want;
  } cases[] = {
      {"window",
       [](RxSelectionSet& s) {
         return s.SelectWindow({-1, -1}, {11, 1});
       },
       {wallLine}},
      {"crossing",
       [](RxSelectionSet& s) {
         return s.SelectCrossing({5, -1}, {6, 6});
       },
       {wallLine, otherLine}},
      {"window polygon",
       [](RxSelectionSet& s) {
         return s.SelectWindowPolygon({{-1, 4}, {11, 4}, {11, 6}, {-1, 6}});
       },
       {otherLine}},
      {"crossing polygon",
       [](RxSelectionSet& s) {
         return s.SelectCrossingPolygon({{5, -1}, {6, -1}, {6, 1}});
       },
       {wallLine}},
      {"fence",
       [](RxSelectionSet& s) {
         return s.SelectFence({{5, -1}, {5, 6}});
       },
       {wallLine, otherLine}},
      {"at a point",
       [](RxSelectionSet& s) {
         return s.SelectAtPoint({22, 20});
       },
       {circle}},
      {"last", [](RxSelectionSet& s) { return s.SelectLast(); }, {circle}},
      {"all", [](RxSelectionSet& s) { return s.SelectAll(); }, {wallLine, otherLine, circle}},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(c.select(set), 0) << c.what;
    EXPECT_TRUE(set.IsValid());
    EXPECT_EQ(ids(set), c.want) << c.what;
    // Each selection frees the set held before it.
    EXPECT_EQ(host::editor::openSelectionSets(*doc), 1) << c.what;
  }
  ASSERT_EQ(set.SelectPrevious(), 0);
  EXPECT_EQ(ids(set), (std::vector<ObjectId>{wallLine, otherLine, circle}));
  host::editor::setImpliedSelection(*doc, {otherLine});
  ASSERT_EQ(set.SelectImplied(), 0);
  EXPECT_EQ(ids(set), (std::vector<ObjectId>{otherLine}));
  set.Free();
  EXPECT_EQ(host::editor::openSelectionSets(*doc), 0);
}

TEST_F(RxSelectionSetTest, AllWithAFilterOfTypeAndLayer) {
  RxResbufList filter;
  filter.AddTail(rxNewResbuf(0, std::string("LINE")));
  filter.AddTail(rxNewResbuf(8, std::string("WALL")));
  RxSelectionSet set;
  ASSERT_EQ(set.SelectAll(filter.Head()), 0);
  EXPECT_EQ(ids(set), (std::vector<ObjectId>{wallLine}));
}

TEST_F(RxSelectionSetTest, FailedAndCancelledSelections) {
  RxSelectionSet set;
  // A window that finds nothing leaves an empty set.
  EXPECT_EQ(set.SelectWindow({100, 100}, {200, 200}), 1);
  EXPECT_TRUE(set.IsValid());
  EXPECT_EQ(set.Length(), 0);
  RxSelectionSetIterator empty(set);
  EXPECT_TRUE(empty.Done());
  // A point list that cannot be made selects nothing.
  EXPECT_EQ(set.SelectFence({}), 2);
  EXPECT_FALSE(set.IsValid());
  EXPECT_EQ(host::editor::openSelectionSets(*doc), 0);
  // Cancel holds no set; any other failure an empty one.
  EXPECT_EQ(set.SetStatus(host::RTCAN), 2);
  EXPECT_FALSE(set.IsValid());
  EXPECT_EQ(set.SetStatus(host::RTERROR), 1);
  EXPECT_TRUE(set.IsValid());
  set.Free();
  EXPECT_EQ(set.Length(), 0);
  EXPECT_NE(session.transcript().text().find("\nERROR: Invalid selection set!"), std::string::npos);
}

TEST_F(RxSelectionSetTest, MembersByIndexNameAndId) {
  RxSelectionSet set;
  ASSERT_EQ(set.SelectAll(), 0);
  RxSelectionSetIterator it(set);
  std::vector<int> visited;
  for (; !it.Done(); it.Next()) {
    ObjectId id;
    ASSERT_EQ(it.GetId(id), 0);
    host::db::Entity* e = it.Open(host::db::OpenMode::kForRead);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->objectId(), id);
    e->close();
    visited.push_back(it.Index());
  }
  EXPECT_EQ(visited, (std::vector<int>{0, 1, 2}));

  RxEntityName name;
  EXPECT_EQ(set.GetName(2, name), 0);
  EXPECT_EQ(set.GetName(3, name), 3);
  EXPECT_EQ(set.OpenAt(3, host::db::OpenMode::kForRead), nullptr);
  ObjectId id;
  EXPECT_EQ(set.GetId(3, id), 3);

  EXPECT_EQ(set.RemoveId(otherLine), host::RTNORM);
  EXPECT_FALSE(set.ContainsId(otherLine));
  EXPECT_EQ(set.Length(), 2);
  EXPECT_EQ(set.AddId(otherLine), host::RTNORM);
  EXPECT_TRUE(set.ContainsName(otherLine));
  // The null id has no entity name: its status comes back and the set stays as it was.
  EXPECT_NE(set.AddId(ObjectId()), host::RTNORM);
  EXPECT_EQ(set.Length(), 3);

  short marker = -1;
  ASSERT_EQ(set.GetPickPoint(0, id, marker), 0);
  EXPECT_EQ(id, wallLine);
  EXPECT_EQ(marker, 0);
  EXPECT_EQ(set.GetPickPoint(7, id, marker), 3);
}

TEST_F(RxSelectionSetTest, UserSelectionAnsweredOrCancelled) {
  using host::editor::InputToken;
  host::editor::QueueInput input{InputToken::of(wallLine), InputToken::enter(),
                                 InputToken::cancel()};
  session.pushInput(input);
  RxSelectionSet set;
  ASSERT_EQ(set.UserSelect(), 0);
  EXPECT_EQ(ids(set), (std::vector<ObjectId>{wallLine}));
  // Escape: no set is held, and the one held before is freed.
  EXPECT_EQ(set.UserSelect(), 2);
  EXPECT_FALSE(set.IsValid());
  EXPECT_EQ(host::editor::openSelectionSets(*doc), 0);
  session.popInput();
}

// Without a session the refusal is still answered with 0 and nothing is dereferenced.
TEST(RxSelectionSetNoSession, LengthOfAnUnknownSet) {
  ASSERT_FALSE(host::editor::Session::exists());
  RxSelectionSet set;
  EXPECT_EQ(set.Length(), 0);
  RxSelectionSetIterator it(set);
  EXPECT_TRUE(it.Done());
}

}  // namespace
