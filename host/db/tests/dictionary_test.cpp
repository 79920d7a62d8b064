/*
 * Covers Dictionary, the object that keeps other objects under names, and Xrecord, the object that
 * stores a list of typed groups. The fixture enters a new dictionary in the named-object
 * dictionary and returns it open for write, so a test makes its changes, calls close, and can then
 * read the result through peek. Lookup, replacement and ownership come first, then the group lists
 * written by dxfOutFields and read back by dxfInFields. Undo and the extension dictionary of an
 * entity are covered too.
 */
#include <gtest/gtest.h>

#include "host/db/database.h"
#include "host/db/dictionary.h"
#include "host/db/line.h"
#include "host/db/list_filer.h"
#include "host/db/object_factory.h"
#include "host/db/undo_journal.h"
#include "host/db/xrecord.h"

using namespace host;
using namespace host::db;
using host::geom::Point3d;

namespace {

// The record is not yet in a database and has no owner; entering it through setAt gives it both.
std::unique_ptr<Xrecord> xrecordOf(TypedValues data) {
  auto x = std::make_unique<Xrecord>();
  EXPECT_EQ(x->setData(std::move(data)), ErrorStatus::eOk);
  return x;
}

class DictionaryFixture : public ::testing::Test {
 protected:
  // A dictionary entered in the named-object dictionary, open for write.
  Dictionary* openNew(const char* name) {
    // setAt reports an id and no pointer, so the new dictionary is opened again by that id. The
    // caller must close it.
    Dictionary* nod = nullptr;
    EXPECT_EQ(db.open(nod, db.namedObjectsDictionaryId(), OpenMode::kForWrite), ErrorStatus::eOk);
    ObjectId id;
    EXPECT_EQ(nod->setAt(name, std::make_unique<Dictionary>(), id), ErrorStatus::eOk);
    nod->close();
    Dictionary* d = nullptr;
    EXPECT_EQ(db.open(d, id, OpenMode::kForWrite), ErrorStatus::eOk);
    return d;
  }
  std::vector<std::string> names(const Dictionary& d) {
    std::vector<std::string> out;
    for (const auto& e : d.entries())
      out.push_back(e.name);
    return out;
  }
  Database db;
};

TEST_F(DictionaryFixture, KeysIgnoreCaseAndKeepInsertionOrder) {
  Dictionary* d = openNew("QV_TEST");
  ObjectId beta, alpha, gamma;
  ASSERT_EQ(d->setAt("Beta", xrecordOf({{1, "b"}}), beta), ErrorStatus::eOk);
  ASSERT_EQ(d->setAt("alpha", xrecordOf({{1, "a"}}), alpha), ErrorStatus::eOk);
  ASSERT_EQ(d->setAt("도면정보", xrecordOf({{1, "g"}}), gamma), ErrorStatus::eOk);
  EXPECT_EQ(names(*d), (std::vector<std::string>{"Beta", "alpha", "도면정보"}));

  ObjectId id;
  EXPECT_EQ(d->getAt("ALPHA", id), ErrorStatus::eOk);
  EXPECT_EQ(id, alpha);
  EXPECT_EQ(d->getAt("beta", id), ErrorStatus::eOk);
  EXPECT_EQ(id, beta);
  EXPECT_EQ(d->getAt("delta", id), ErrorStatus::eKeyNotFound);
  EXPECT_TRUE(id.isNull());
  EXPECT_EQ(db.peek(alpha)->ownerId(), d->objectId());

  // Setting a key again replaces the entry in place and erases the object it owned.
  ObjectId beta2;
  ASSERT_EQ(d->setAt("BETA", xrecordOf({{1, "b2"}}), beta2), ErrorStatus::eOk);
  // The key keeps its place and its first spelling: setting BETA leaves Beta in the list.
  EXPECT_EQ(names(*d), (std::vector<std::string>{"Beta", "alpha", "도면정보"}));
  EXPECT_EQ(d->getAt("beta", id), ErrorStatus::eOk);
  EXPECT_EQ(id, beta2);
  EXPECT_TRUE(beta.isErased());

  std::string name;
  EXPECT_EQ(d->nameAt(gamma, name), ErrorStatus::eOk);
  EXPECT_EQ(name, "도면정보");
  // The new key is compared without case as well, so beta clashes with the existing Beta, and
  // alpha keeps its name for the rename that follows.
  EXPECT_EQ(d->setName("ALPHA", "beta"), ErrorStatus::eDuplicateKey);
  EXPECT_EQ(d->setName("ALPHA", "Omega"), ErrorStatus::eOk);
  EXPECT_TRUE(d->has("omega"));
  ObjectId removed;
  EXPECT_EQ(d->remove("OMEGA", removed), ErrorStatus::eOk);
  EXPECT_EQ(removed, alpha);
  EXPECT_FALSE(alpha.isErased());  // removing leaves the object to the caller
  EXPECT_EQ(d->remove("omega"), ErrorStatus::eKeyNotFound);

  ObjectId a1, a2;
  // A lone star asks the dictionary to make up a key. The numbers run on, so the second call gets
  // *A2 and does not replace the first entry.
  ASSERT_EQ(d->setAt("*", xrecordOf({}), a1), ErrorStatus::eOk);
  ASSERT_EQ(d->setAt("*", xrecordOf({}), a2), ErrorStatus::eOk);
  EXPECT_EQ(d->nameAt(a1, name), ErrorStatus::eOk);
  EXPECT_EQ(name, "*A1");
  EXPECT_EQ(d->nameAt(a2, name), ErrorStatus::eOk);
  EXPECT_EQ(name, "*A2");
  EXPECT_EQ(d->numEntries(), 4u);
  d->close();
}

TEST_F(DictionaryFixture, Refusals) {
  Dictionary* d = openNew("QV_TEST");
  ObjectId id;
  EXPECT_EQ(d->setAt("", xrecordOf({}), id), ErrorStatus::eInvalidInput);
  EXPECT_EQ(d->setAt("X", nullptr, id), ErrorStatus::eInvalidInput);
  EXPECT_EQ(d->setAt("self", d->objectId()), ErrorStatus::eSelfReference);
  EXPECT_EQ(d->setAt("none", ObjectId()), ErrorStatus::eNullObjectId);
  ObjectId x;
  ASSERT_EQ(d->setAt("X", xrecordOf({}), x), ErrorStatus::eOk);
  d->downgradeOpen();
  EXPECT_EQ(d->setAt("Y", xrecordOf({}), id), ErrorStatus::eNotOpenForWrite);
  EXPECT_EQ(d->remove("X"), ErrorStatus::eNotOpenForWrite);
  d->close();

  // An erased object is not found under its key.
  DbObject* o = nullptr;
  ASSERT_EQ(db.openObject(o, x, OpenMode::kForWrite), ErrorStatus::eOk);
  o->erase();
  o->close();
  auto* dict = static_cast<const Dictionary*>(db.peek(db.peek(x)->ownerId()));
  EXPECT_EQ(dict->getAt("x", id), ErrorStatus::eKeyNotFound);
  // The entry count leaves out erased objects too, so the one entry here counts as none.
  EXPECT_EQ(dict->numEntries(), 0u);

  Dictionary loose;
  // A dictionary outside a database has not been opened for write, so it refuses entries even
  // though the caller owns it.
  EXPECT_EQ(loose.setAt("A", xrecordOf({}), id), ErrorStatus::eNotOpenForWrite);
}

TEST_F(DictionaryFixture, NestedDictionariesAndOwnership) {
  Dictionary* settings = openNew("QV_SETTINGS");
  ObjectId planId, xid;
  ASSERT_EQ(settings->setAt("PLAN", std::make_unique<Dictionary>(), planId), ErrorStatus::eOk);
  ObjectId settingsId = settings->objectId();
  settings->close();
  Dictionary* plan = nullptr;
  ASSERT_EQ(db.open(plan, planId, OpenMode::kForWrite), ErrorStatus::eOk);
  ASSERT_EQ(plan->setAt("SCALE", xrecordOf({{40, 100.0}}), xid), ErrorStatus::eOk);
  plan->close();

  // Walk from the root by names, without regard to case.
  auto* nod = static_cast<const Dictionary*>(db.peek(db.namedObjectsDictionaryId()));
  ObjectId id;
  ASSERT_EQ(nod->getAt("qv_settings", id), ErrorStatus::eOk);
  // The id serves as input and output: peek has used the old value before getAt stores the new
  // one.
  ASSERT_EQ(static_cast<const Dictionary*>(db.peek(id))->getAt("plan", id), ErrorStatus::eOk);
  ASSERT_EQ(static_cast<const Dictionary*>(db.peek(id))->getAt("scale", id), ErrorStatus::eOk);
  EXPECT_EQ(id, xid);
  EXPECT_EQ(db.peek(xid)->ownerId(), planId);
  EXPECT_EQ(db.peek(planId)->ownerId(), settingsId);
  EXPECT_EQ(db.peek(settingsId)->ownerId(), db.namedObjectsDictionaryId());
  EXPECT_DOUBLE_EQ(static_cast<const Xrecord*>(db.peek(xid))->data().at(0).real(), 100.0);

  // An existing object entered by id gets the dictionary as owner only when it had none.
  ObjectId loose;
  ASSERT_EQ(db.addObject(xrecordOf({}), ObjectId(), loose), ErrorStatus::eOk);
  // Closed before the dictionary takes it by id, since entering it there sets its owner.
  db.peekMutable(loose)->close();
  ASSERT_EQ(db.open(plan, planId, OpenMode::kForWrite), ErrorStatus::eOk);
  EXPECT_EQ(plan->setAt("LOOSE", loose), ErrorStatus::eOk);
  EXPECT_EQ(plan->setAt("ALIAS", xid), ErrorStatus::eOk);
  plan->close();
  EXPECT_EQ(db.peek(loose)->ownerId(), planId);
  EXPECT_EQ(db.peek(xid)->ownerId(), planId);
}

TEST_F(DictionaryFixture, FilingWritesSoftOrHardOwnedEntries) {
  Dictionary* d = openNew("QV_TEST");
  ObjectId a, b;
  d->setAt("A", xrecordOf({}), a);
  d->setAt("B", xrecordOf({}), b);
  d->close();
  DbObject* o = nullptr;
  ASSERT_EQ(db.openObject(o, b, OpenMode::kForWrite), ErrorStatus::eOk);
  o->erase();
  o->close();

  ListFiler soft(&db);
  d->dxfOutFields(soft);
  // The dictionary is not a hard owner, so group 280 is absent and the entry's id goes out under
  // 350. Group 281 carries the merge style, here the initial 1.
  TypedValues expected = {{100, "AcDbDictionary"}, {281, 1}, {3, "A"}, {350, a}};
  EXPECT_EQ(soft.values(), expected);  // the erased entry is left out

  ASSERT_EQ(db.open(d, d->objectId(), OpenMode::kForWrite), ErrorStatus::eOk);
  d->setHardOwner(true);
  d->setMergeStyle(2);
  d->close();
  ListFiler hard(&db);
  d->dxfOutFields(hard);
  // With hard ownership on, 280 appears ahead of 281 and the same entry is written under 360
  // instead of 350.
  expected = {{100, "AcDbDictionary"}, {280, 1}, {281, 2}, {3, "A"}, {360, a}};
  EXPECT_EQ(hard.values(), expected);

  auto copy = ObjectFactory::instance().make("DICTIONARY");
  // Feeds the written list into a blank dictionary. A new one starts without hard ownership and
  // with merge style 1, so the values checked below must come from the groups.
  ListFiler in(&db, hard.values());
  copy->dxfInFields(in);
  auto* c = static_cast<Dictionary*>(copy.get());
  EXPECT_TRUE(c->isHardOwner());
  EXPECT_EQ(c->mergeStyle(), 2);
  ASSERT_EQ(c->entries().size(), 1u);
  EXPECT_EQ(c->entries()[0].name, "A");
  EXPECT_EQ(c->entries()[0].id, a);
}

TEST_F(DictionaryFixture, ChangesAreUndone) {
  Dictionary* d = openNew("QV_TEST");
  ObjectId dictId = d->objectId();
  d->close();
  // The group keeps the setAt in a step of its own. Undoing it removes TEMP and its record, while
  // the dictionary, created before the group, can still be read.
  db.undo().beginGroup();
  ASSERT_EQ(db.open(d, dictId, OpenMode::kForWrite), ErrorStatus::eOk);
  ObjectId x;
  ASSERT_EQ(d->setAt("TEMP", xrecordOf({{1, "t"}}), x), ErrorStatus::eOk);
  d->close();
  db.undo().endGroup();
  ASSERT_EQ(db.undo().undo(1), ErrorStatus::eOk);
  auto* after = static_cast<const Dictionary*>(db.peek(dictId));
  EXPECT_FALSE(after->has("TEMP"));
  EXPECT_TRUE(after->entries().empty());
  EXPECT_FALSE(x.isValid());
}

TEST_F(DictionaryFixture, ExtensionDictionary) {
  ObjectId lineId;
  ASSERT_EQ(db.appendEntity(std::make_unique<Line>(Point3d(0, 0), Point3d(1, 0)), lineId),
            ErrorStatus::eOk);
  Line* line = nullptr;
  ASSERT_EQ(db.open(line, lineId, OpenMode::kForRead), ErrorStatus::eOk);
  EXPECT_EQ(line->createExtensionDictionary(), ErrorStatus::eNotOpenForWrite);
  ASSERT_EQ(line->upgradeOpen(), ErrorStatus::eOk);
  ASSERT_EQ(line->createExtensionDictionary(), ErrorStatus::eOk);
  ObjectId ext = line->extensionDictionary();
  EXPECT_EQ(line->createExtensionDictionary(), ErrorStatus::eAlreadyInDb);
  EXPECT_EQ(line->extensionDictionary(), ext);
  line->close();

  Dictionary* d = nullptr;
  ASSERT_EQ(db.open(d, ext, OpenMode::kForWrite), ErrorStatus::eOk);
  EXPECT_EQ(d->ownerId(), lineId);
  EXPECT_TRUE(d->isHardOwner());
  // The dictionary points back at its line twice, as owner and as persistent reactor.
  EXPECT_EQ(d->persistentReactors(), std::vector<ObjectId>{lineId});
  ObjectId x;
  ASSERT_EQ(d->setAt("QV_DATA", xrecordOf({{1, "문"}, {70, 2}}), x), ErrorStatus::eOk);
  d->close();
  EXPECT_EQ(db.peek(x)->ownerId(), ext);

  Line loose;
  // A line outside a database is refused for that reason, and not for missing write access.
  EXPECT_EQ(loose.createExtensionDictionary(), ErrorStatus::eNotInDatabase);
}

TEST(Xrecord, ListFilerRoundTripKeepsEveryGroup) {
  Database db;
  // Mixes strings, a point, a real, integers, an object id and an empty string. The 280 among them
  // shares its code with the merge style, so a reader going by code alone would confuse the two.
  TypedValues data = {
      {1, "창호 일람표"},
      {2, "W-01 (폭 900)"},
      {10, Point3d(1.5, -2.25, 3)},
      {40, 0.1},
      {70, -3},
      {90, std::int64_t(123456789)},
      {280, 7},
      {340, db.layerZero()},
      {1000, "확장 문자열"},
      {300, ""},
  };
  Xrecord x;
  ASSERT_EQ(x.setData(data), ErrorStatus::eOk);
  x.setMergeStyle(3);
  // Group 5 (a handle) and group 100 (a subclass marker) may not appear in the data. The refused
  // calls must leave the earlier list intact, as the final comparison is made against it.
  EXPECT_EQ(x.setData({{5, "1F"}}), ErrorStatus::eInvalidResBuf);
  EXPECT_EQ(x.setData({{100, "AcDbXrecord"}}), ErrorStatus::eInvalidResBuf);

  ListFiler out(&db);
  x.dxfOutFields(out);
  ASSERT_GE(out.values().size(), 2u);
  EXPECT_EQ(out.values()[0], TypedValue(100, "AcDbXrecord"));
  // The merge style directly follows the marker, ahead of the data. Position tells the two 280
  // groups apart: the first gives merge style 3, and the later one with 7 remains in the list.
  EXPECT_EQ(out.values()[1], TypedValue(280, 3));

  auto copy = ObjectFactory::instance().make("XRECORD");
  ListFiler in(&db, out.values());
  copy->dxfInFields(in);
  auto* c = static_cast<const Xrecord*>(copy.get());
  EXPECT_EQ(c->mergeStyle(), 3);
  EXPECT_EQ(c->data(), data);  // the 280 inside the data stays data
}

}  // namespace
