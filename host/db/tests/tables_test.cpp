/*
 * Checks the symbol tables and their records: which names are accepted, how duplicates, erased
 * records, undo and numbered anonymous blocks behave, what a new drawing holds, and what each
 * record kind writes to a list of group codes and reads back. Records mostly enter a table through
 * addNamed and are then looked at through const pointers from peek; changes are made between open
 * for write and close. The filing tests go through roundTrip and check both the raw list and the
 * copy, because a writer and a reader that are wrong in the same way would still agree with each
 * other. Tests that need a drawing build their own, so none leans on records another has added.
 */
#include <gtest/gtest.h>

#include <set>

#include "host/base/ascii_case.h"
#include "host/db/block_table_record.h"
#include "host/db/database.h"
#include "host/db/dictionary.h"
#include "host/db/dim_style_table_record.h"
#include "host/db/entity_data.h"
#include "host/db/layer_table_record.h"
#include "host/db/layout.h"
#include "host/db/linetype_table_record.h"
#include "host/db/list_filer.h"
#include "host/db/object_factory.h"
#include "host/db/regapp_table_record.h"
#include "host/db/symbol_name_fault.h"
#include "host/db/tables.h"
#include "host/db/text_style_table_record.h"
#include "host/db/ucs_table_record.h"
#include "host/db/view_table_record.h"
#include "host/db/viewport_table_record.h"
#include "host/geom/angle.h"

using namespace host;
using namespace host::db;
using host::geom::Point3d;

