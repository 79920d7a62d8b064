/*
 * Exercises deepCloneObjects, which copies entities inside one database together with what they
 * own, and detachedCopy, which makes a free-standing entity outside it. A small entity class that
 * refers to another object is registered with the object factory, so that reference remapping can
 * be tested apart from ownership. After a clone the tests use the IdMap to go from an original to
 * its copy, then compare owners, references and data. Refusals and undo are checked as well, since
 * a clone has to happen completely or leave no trace.
 */
#include <gtest/gtest.h>

#include "host/db/block_table_record.h"
#include "host/db/database.h"
#include "host/db/deep_clone.h"
#include "host/db/dictionary.h"
#include "host/db/entity_copy.h"
#include "host/db/entity_data.h"
#include "host/db/line.h"
#include "host/db/object_factory.h"
#include "host/db/polyline.h"
#include "host/db/undo_journal.h"
#include "host/db/xrecord.h"

using namespace host;
using namespace host::db;
using host::geom::Point3d;

namespace {

// An entity that refers to another object (as a leader refers to its annotation).
class Pointer : public Entity {
 public:
  // Declaring the private copy constructor below suppresses the implicit default one, which the
  // factory and the fixture need.
  Pointer() = default;
  const char* dxfName() const override { return "QV_TEST_POINTER"; }
  const char* className() const override { return "QvTestPointer"; }
  std::unique_ptr<DbObject> clone() const override {
    // std::make_unique could not reach the private copy constructor, so new is used from inside
    // the class.
    return std::unique_ptr<DbObject>(new Pointer(*this));
  }
  ErrorStatus transformBy(const geom::Matrix3d& m) override {
    at = m.apply(at);
    return ErrorStatus::eOk;
  }
  bool extents(geom::Extents3d& out) const override {
    out = geom::Extents3d(at, at);
    return true;
  }
  // Binds the members to groups 10 and 340. The table is static, so it is built at the first call
  // and shared by later ones.
  const FieldTable& kindFields() const override {
    static const FieldTable table{
        {"QvTestPointer", {field<&Pointer::at>(10, "at"), field<&Pointer::target>(340, "target")}}};
    return table;
  }
  // The base class remaps its own references first. The mapped id is stored unconditionally, so
  // the map has to return an id it does not know unchanged; otherwise a pointer cloned alone would
  // lose its target.
  void remapReferences(const std::function<ObjectId(ObjectId)>& map) override {
    Entity::remapReferences(map);
    target = map(target);
  }

  Point3d at;
  ObjectId target;

 private:
  Pointer(const Pointer&) = default;
};

class DeepClone : public ::testing::Test {
 protected:
  void SetUp() override {
    // The factory is one instance for the whole process, so the class is added per test and
    // removed in TearDown; otherwise the registration would outlast the test.
    ObjectFactory::instance().add(ClassInfo{"QV_TEST_POINTER", "QvTestPointer", "QVTEST", true,
                                            true, [] { return std::make_unique<Pointer>(); }});
  }
  void TearDown() override { ObjectFactory::instance().remove("QV_TEST_POINTER"); }

  // A null block id puts the line in model space, which the entity counts below rely on.
  ObjectId line(Point3d a, Point3d b, ObjectId block = ObjectId()) {
    ObjectId id;
    EXPECT_EQ(db.appendEntity(std::make_unique<Line>(a, b), id, block), ErrorStatus::eOk);
    return id;
  }
  ObjectId pointer(ObjectId target) {
    auto p = std::make_unique<Pointer>();
    p->at = Point3d(1, 1);
    p->target = target;
    ObjectId id;
    EXPECT_EQ(db.appendEntity(std::move(p), id), ErrorStatus::eOk);
    return id;
  }
  template <class T>
  const T* get(ObjectId id) const {
    return objectCast<T>(db.peek(id));
  }

  Database db;
};

TEST_F(DeepClone, CopiesGetNewHandlesInTheOwnerBlock) {
  ObjectId a = line({0, 0}, {5, 0});
  ObjectId paper = line({1, 1}, {2, 2}, db.paperSpaceId());
  {
    Line* l = nullptr;
    ASSERT_EQ(db.open(l, a, OpenMode::kForWrite), ErrorStatus::eOk);
    l->setColorIndex(4);
    l->xdata().set("ACAD", {{1000, "keep"}});
    l->close();
  }
  IdMap map;
  ASSERT_EQ(deepCloneObjects({a, paper}, db.modelSpaceId(), map), ErrorStatus::eOk);
  ObjectId copy = map.lookup(a);
  ASSERT_FALSE(copy.isNull());
  EXPECT_NE(copy, a);
  EXPECT_NE(copy.handle(), a.handle());
  EXPECT_EQ(db.peek(copy)->ownerId(), db.modelSpaceId());
  EXPECT_EQ(get<Line>(copy)->endPoint(), Point3d(5, 0));
  EXPECT_EQ(get<Line>(copy)->colorIndex(), 4);
  EXPECT_EQ(get<Line>(copy)->xdata().toList(), (TypedValues{{1001, "ACAD"}, {1000, "keep"}}));
  // A paper-space entity cloned into model space belongs to model space.
  EXPECT_FALSE(get<Entity>(map.lookup(paper))->inPaperSpace());
  // An id that was not cloned looks up as null and not as itself.
  EXPECT_EQ(map.lookup(db.layerZero()), ObjectId());
  // The original line and both copies; the paper-space original stays where it was.
  EXPECT_EQ(db.modelSpaceEntities().size(), 3u);

  // Into a named block.
  auto rec = std::make_unique<BlockTableRecord>();
  rec->setName("PART");
  ObjectId part = addRecordTo(db, db.blockTableId(), std::move(rec));
  IdMap intoBlock;
  ASSERT_EQ(deepCloneObjects({a}, part, intoBlock), ErrorStatus::eOk);
  EXPECT_EQ(get<BlockTableRecord>(part)->entities(), std::vector<ObjectId>{intoBlock.lookup(a)});
  EXPECT_EQ(db.peek(intoBlock.lookup(a))->ownerId(), part);
}

TEST_F(DeepClone, ReferencesFollowTheCopiesOrStayOnTheOriginals) {
  ObjectId target = line({0, 0}, {1, 0});
  ObjectId p = pointer(target);
  struct Case {
    const char* name;
    bool withTarget;
  };
  for (Case c : {Case{"target cloned too", true}, Case{"pointer alone", false}}) {
    IdMap map;
    std::vector<ObjectId> ids{p};
    if (c.withTarget) ids.insert(ids.begin(), target);
    ASSERT_EQ(deepCloneObjects(ids, db.modelSpaceId(), map), ErrorStatus::eOk) << c.name;
    // With the target in the list the copy must point at the target's copy. Alone, it keeps
    // pointing at the original, as there is no copy to follow.
    ObjectId expected = c.withTarget ? map.lookup(target) : target;
    EXPECT_EQ(get<Pointer>(map.lookup(p))->target, expected) << c.name;
    EXPECT_EQ(get<Pointer>(p)->target, target) << c.name;
  }
}

TEST_F(DeepClone, OwnedObjectsComeAlong) {
  ObjectId pline;
  {
    ObjectId id;
    ASSERT_EQ(entmake(db, {{0, "POLYLINE"}, {66, 1}}, id), ErrorStatus::eOk);
    // The ids reported for the header and the vertices are not kept; the one that matters comes
    // from SEQEND, which reports the finished polyline.
    for (Point3d p : {Point3d(0, 0), Point3d(4, 0), Point3d(4, 3)})
      ASSERT_EQ(entmake(db, {{0, "VERTEX"}, TypedValue(10, p)}, id), ErrorStatus::eOk);
    ASSERT_EQ(entmake(db, {{0, "SEQEND"}}, pline), ErrorStatus::eOk);
  }
  ObjectId tagged = line({0, 0}, {1, 1});
  ObjectId record;
  {
    Line* l = nullptr;
    ASSERT_EQ(db.open(l, tagged, OpenMode::kForWrite), ErrorStatus::eOk);
    ASSERT_EQ(l->createExtensionDictionary(), ErrorStatus::eOk);
    // The dictionary's id is read before the line is closed, then the dictionary is opened on its
    // own to receive the record.
    ObjectId dictId = l->extensionDictionary();
    l->close();
    Dictionary* dict = nullptr;
    ASSERT_EQ(db.open(dict, dictId, OpenMode::kForWrite), ErrorStatus::eOk);
    auto xr = std::make_unique<Xrecord>();
    xr->setData({{1, "문틀"}, {40, 2.5}});
    ASSERT_EQ(dict->setAt("QV_DATA", std::move(xr), record), ErrorStatus::eOk);
    dict->close();
  }

  IdMap map;
  ASSERT_EQ(deepCloneObjects({pline, tagged}, db.modelSpaceId(), map), ErrorStatus::eOk);

  auto* src = get<Polyline>(pline);
  auto* copy = get<Polyline>(map.lookup(pline));
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->vertices().size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NE(copy->vertices()[i], src->vertices()[i]);
    // The map also covers owned objects that were not in the id list, so vertices, the SEQEND and
    // the dictionary's record can be looked up the same way.
    EXPECT_EQ(copy->vertices()[i], map.lookup(src->vertices()[i]));
    EXPECT_EQ(db.peek(copy->vertices()[i])->ownerId(), copy->objectId());
    EXPECT_EQ(get<Vertex>(copy->vertices()[i])->location(),
              get<Vertex>(src->vertices()[i])->location());
  }
  EXPECT_EQ(copy->seqEnd(), map.lookup(src->seqEnd()));
  EXPECT_EQ(db.peek(copy->seqEnd())->ownerId(), copy->objectId());