namespace {

// Names a new record, hands it to the table and closes the table again, so that callers can open
// or peek at once. The status passed back is that of add; the result of setName is not looked at.
// Callers that expect a refusal pass status, the others see only the id. EXPECT is used because
// ASSERT cannot stand in a function that returns a value.
template <class Record>
ObjectId addNamed(Database& db, ObjectId table, std::string_view name,
                  ErrorStatus* status = nullptr) {
  auto r = std::make_unique<Record>();
  r->setName(name);
  SymbolTable* t = nullptr;
  EXPECT_EQ(db.open(t, table, OpenMode::kForWrite), ErrorStatus::eOk);
  ObjectId id;
  ErrorStatus es = t->add(std::move(r), id);
  t->close();
  if (status) *status = es;
  return id;
}

// Files an object to a list and reads the list into a fresh object of the same kind.
std::unique_ptr<DbObject> roundTrip(Database& db, const DbObject& source,
                                    TypedValues* filed = nullptr) {
  ListFiler out(&db);
  source.dxfOutFields(out);
  // Overwrites what the caller's list held, so one list can serve several round trips in a row.
  if (filed) *filed = out.values();
  // The copy starts from the defaults of its kind, so a field the writer leaves out shows up in
  // the copy as its default and not as the source's value.
  auto copy = ObjectFactory::instance().make(source.dxfName());
  EXPECT_NE(copy, nullptr) << source.dxfName();
  if (!copy) return nullptr;
  // The same drawing serves both ways, so names and ids in the list lead back to the records they
  // came from.
  ListFiler in(&db, out.values());
  copy->dxfInFields(in);
  return copy;
}

// Blanks are refused at either end but allowed inside; "|" is refused in front but allowed further
// in; "*" is allowed only as the first character, and only where the caller permits anonymous
// names.
TEST(SymbolNames, HostNameRules) {
  struct Case {
    const char* name;
    bool anonymousAllowed;
    bool valid;
  } cases[] = {
      {"WALL", false, true},       {"A-벽체-01", false, true},   {"with space", false, true},
      {"", false, false},          {" lead", false, false},      {"trail ", false, false},
      {"a<b", false, false},       {"a>b", false, false},        {"a/b", false, false},
      {"a\\b", false, false},      {"a\"b", false, false},       {"a:b", false, false},
      {"a;b", false, false},       {"a?b", false, false},        {"a*b", false, false},
      {"a,b", false, false},       {"a=b", false, false},        {"a`b", false, false},
      {"XREF|LAYER", false, true}, {"|LAYER", false, false},     {"*U", false, false},
      {"*U", true, true},          {"*Model_Space", true, true}, {"A*", true, false},
      {"tab\there", false, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SymbolTableRecord::isValidName(c.name, c.anonymousAllowed), c.valid) << c.name;
  // The limit lies between these two: 255 letters pass, 256 do not.
  EXPECT_TRUE(SymbolTableRecord::isValidName(std::string(255, 'L')));
  EXPECT_FALSE(SymbolTableRecord::isValidName(std::string(256, 'L')));
}

// What the rules say of a refused name, so that a caller can tell the person why.
TEST(SymbolNames, AFaultNamesTheRuleAndTheCharacter) {
  using F = NameFault;
  const struct {
    std::string name;
    F::Kind kind;
    // Zero where no single character is to blame, as for an empty or an overlong name.
    char character;
  } cases[] = {
      {"창호1", F::kNone, 0},
      {"", F::kEmpty, 0},
      {std::string(256, 'L'), F::kTooLong, 0},
      {" a", F::kBlankAtEnd, ' '},
      {"창호:1", F::kCharacter, ':'},
      {"a/b", F::kCharacter, '/'},
      {"a\nb", F::kControl, '\n'},
      {"|a", F::kCharacter, '|'},
  };
  for (const auto& c : cases) {
    const NameFault f = symbolNameFault(c.name);
    EXPECT_EQ(f.kind, c.kind) << c.name;
    EXPECT_EQ(f.character, c.character) << c.name;
    // The yes-or-no answer has to agree with the detailed one: a name is valid exactly when its
    // fault is kNone.
    EXPECT_EQ(SymbolTableRecord::isValidName(c.name), c.kind == F::kNone) << c.name;
  }
}

TEST(SymbolNames, CaseIgnoredForAsciiLettersOnly) {
  struct Case {
    std::string_view a, b;
    bool equal;
  };
  // Folding case by dropping bit 0x20 from every byte would make the last six pairs equal: "@" is
  // 0x40 and "`" is 0x60. Bytes above 0x7F have to match exactly, since they can be parts of
  // multibyte characters. "ABC" against "ABCD" catches a comparison that stops at the shorter
  // text.
  const Case cases[] = {
      {"BYLAYER", "ByLayer", true},
      {"bylayer", "BYLAYER", true},
      {"Walls-2", "WALLS-2", true},
      {"", "", true},
      {"벽체", "벽체", true},
      {"ABC", "ABCD", false},
      {"ABC", "ABD", false},
      // Bytes 0x20 apart that are not two cases of one letter.
      {"@", "`", false},
      {"[", "{", false},
      {"^", "~", false},
      {"1", "\x11", false},
      {"\xC1", "\xE1", false},
      {"\xB0\xA1", "\x90\xA1", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sameIgnoringAsciiCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
    // Asked both ways round, since a slip over length or case could show on one side only.
    EXPECT_EQ(sameIgnoringAsciiCase(c.b, c.a), c.equal) << c.b << " / " << c.a;
  }
}

// Adding a block named "*" and a letter gives it the next free number for that letter, so the name
// it ends up with has to be read back from the record. The case of the letter does not matter:
// "*u" continues the count of "*U", while "*D" has its own.
TEST(SymbolTables, AnonymousBlocksAreNumbered) {
  Database db;
  ObjectId u1 = addNamed<BlockTableRecord>(db, db.blockTableId(), "*U");
  ObjectId u2 = addNamed<BlockTableRecord>(db, db.blockTableId(), "*u");
  ObjectId d1 = addNamed<BlockTableRecord>(db, db.blockTableId(), "*D");
  EXPECT_EQ(db.recordName(u1), "*U1");
  EXPECT_EQ(db.recordName(u2), "*U2");
  EXPECT_EQ(db.recordName(d1), "*D1");
  auto* u = static_cast<const BlockTableRecord*>(db.peek(u1));
  EXPECT_TRUE(u->isAnonymous());
  // A leading "*" alone does not make a block anonymous: model space has one too.
  EXPECT_FALSE(static_cast<const BlockTableRecord*>(db.peek(db.modelSpaceId()))->isAnonymous());
  // A number a named block holds is passed over, before and after the numbers given.
  addNamed<BlockTableRecord>(db, db.blockTableId(), "*D2");
  addNamed<BlockTableRecord>(db, db.blockTableId(), "*D5");
  // "*D1" was given above, and "*D2" and "*D5" are held by name, so four more requests get 3 and
  // 4, pass over 5, and get 6 and 7.
  std::vector<std::string> given;
  for (int i = 0; i < 4; ++i)
    given.push_back(db.recordName(addNamed<BlockTableRecord>(db, db.blockTableId(), "*D")));
  EXPECT_EQ(given, (std::vector<std::string>{"*D3", "*D4", "*D6", "*D7"}));
  // The numbers used up by "*D" leave this count alone: after "*U1" and "*U2" comes 3.
  EXPECT_EQ(db.recordName(addNamed<BlockTableRecord>(db, db.blockTableId(), "*U")), "*U3");
  // "*" names are for blocks only.
  ErrorStatus es;
  addNamed<LayerTableRecord>(db, db.layerTableId(), "*U", &es);
  EXPECT_EQ(es, ErrorStatus::eInvalidSymbolTableName);
}

// Undo and redo of records added one step each and in a group with a rename: the records'
// order, the look-up by name and the next anonymous number follow.
TEST(SymbolTables, UndoAndRedoTakeBackAddedRecords) {
  Database db;
  auto* layers = static_cast<const SymbolTable*>(db.peek(db.layerTableId()));
  // The records a new drawing brings along are kept as the starting point, so the comparisons
  // below hold whatever their number.
  const std::vector<ObjectId> before = layers->records();
  // Takes layers by reference and so follows the pointer each time it is fetched again below. The
  // status of getAt is dropped; a name that is not found leaves the id null.
  auto found = [&](std::string_view name) {
    ObjectId id;
    layers->getAt(name, id);
    return id;
  };
  ObjectId wall = addNamed<LayerTableRecord>(db, db.layerTableId(), "WALL");
  // The order inside the group matters: "wall" can be added only once the first record has given
  // up that name by becoming "OLD".
  db.undo().beginGroup();
  ObjectId door = addNamed<LayerTableRecord>(db, db.layerTableId(), "DOOR");
  LayerTableRecord* renamed = nullptr;
  ASSERT_EQ(db.open(renamed, wall, OpenMode::kForWrite), ErrorStatus::eOk);
  ASSERT_EQ(renamed->setName("OLD"), ErrorStatus::eOk);
  renamed->close();
  ObjectId newWall = addNamed<LayerTableRecord>(db, db.layerTableId(), "wall");
  db.undo().endGroup();
  std::vector<ObjectId> all = before;
  // The rename does not move a record: wall keeps its place ahead of door.
  all.insert(all.end(), {wall, door, newWall});
  ASSERT_EQ(layers->records(), all);

  ASSERT_EQ(db.undo().undo(1), ErrorStatus::eOk);
  // The table is fetched again after each undo and redo, so the test does not depend on the old
  // pointer still being good.
  layers = static_cast<const SymbolTable*>(db.peek(db.layerTableId()));
  std::vector<ObjectId> one = before;
  one.push_back(wall);
  EXPECT_EQ(layers->records(), one);
  // The name last belonged to newWall. With the group undone it has to lead to the first record
  // again, not to nothing.
  EXPECT_EQ(found("Wall"), wall);
  EXPECT_TRUE(found("DOOR").isNull());
  EXPECT_TRUE(found("OLD").isNull());
  EXPECT_FALSE(layers->holdsSharedNames());

  ASSERT_EQ(db.undo().redo(), ErrorStatus::eOk);
  // Takes back the group and, before it, the adding of wall, which was a step of its own.
  ASSERT_EQ(db.undo().undo(2), ErrorStatus::eOk);
  layers = static_cast<const SymbolTable*>(db.peek(db.layerTableId()));
  EXPECT_EQ(layers->records(), before);
  EXPECT_TRUE(found("WALL").isNull());

  // One redo answers one call of undo: the two steps undone together come back together, so the
  // full list is expected after this single call.
  ASSERT_EQ(db.undo().redo(), ErrorStatus::eOk);
  layers = static_cast<const SymbolTable*>(db.peek(db.layerTableId()));
  EXPECT_EQ(layers->records(), all);
  EXPECT_EQ(found("WALL"), newWall);
  EXPECT_EQ(found("old"), wall);
  EXPECT_EQ(found("DOOR"), door);

  // A number freed by undo is given again.
  ObjectId u1 = addNamed<BlockTableRecord>(db, db.blockTableId(), "*U");
  EXPECT_EQ(db.recordName(u1), "*U1");
  ASSERT_EQ(db.undo().undo(1), ErrorStatus::eOk);
  EXPECT_EQ(db.recordName(addNamed<BlockTableRecord>(db, db.blockTableId(), "*U")), "*U1");
}

// The check for duplicates ignores case and applies both to adding a record and to renaming one
// that is already in the table.
TEST(SymbolTables, DuplicatesRefusedWithoutRegardToCase) {
  Database db;
  ErrorStatus es;
  ObjectId walls = addNamed<LayerTableRecord>(db, db.layerTableId(), "Walls", &es);
  ASSERT_EQ(es, ErrorStatus::eOk);
  addNamed<LayerTableRecord>(db, db.layerTableId(), "WALLS", &es);
  EXPECT_EQ(es, ErrorStatus::eDuplicateRecordName);
  // Refused because a new drawing already has the text style STANDARD.
  addNamed<TextStyleTableRecord>(db, db.textStyleTableId(), "standard", &es);
  EXPECT_EQ(es, ErrorStatus::eDuplicateRecordName);
  addNamed<LayerTableRecord>(db, db.layerTableId(), "bad:name", &es);
  EXPECT_EQ(es, ErrorStatus::eInvalidSymbolTableName);

  ObjectId doors = addNamed<LayerTableRecord>(db, db.layerTableId(), "Doors");
  LayerTableRecord* layer = nullptr;
  ASSERT_EQ(db.open(layer, doors, OpenMode::kForWrite), ErrorStatus::eOk);
  EXPECT_EQ(layer->setName("wAlLs"), ErrorStatus::eDuplicateRecordName);
  EXPECT_EQ(layer->setName("DOORS-2"), ErrorStatus::eOk);
  layer->close();
  // The rename has to move the look-up entry: the new name finds the record and the old one finds
  // nothing.
  EXPECT_EQ(db.findRecord(Database::kLayerTable, "doors-2"), doors);
  EXPECT_TRUE(db.findRecord(Database::kLayerTable, "Doors").isNull());
  // Neither the refused "WALLS" nor the refused rename may have taken the name from its holder.
  EXPECT_EQ(db.findRecord(Database::kLayerTable, "walls"), walls);
}

// Erasing a record hides it from the plain look-up but does not remove it: passing true as the
// third argument of getAt still finds it. Its name can be used again, so an erased and a live
// record may then share it.
TEST(SymbolTables, LookUpOfErasedRecords) {
  Database db;
  ObjectId old = addNamed<LayerTableRecord>(db, db.layerTableId(), "TEMP");
  LayerTableRecord* layer = nullptr;
  ASSERT_EQ(db.open(layer, old, OpenMode::kForWrite), ErrorStatus::eOk);
  ASSERT_EQ(layer->erase(), ErrorStatus::eOk);
  layer->close();

  auto* table = static_cast<const SymbolTable*>(db.peek(db.layerTableId()));
  ObjectId id;
  EXPECT_EQ(table->getAt("temp", id), ErrorStatus::eKeyNotFound);
  // A failed look-up leaves the id null, so callers that test only the id are not misled.
  EXPECT_TRUE(id.isNull());
  EXPECT_EQ(table->getAt("temp", id, true), ErrorStatus::eOk);
  EXPECT_EQ(id, old);
  EXPECT_FALSE(table->has("TEMP"));

  // The name is free again; the live record wins over the erased one.
  ErrorStatus es;
  ObjectId fresh = addNamed<LayerTableRecord>(db, db.layerTableId(), "Temp", &es);
  ASSERT_EQ(es, ErrorStatus::eOk);
  // Erased records are asked for here as well, and the erased one comes first in the table, so
  // taking the first match would give old.
  EXPECT_EQ(table->getAt("TEMP", id, true), ErrorStatus::eOk);
  EXPECT_EQ(id, fresh);
}

// Entities whose linetype is the by-layer one leave group 6 out of files; the record alone tells
// it wherever the table holds each name once, with the answer of the name look-up in every case.
TEST(SymbolTables, ByLayerLinetypeToldAsTheNameLookUpTellsIt) {
  Database db;
  Database other;
  // Kept from the start, because db.byLayerLinetype() gives a different record by the end of the
  // test.
  const ObjectId byLayer = db.byLayerLinetype();
  const ObjectId dashed = addNamed<LinetypeTableRecord>(db, db.linetypeTableId(), "DASHED");
  // Names need to be unique only within one table, so a layer may bear the linetype's name.
  const ObjectId layerNamed = addNamed<LayerTableRecord>(db, db.layerTableId(), "ByLayer");
  ASSERT_FALSE(layerNamed.isNull());
  struct Case {
    const char* what;
    ObjectId id;
    bool byLayer;
  };
  // Puts each id through both routes, the test on the record and the comparison with the look-up
  // by name, so the two cannot drift apart unnoticed.
  auto check = [&](std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
      EXPECT_EQ(db.isByLayerLinetype(c.id), c.byLayer) << c.what;
      EXPECT_EQ(c.id == db.byLayerLinetype(), c.byLayer) << c.what;
    }
  };
  check({{"BYLAYER", byLayer, true},
         {"BYBLOCK", db.byBlockLinetype(), false},
         {"CONTINUOUS", db.continuousLinetype(), false},
         {"another linetype", dashed, false},
         {"no record", ObjectId(), false},
         {"a layer of that name", layerNamed, false},
         {"the linetype table", db.linetypeTableId(), false},
         {"another drawing's BYLAYER", other.byLayerLinetype(), false}});

  // Files may hold the name twice; the first live record is the by-layer linetype.
  auto record = std::make_unique<LinetypeTableRecord>();
  record->setName("bylayer");
  SymbolTable* table = nullptr;
  ASSERT_EQ(db.open(table, db.linetypeTableId(), OpenMode::kForWrite), ErrorStatus::eOk);
  ObjectId second;
  // A plain add refuses a name already held; addFromFile takes it, which is how the table comes to
  // hold the name twice.
  ASSERT_EQ(table->addFromFile(std::move(record), second, Handle()), ErrorStatus::eOk);
  table->close();
  check({{"first of the name", byLayer, true}, {"second of the name", second, false}});

  LinetypeTableRecord* first = nullptr;
  ASSERT_EQ(db.open(first, byLayer, OpenMode::kForWrite), ErrorStatus::eOk);
  ASSERT_EQ(first->erase(), ErrorStatus::eOk);
  first->close();
  // With the first record erased, the second is now the first live one of the name, and the answer
  // for both ids turns round.
  check({{"erased", byLayer, false}, {"second once the first is erased", second, true}});
}

// The names are in neither alphabetical nor byte order, so a table that handed out its records
// sorted would fail. Layer "0" leads because the drawing is created with it.
TEST(SymbolTables, RecordsInInsertionOrder) {
  Database db;
  std::vector<std::string> names = {"Z-last-first", "A", "벽체", "m"};
  for (const std::string& n : names)
    addNamed<LayerTableRecord>(db, db.layerTableId(), n);
  auto* table = static_cast<const SymbolTable*>(db.peek(db.layerTableId()));
  std::vector<std::string> seen;
  for (ObjectId id : table->records())
    seen.push_back(db.recordName(id));
  std::vector<std::string> expected = {"0"};
  expected.insert(expected.end(), names.begin(), names.end());
  EXPECT_EQ(seen, expected);
}

// Whether a layer is off is kept apart from its colour in memory, but both share one group in the
// list, as the sign and the size of the number. A colour set while the layer is off must not turn
// it on.
TEST(LayerRecord, FlagsAndOffColourFiling) {
  Database db;
  ObjectId id = addNamed<LayerTableRecord>(db, db.layerTableId(), "A-WALL");
  LayerTableRecord* layer = nullptr;
  ASSERT_EQ(db.open(layer, id, OpenMode::kForWrite), ErrorStatus::eOk);
  EXPECT_EQ(layer->setColorIndex(0), ErrorStatus::eInvalidColor);
  EXPECT_EQ(layer->setColorIndex(3), ErrorStatus::eOk);
  layer->setFrozen(true);
  layer->setLocked(true);
  layer->setOff(true);
  EXPECT_EQ(layer->setColorIndex(5), ErrorStatus::eOk);  // stays off
  layer->close();

  auto* l = static_cast<const LayerTableRecord*>(db.peek(id));
  EXPECT_TRUE(l->isFrozen());
  EXPECT_TRUE(l->isLocked());
  EXPECT_TRUE(l->isOff());
  EXPECT_EQ(l->colorIndex(), 5);

  TypedValues filed;
  auto copy = roundTrip(db, *l, &filed);
  // 1 for frozen plus 4 for locked. Off is not among these flags.
  EXPECT_EQ(findGroup(filed, 70)->integer(), 5);   // frozen + locked
  EXPECT_EQ(findGroup(filed, 62)->integer(), -5);  // off: negative colour
  // The linetype is filed by name, not by id, and is looked up again on reading.
  EXPECT_EQ(findGroup(filed, 6)->str(), "CONTINUOUS");
  auto* c = static_cast<const LayerTableRecord*>(copy.get());
  EXPECT_EQ(c->name(), "A-WALL");
  EXPECT_TRUE(c->isFrozen() && c->isLocked() && c->isOff());
  EXPECT_EQ(c->colorIndex(), 5);
  EXPECT_EQ(c->linetypeId(), db.continuousLinetype());
}

// Files of other programs hold any number as a layer's lineweight.
TEST(LayerRecord, LineweightReadAsTheNearestTheHostKnows) {
  Database db;
  ObjectId id = addNamed<LayerTableRecord>(db, db.layerTableId(), "SITE");
  // Pairs of filed and expected weight. 10 goes to 9, and 7, which lies as far from 5 as from 9,
  // goes to the lower. 300 comes down to 211. Below zero nearness does not count: -3 is kept,
  // while -7 becomes -1.
  const std::pair<int, int> cases[] = {{35, 35}, {10, 9}, {7, 5}, {300, 211}, {-3, -3}, {-7, -1}};
  for (auto [filed, held] : cases) {
    ListFiler out(&db);
    db.peek(id)->dxfOutFields(out);
    // Works on a real layer's list with only group 370 replaced, so the reader meets the number
    // among the usual groups.
    TypedValues values = out.values();
    for (TypedValue& v : values)
      if (v.code == 370) v = TypedValue(370, filed);
    LayerTableRecord copy;
    ListFiler in(&db, values);
    copy.dxfInFields(in);
    EXPECT_EQ(copy.lineWeight(), held) << filed;
  }
}

TEST(NewDatabase, HasEveryDefaultRecord) {
  Database db;
  for (const char* lt : {"BYBLOCK", "BYLAYER", "CONTINUOUS"})
    EXPECT_FALSE(db.findRecord(Database::kLinetypeTable, lt).isNull()) << lt;
  // The cast is unchecked; it relies on the id leading to a linetype. Where the kind itself is in
  // question, the lines below use dynamic_cast, which gives null for a missing object and for one
  // of the wrong kind alike.
  auto* continuous = static_cast<const LinetypeTableRecord*>(db.peek(db.continuousLinetype()));
  EXPECT_EQ(continuous->description(), "Solid line");
  EXPECT_EQ(continuous->numDashes(), 0);

  auto* zero = static_cast<const LayerTableRecord*>(db.peek(db.layerZero()));
  ASSERT_NE(zero, nullptr);
  EXPECT_EQ(zero->colorIndex(), 7);
  EXPECT_FALSE(zero->isOff());
  EXPECT_EQ(zero->linetypeId(), db.continuousLinetype());

  ObjectId styleId = db.findRecord(Database::kTextStyleTable, "STANDARD");
  auto* style = static_cast<const TextStyleTableRecord*>(db.peek(styleId));
  ASSERT_NE(style, nullptr);
  EXPECT_EQ(style->fileName(), "txt");

  auto* dim = dynamic_cast<const DimStyleTableRecord*>(
      db.peek(db.findRecord(Database::kDimStyleTable, "STANDARD")));
  ASSERT_NE(dim, nullptr);
  // The default dimension style must point at the drawing's own text style and not hold a null
  // reference.
  EXPECT_EQ(dim->dimtxsty(), styleId);
  EXPECT_FALSE(db.findRecord(Database::kRegAppTable, "ACAD").isNull());
  EXPECT_NE(dynamic_cast<const ViewportTableRecord*>(
                db.peek(db.findRecord(Database::kViewportTable, "*ACTIVE"))),
            nullptr);
  EXPECT_EQ(db.recordName(db.modelSpaceId()), "*Model_Space");
  EXPECT_EQ(db.recordName(db.paperSpaceId()), "*Paper_Space");

  auto* nod = dynamic_cast<const Dictionary*>(db.peek(db.namedObjectsDictionaryId()));
  ASSERT_NE(nod, nullptr);
  ObjectId groups;
  ASSERT_EQ(nod->getAt("acad_group", groups), ErrorStatus::eOk);
  EXPECT_NE(dynamic_cast<const Dictionary*>(db.peek(groups)), nullptr);
  EXPECT_EQ(db.peek(groups)->ownerId(), db.namedObjectsDictionaryId());

  // Model space and paper space each have their layout, and each layout its block.
  ObjectId layouts;
  ASSERT_EQ(nod->getAt("ACAD_LAYOUT", layouts), ErrorStatus::eOk);
  auto* layoutDict = static_cast<const Dictionary*>(db.peek(layouts));
  // Checked first, so that the two names tried below are known to be the whole dictionary.
  ASSERT_EQ(layoutDict->entries().size(), 2u);
  for (auto [name, block] :
       {std::pair{"model", db.modelSpaceId()}, std::pair{"LAYOUT1", db.paperSpaceId()}}) {
    ObjectId layoutId;
    ASSERT_EQ(layoutDict->getAt(name, layoutId), ErrorStatus::eOk) << name;
    auto* layout = dynamic_cast<const Layout*>(db.peek(layoutId));
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->blockTableRecordId(), block);
    // The link is held at both ends, by the layout and by the block, and the two have to agree.
    EXPECT_EQ(static_cast<const BlockTableRecord*>(db.peek(block))->layoutId, layoutId);
  }

  // Every table is made and knows its record kind.
  for (int t = 0; t < Database::kTableCount; ++t) {
    auto* table = dynamic_cast<const SymbolTable*>(db.peek(db.tableId(Database::TableIndex(t))));
    ASSERT_NE(table, nullptr) << t;
    // Goes from index to table to record name and back to the index, so a table made under the
    // wrong index is caught.
    EXPECT_EQ(tableIndexFor(table->recordDxfName()), t);
  }
}

// Each record name must be known in two places: makeSymbolTable for the table and the object
// factory for the record. The table's own name is "TABLE" whatever it holds; only recordDxfName
// tells the kinds apart.
TEST(TableKinds, MadeByRecordName) {
  for (const char* name :
       {"BLOCK_RECORD", "LAYER", "LTYPE", "STYLE", "DIMSTYLE", "VIEW", "UCS", "VPORT", "APPID"}) {
    auto table = makeSymbolTable(name);
    ASSERT_NE(table, nullptr) << name;
    EXPECT_STREQ(table->recordDxfName(), name);
    EXPECT_STREQ(table->dxfName(), "TABLE");
    auto record = ObjectFactory::instance().make(name);
    ASSERT_NE(record, nullptr) << name;
    EXPECT_STREQ(record->dxfName(), name);
  }
  EXPECT_NE(makeSymbolTable("ltype"), nullptr);
  EXPECT_EQ(makeSymbolTable("LINE"), nullptr);
  EXPECT_EQ(tableIndexFor("appid"), Database::kRegAppTable);
  // kTableCount is the answer for a name no table has, so a result has to be compared with it
  // before it is used as an index. "BLOCK" is such a name; the table's records are "BLOCK_RECORD".
  EXPECT_EQ(tableIndexFor("BLOCK"), Database::kTableCount);
}

TEST(LinetypeRecord, DashPatternFiling) {
  Database db;
  ObjectId styleId = db.findRecord(Database::kTextStyleTable, "STANDARD");
  LinetypeTableRecord lt;
  lt.setName("GAS_LINE");
  lt.setDescription("Gas line ----GAS----");
  LinetypeDash text;
  // A negative length is a gap. The pattern length adds sizes without signs: 12.7 + 5.08 + 2.5 + 0
  // = 20.28.
  text.length = -5.08;
  text.complexType = LinetypeDash::kText;
  text.style = styleId;
  text.scale = 2.54;
  text.rotation = geom::toRadians(90);
  text.offset = {-2.54, -1.27};
  text.text = "GAS";
  auto simple = [](double length) {
    LinetypeDash d;
    d.length = length;
    return d;
  };
  lt.setDashes({simple(12.7), text, simple(-2.5), simple(0)});
  EXPECT_DOUBLE_EQ(lt.patternLength(), 12.7 + 5.08 + 2.5);
  EXPECT_FALSE(lt.isContinuous());

  TypedValues filed;
  auto copy = roundTrip(db, lt, &filed);
  EXPECT_EQ(findGroup(filed, 72)->integer(), 'A');
  // The number of elements, counting the one of zero length.
  EXPECT_EQ(findGroup(filed, 73)->integer(), 4);
  EXPECT_DOUBLE_EQ(findGroup(filed, 40)->real(), 20.28);
  EXPECT_DOUBLE_EQ(findGroup(filed, 50)->real(), 90.0);  // degrees in files
  EXPECT_EQ(findGroup(filed, 340)->id(), styleId);
  // Simple elements carry only 49 and 74.
  int count75 = 0;
  for (const TypedValue& v : filed)
    count75 += v.code == 75;
  EXPECT_EQ(count75, 1);

  auto* c = static_cast<const LinetypeTableRecord*>(copy.get());
  EXPECT_EQ(c->name(), "GAS_LINE");
  EXPECT_EQ(c->description(), "Gas line ----GAS----");
  ASSERT_EQ(c->numDashes(), 4);
  // The angle goes out in degrees and comes back in radians, which can cost the last digits. It is
  // compared with a tolerance here, then replaced in the copy so that the other fields can be
  // compared exactly.
  EXPECT_NEAR(c->dashes()[1].rotation, lt.dashes()[1].rotation, 1e-12);
  LinetypeDash got = c->dashes()[1];
  got.rotation = text.rotation;
  EXPECT_EQ(got, text);
  // A simple element of zero length equals a default LinetypeDash, so nothing of the text element
  // may have leaked into it on reading.
  EXPECT_EQ(c->dashes()[3], LinetypeDash{});
  EXPECT_DOUBLE_EQ(c->patternLength(), lt.patternLength());
}

// Angles are radians in memory and degrees in the list. A width factor of zero is refused.
TEST(TextStyleRecord, ObliqueInDegreesAndFlags) {
  Database db;
  TextStyleTableRecord s;
  s.setName("HGT");
  s.setFileName("romans.shx");
  s.setBigFontFileName("whgtxt.shx");
  s.setObliqueAngle(geom::toRadians(15));
  EXPECT_EQ(s.setWidthFactor(0), ErrorStatus::eInvalidInput);
  EXPECT_EQ(s.setWidthFactor(0.8), ErrorStatus::eOk);
  s.setIsVertical(true);
  s.setGeneration(TextStyleTableRecord::kBackward);

  TypedValues filed;
  auto copy = roundTrip(db, s, &filed);
  EXPECT_DOUBLE_EQ(findGroup(filed, 50)->real(), 15.0);
  // Vertical accounts for the 4. Backward, which is 2, is not added in here; it comes back
  // separately through generation().
  EXPECT_EQ(findGroup(filed, 70)->integer(), 4);
  EXPECT_EQ(findGroup(filed, 3)->str(), "romans.shx");
  EXPECT_EQ(findGroup(filed, 4)->str(), "whgtxt.shx");
  auto* c = static_cast<const TextStyleTableRecord*>(copy.get());
  EXPECT_NEAR(c->obliqueAngle(), geom::toRadians(15), 1e-12);
  EXPECT_DOUBLE_EQ(c->widthFactor(), 0.8);
  EXPECT_TRUE(c->isVertical());
  EXPECT_FALSE(c->isShapeFile());
  EXPECT_EQ(c->generation(), 2);
  EXPECT_EQ(c->bigFontFileName(), "whgtxt.shx");
}

TEST(DimStyleRecord, VariablesByNameAndCode) {
  DimStyleTableRecord d;
  struct Default {
    const char* name;
    int code;
    double value;
  } defaults[] = {{"DIMSCALE", 40, 1},   {"DIMASZ", 41, 2.5},  {"DIMTXT", 140, 2.5},
                  {"DIMEXO", 42, 0.625}, {"DIMEXE", 44, 1.25}, {"DIMGAP", 147, 0.625},
                  {"DIMDEC", 271, 4},    {"DIMTAD", 77, 1},    {"DIMLUNIT", 277, 2},
                  {"DIMLWD", 371, -2},   {"DIMZIN", 78, 8},    {"DIMATFIT", 289, 3}};
  // Each variable can be reached by name and by code. The comparison of the two get calls is one
  // of pointers, so both must lead to the same stored value and not to equal copies.
  for (const Default& x : defaults) {
    ASSERT_NE(d.get(x.name), nullptr) << x.name;
    EXPECT_DOUBLE_EQ(d.get(x.name)->real(), x.value) << x.name;
    EXPECT_EQ(d.get(x.code), d.get(x.name)) << x.name;
    // One side is made a std::string so that the text is compared and not the addresses.
    EXPECT_EQ(DimStyleTableRecord::findVariable(x.code)->name, std::string(x.name));
  }
  EXPECT_EQ(d.get("dimasz"), d.get("DIMASZ"));
  EXPECT_EQ(d.get("DIMNONE"), nullptr);
  std::set<int> codes;
  std::set<std::string> names;
  for (const DimVarSpec& v : DimStyleTableRecord::variables()) {
    // insert reports false for a value already in the set, so a code or a name used twice fails
    // here.
    EXPECT_TRUE(codes.insert(v.code).second) << v.code;
    EXPECT_TRUE(names.insert(v.name).second) << v.name;
    EXPECT_EQ(v.defaultValue.code, v.code);
  }
  // Has to be changed together with the table whenever a variable is added or removed.
  EXPECT_EQ(names.size(), 66u);

  EXPECT_EQ(d.set("DIMASZ", TypedValue(41, 3.5)), ErrorStatus::eOk);
  EXPECT_EQ(d.set(271, TypedValue(271, 2)), ErrorStatus::eOk);
  EXPECT_EQ(d.set("DIMTAD", TypedValue(77, 0.0)), ErrorStatus::eOk);  // numbers convert
  EXPECT_EQ(d.set("DIMPOST", TypedValue(3, "<> mm")), ErrorStatus::eOk);
  // Text for a number, a number for text and a name for a block reference are all refused. The
  // checks below show that a refused value leaves the earlier one in place: DIMASZ is still 3.5
  // and DIMPOST still "<> mm".
  EXPECT_EQ(d.set("DIMASZ", TypedValue(1, "big")), ErrorStatus::eInvalidInput);
  EXPECT_EQ(d.set("DIMPOST", TypedValue(3, 1.0)), ErrorStatus::eInvalidInput);
  EXPECT_EQ(d.set("DIMBLK", TypedValue(1, "_DOT")), ErrorStatus::eInvalidInput);
  EXPECT_EQ(d.set("DIMNONE", TypedValue(40, 1.0)), ErrorStatus::eKeyNotFound);
  EXPECT_EQ(d.set(999, TypedValue(40, 1.0)), ErrorStatus::eKeyNotFound);
  EXPECT_DOUBLE_EQ(d.dimasz(), 3.5);
  EXPECT_EQ(d.dimdec(), 2);
  EXPECT_EQ(d.dimtad(), 0);
  // Given as 0.0, but stored in the variable's own kind, as an integer.
  EXPECT_TRUE(d.get("DIMTAD")->isInt());
  EXPECT_EQ(d.string("DIMPOST"), "<> mm");
}

TEST(DimStyleRecord, FilingKeepsEveryVariable) {
  Database db;
  ObjectId styleId = db.findRecord(Database::kTextStyleTable, "STANDARD");
  DimStyleTableRecord d;
  d.setName("QV-100");
  d.set("DIMSCALE", TypedValue(40, 100.0));
  d.set("DIMTXSTY", TypedValue(340, styleId));
  d.set("DIMCLRT", TypedValue(178, 3));
  d.set("DIMAPOST", TypedValue(4, "[]"));

  TypedValues filed;
  auto copy = roundTrip(db, d, &filed);
  // Null block references are left out; the text style is a reference.
  EXPECT_EQ(findGroup(filed, 342), nullptr);
  EXPECT_EQ(findGroup(filed, 340)->id(), styleId);
  EXPECT_DOUBLE_EQ(findGroup(filed, 40)->real(), 100.0);
  // The positions are fixed: both subclass markers come first, then the name, then the variables.
  EXPECT_EQ(filed[0], TypedValue(100, "AcDbSymbolTableRecord"));
  EXPECT_EQ(filed[1], TypedValue(100, "AcDbDimStyleTableRecord"));
  EXPECT_EQ(filed[2], TypedValue(2, "QV-100"));

  auto* c = static_cast<const DimStyleTableRecord*>(copy.get());
  EXPECT_EQ(c->name(), "QV-100");
  // Goes through the whole table of variables and not just the four that were set, so defaults and
  // null references left out of the list must also come back equal.
  for (const DimVarSpec& v : DimStyleTableRecord::variables())
    EXPECT_EQ(*c->get(v.name), *d.get(v.name)) << v.name;
}

TEST(BlockRecord, FilesNameAndLayoutWithoutFlags) {
  Database db;
  BlockTableRecord b;
  b.setName("DOOR");
  b.setFlags(2);
  b.layoutId = db.namedObjectsDictionaryId();  // any object stands in for a layout here
  TypedValues filed;
  auto copy = roundTrip(db, b, &filed);
  TypedValues expected = {TypedValue(100, "AcDbSymbolTableRecord"),
                          TypedValue(100, "AcDbBlockTableRecord"), TypedValue(2, "DOOR"),
                          TypedValue(340, db.namedObjectsDictionaryId())};
  // The whole list is compared, so the flags set above would show as an extra group if they were
  // filed.
  EXPECT_EQ(filed, expected);
  auto* c = static_cast<const BlockTableRecord*>(copy.get());
  EXPECT_EQ(c->name(), "DOOR");
  EXPECT_EQ(c->layoutId, db.namedObjectsDictionaryId());

  // Group 70 of a later version's BLOCK_RECORD holds insertion units, not block flags.
  BlockTableRecord fromNewer;
  ListFiler in(&db,
               {TypedValue(100, "AcDbSymbolTableRecord"), TypedValue(100, "AcDbBlockTableRecord"),
                TypedValue(2, "X"), TypedValue(70, 4), TypedValue(280, 1)});
  fromNewer.dxfInFields(in);
  EXPECT_EQ(fromNewer.name(), "X");
  // If group 70 were taken for flags, this would be 4.
  EXPECT_EQ(fromNewer.flags(), 0);
}

// Takes five kinds of record in turn through one list, which each round trip replaces, so every
// check on filed has to come before the next roundTrip.
TEST(ViewRecords, AnglesInDegreesAndTheirOwnGroups) {
  Database db;
  ViewportTableRecord vp;
  TypedValues filed;
  vp.setSnapAngle(geom::toRadians(30));
  vp.setViewTwist(geom::toRadians(45));
  vp.setGridEnabled(true);
  auto copy = roundTrip(db, vp, &filed);
  EXPECT_DOUBLE_EQ(findGroup(filed, 50)->real(), 30.0);
  EXPECT_DOUBLE_EQ(findGroup(filed, 51)->real(), 45.0);
  EXPECT_DOUBLE_EQ(findGroup(filed, 40)->real(), 297.0);
  // The centre's y of 148.5 is half the view height of 297, so the default view starts at y = 0.
  EXPECT_EQ(findGroup(filed, 12)->point(), Point3d(210, 148.5, 0));
  auto* v = static_cast<const ViewportTableRecord*>(copy.get());
  EXPECT_NEAR(v->snapAngle(), geom::toRadians(30), 1e-12);
  EXPECT_TRUE(v->gridEnabled());
  // In a VPORT, group 13 is a point of two coordinates and group 16 has three.
  EXPECT_TRUE(isFlatPointGroup("VPORT", 13));
  EXPECT_FALSE(isFlatPointGroup("VPORT", 16));

  UcsTableRecord ucs;
  ucs.setName("FRONT");
  ucs.setOrigin({1, 2, 3});
  ucs.setXAxis({1, 0, 0});
  ucs.setYAxis({0, 0, 1});
  auto ucsCopy = roundTrip(db, ucs, &filed);
  EXPECT_EQ(findGroup(filed, 10)->point(), Point3d(1, 2, 3));
  // A null reference is left out of the list rather than written as zero.
  EXPECT_EQ(findGroup(filed, 346), nullptr);
  auto* u = static_cast<const UcsTableRecord*>(ucsCopy.get());
  EXPECT_EQ(u->yAxis(), geom::Vector3d(0, 0, 1));

  ViewTableRecord view;
  view.setName("PLAN");
  view.setCenterPoint({5, 6});
  // Only the list is wanted here; the copy is dropped.
  roundTrip(db, view, &filed);
  EXPECT_EQ(findGroup(filed, 110), nullptr);  // no UCS with the view
  view.setUcs({1, 1, 0}, {1, 0, 0}, {0, 1, 0});
  auto viewCopy = roundTrip(db, view, &filed);
  EXPECT_EQ(findGroup(filed, 110)->point(), Point3d(1, 1, 0));
  auto* vc = static_cast<const ViewTableRecord*>(viewCopy.get());
  // The view read back counts as having a UCS because its groups were present in the list.
  EXPECT_TRUE(vc->isUcsAssociated());
  EXPECT_EQ(vc->centerPoint(), geom::Point2d(5, 6));

  Layout layout;
  layout.setLayoutName("배치1");
  layout.setTabOrder(2);
  layout.setBlockTableRecordId(db.paperSpaceId());
  auto layoutCopy = roundTrip(db, layout, &filed);
  EXPECT_EQ(filed[0], TypedValue(100, "AcDbPlotSettings"));
  // No viewport has been set on this layout, so its reference is missing from the list.
  EXPECT_EQ(findGroup(filed, 331), nullptr);
  auto* lc = static_cast<const Layout*>(layoutCopy.get());
  EXPECT_EQ(lc->layoutName(), "배치1");  // group 1 of AcDbLayout, not of the plot settings
  EXPECT_EQ(lc->tabOrder(), 2);
  EXPECT_EQ(lc->blockTableRecordId(), db.paperSpaceId());

  RegAppTableRecord app;
  app.setName("QUARVENT");
  roundTrip(db, app, &filed);
  // Group 70 is written even when it is zero, and comes last.
  EXPECT_EQ(filed.back(), TypedValue(70, 0));
}

}  // namespace