  ObjectId taggedCopy = map.lookup(tagged);
  ObjectId dictCopy = db.peek(taggedCopy)->extensionDictionary();
  ASSERT_FALSE(dictCopy.isNull());
  EXPECT_NE(dictCopy, get<Line>(tagged)->extensionDictionary());
  EXPECT_EQ(db.peek(dictCopy)->ownerId(), taggedCopy);
  // The dictionary's reactor must name the copied line; left unmapped it would still point at the
  // original.
  EXPECT_EQ(db.peek(dictCopy)->persistentReactors(), std::vector<ObjectId>{taggedCopy});
  ObjectId recordCopy;
  ASSERT_EQ(get<Dictionary>(dictCopy)->getAt("QV_DATA", recordCopy), ErrorStatus::eOk);
  EXPECT_NE(recordCopy, record);
  EXPECT_EQ(recordCopy, map.lookup(record));
  EXPECT_EQ(db.peek(recordCopy)->ownerId(), dictCopy);
  EXPECT_EQ(get<Xrecord>(recordCopy)->data(), get<Xrecord>(record)->data());
}

TEST_F(DeepClone, RefusalsMakeNothing) {
  ObjectId a = line({0, 0}, {1, 0});
  ObjectId gone = line({0, 0}, {2, 0});
  ASSERT_EQ(entdel(gone), ErrorStatus::eOk);
  Database other;
  ObjectId foreign;
  ASSERT_EQ(other.appendEntity(std::make_unique<Line>(Point3d(0, 0), Point3d(1, 1)), foreign),
            ErrorStatus::eOk);
  struct Case {
    const char* name;
    std::vector<ObjectId> ids;
    ObjectId owner;
    ErrorStatus expected;
  };
  // Where a list mixes good and bad ids, the good one comes first, so a clone that worked entity
  // by entity would already have made a copy before meeting the bad one.
  const Case cases[] = {
      {"erased", {a, gone}, db.modelSpaceId(), ErrorStatus::eWasErased},
      {"other database", {a, foreign}, db.modelSpaceId(), ErrorStatus::eInvalidInput},
      {"owner not a block", {a}, db.layerZero(), ErrorStatus::eNotThatKindOfClass},
      {"not an entity", {db.layerZero()}, db.modelSpaceId(), ErrorStatus::eNotThatKindOfClass},
  };
  for (const Case& c : cases) {
    // Slot count and map are both checked, which catches an object created before the refusal.
    std::size_t slots = db.slotCount();
    IdMap map;
    EXPECT_EQ(deepCloneObjects(c.ids, c.owner, map), c.expected) << c.name;
    EXPECT_EQ(db.slotCount(), slots) << c.name;
    EXPECT_TRUE(map.map.empty()) << c.name;
  }
}

TEST_F(DeepClone, OneUndoStep) {
  ObjectId a = line({0, 0}, {1, 0});
  ObjectId b = line({0, 0}, {0, 1});
  IdMap map;
  ASSERT_EQ(deepCloneObjects({a, b}, db.modelSpaceId(), map), ErrorStatus::eOk);
  // One step back removes both copies. The lines appended earlier belong to older steps and
  // remain. The map keeps its ids, but they no longer name valid objects.
  ASSERT_EQ(db.undo().undo(1), ErrorStatus::eOk);
  EXPECT_FALSE(map.lookup(a).isValid());
  EXPECT_FALSE(map.lookup(b).isValid());
  EXPECT_EQ(db.modelSpaceEntities(), (std::vector<ObjectId>{a, b}));
}

}  // namespace

// A detached copy is a new object: it keeps the geometry, properties and extended data, but
// none of the source's identity (id, handle, owner, erased state, extension dictionary,
// reactors), and joins the drawing as a new entity.
TEST_F(DeepClone, DetachedCopiesOwnNothingOfTheirSource) {
  ObjectId a = line({0, 0}, {5, 0});
  {
    Line* l = nullptr;
    ASSERT_EQ(db.open(l, a, OpenMode::kForWrite), ErrorStatus::eOk);
    l->setColorIndex(4);
    l->xdata().set("ACAD", {{1000, "keep"}});
    ASSERT_EQ(l->createExtensionDictionary(), ErrorStatus::eOk);
    // Gives the source a reactor, so that the empty list on the copy proves something.
    l->persistentReactors().push_back(db.modelSpaceId());
    l->close();
  }
  std::unique_ptr<Entity> copy = detachedCopy(*get<Line>(a));
  ASSERT_TRUE(copy);
  EXPECT_TRUE(copy->objectId().isNull());
  EXPECT_TRUE(copy->ownerId().isNull());
  EXPECT_TRUE(copy->extensionDictionary().isNull());
  EXPECT_TRUE(copy->persistentReactors().empty());
  EXPECT_FALSE(copy->isWriteEnabled());
  EXPECT_EQ(copy->colorIndex(), 4);
  EXPECT_EQ(copy->xdata().toList(), (TypedValues{{1001, "ACAD"}, {1000, "keep"}}));
  // The copy is moved while it is outside the database, so it needs no opening for write. It goes
  // from (0,0) to (0,10) and the source stays put.
  ASSERT_EQ(copy->transformBy(geom::Matrix3d::translation({0, 10, 0})), ErrorStatus::eOk);
  ObjectId id;
  ASSERT_EQ(db.appendEntity(std::move(copy), id), ErrorStatus::eOk);
  EXPECT_NE(id.handle(), a.handle());
  EXPECT_EQ(get<Line>(id)->startPoint(), Point3d(0, 10));
  EXPECT_EQ(get<Line>(a)->startPoint(), Point3d(0, 0));
  EXPECT_FALSE(get<Line>(a)->extensionDictionary().isNull());
}
