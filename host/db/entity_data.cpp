/*
 * Reads, makes, changes, erases and walks database objects as lists of group codes. entget writes
 * an object out as a list; entmake and entmod split such a list into object groups and extended
 * data, check both, and let the object read them through a ListFiler. A block or a complex entity
 * arrives over several entmake calls, so its parts wait in a Pending state kept per database until
 * ENDBLK or SEQEND places them. Angles are radians in the lists and degrees in the filers, and the
 * conversion happens at that border. entnext and entdel treat a complex entity and its
 * sub-entities as one unit.
 */
#include "host/db/entity_data.h"

#include "host/base/ascii_case.h"
#include "host/db/minsert.h"

#include <cctype>
#include <optional>
#include <unordered_map>

#include "host/db/block_table_record.h"
#include "host/db/complex_entity.h"
#include "host/db/database.h"
#include "host/db/list_filer.h"
#include "host/db/object_factory.h"
#include "host/db/symbol_table.h"
#include "host/db/text.h"
#include "host/db/undo_journal.h"
#include "host/geom/finite.h"

namespace host::db {

// The first match wins when a code repeats. The result points into the list, so it lasts only as
// long as the list is left unchanged.
const TypedValue* findGroup(const TypedValues& list, int code) {
  for (const TypedValue& v : list)
    if (v.code == code) return &v;
  return nullptr;
}

// ---- application name patterns --------------------------------------------------------------

namespace {

// Files keep angles (groups 50-58) in degrees; entity data lists give them in radians.
constexpr double kDegreesPerRadian = 57.29577951308232;
bool isAngleGroup(const TypedValue& v) {
  return v.code >= 50 && v.code <= 58 && v.isDouble();
}
// Takes the list by value so that the caller's groups stay in radians; 1.5707963 in group 50
// becomes 90 in the copy.
TypedValues anglesInDegrees(TypedValues values) {
  for (TypedValue& v : values)
    if (isAngleGroup(v)) v.value = v.real() * kDegreesPerRadian;
  return values;
}
void anglesToRadians(TypedValues& values) {
  for (TypedValue& v : values)
    if (isAngleGroup(v)) v.value = v.real() / kDegreesPerRadian;
}

char upper(char c) {
  return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
bool isAlpha(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// One bracketed class "[...]" starting at p[pi]; sets `end` past the closing bracket.
bool matchClass(std::string_view p, std::size_t pi, char c, std::size_t& end) {
  std::size_t i = pi + 1;
  bool negate = i < p.size() && p[i] == '~';
  if (negate) ++i;
  bool hit = false;
  bool first = true;
  // A closing bracket in first place is an ordinary member, so "[]a]" matches either ']' or 'a'.
  while (i < p.size() && (p[i] != ']' || first)) {
    first = false;
    char lo = p[i];
    // A dash makes a range only with a member after it: "[a-f]" takes 'C' as well as 'c', while
    // "[a-]" matches 'a' or a plain dash.
    if (i + 2 < p.size() && p[i + 1] == '-' && p[i + 2] != ']') {
      char hi = p[i + 2];
      if (upper(c) >= upper(lo) && upper(c) <= upper(hi)) hit = true;
      i += 3;
    } else {
      if (upper(c) == upper(lo)) hit = true;
      ++i;
    }
  }
  end = i < p.size() ? i + 1 : i;
  // With a leading '~' the answer flips: "[~0-9]" accepts 'x', which hits nothing, and refuses
  // '7'.
  return hit != negate;
}

// Matches the rest of the name from si against the rest of the pattern from pi. Both must run out
// together, so "AB" does not match the name "ABC".
bool matchFrom(std::string_view s, std::size_t si, std::string_view p, std::size_t pi) {
  while (pi < p.size()) {
    char c = p[pi];
    if (c == '*') {
      while (pi < p.size() && p[pi] == '*')
        ++pi;
      if (pi == p.size()) return true;
      // The star tries to swallow nothing first, then one more character each time. For "A*C" on
      // "ABC", the rest "C" fails against 'B' at k = 1 and matches at k = 2.
      for (std::size_t k = si; k <= s.size(); ++k)
        if (matchFrom(s, k, p, pi)) return true;
      return false;
    }
    // Whatever is left of the pattern at this point needs one character, so a name that has run
    // out cannot match.
    if (si >= s.size()) return false;
    char x = s[si];
    std::size_t next = pi + 1;
    bool ok;
    switch (c) {
      case '?':
        ok = true;
        break;
      case '#':
        ok = isDigit(x);
        break;
      case '@':
        ok = isAlpha(x);
        break;
      case '.':
        ok = !isDigit(x) && !isAlpha(x);
        break;
      case '[':
        ok = matchClass(p, pi, x, next);
        break;
      case '`':
        // A backquote makes the next pattern character literal, and next steps over both: "`*"
        // matches a star in the name.
        if (pi + 1 < p.size()) {
          ok = upper(p[pi + 1]) == upper(x);
          next = pi + 2;
        } else {
          ok = x == '`';
        }
        break;
      default:
        ok = upper(c) == upper(x);
        break;
    }
    if (!ok) return false;
    ++si;
    pi = next;
  }
  return si == s.size();
}

bool matchOne(std::string_view name, std::string_view pattern) {
  // A leading '~' negates the whole pattern: "~ACAD*" is true for "MYAPP" and false for "ACAD_X".
  // Further in, outside brackets, it is an ordinary character.
  if (!pattern.empty() && pattern.front() == '~') return !matchFrom(name, 0, pattern.substr(1), 0);
  return matchFrom(name, 0, pattern, 0);
}

}  // namespace

bool matchesAppPattern(std::string_view name, std::string_view patterns) {
  std::size_t start = 0;
  for (std::size_t i = 0; i <= patterns.size(); ++i) {
    // The character after a backquote is skipped, so an escaped comma does not split: "A`,B" is
    // one pattern for the name "A,B", while "A,B" is two.
    if (i < patterns.size() && patterns[i] == '`') {
      ++i;
      continue;
    }
    if (i == patterns.size() || patterns[i] == ',') {
      if (matchOne(name, patterns.substr(start, i - start))) return true;
      start = i + 1;
    }
  }
  return false;
}

// ---- list checks shared by make and modify ----------------------------------------------------

namespace {

// Groups that name the object or its place rather than its data; make and modify skip them.
bool isIdentityGroup(int code) {
  // entget puts these codes in its lists. Leaving them out lets such a list go back into entmake
  // without the new object taking the old one's handle, owner or reactors.
  return code == -1 || code == -2 || code == 0 || code == 5 || code == 102 || code == 330 ||
         code == 360 || code == -5;
}

// The object's groups (before -3) and the extended data (after it, 1001 groups and values).
void splitList(const TypedValues& list, TypedValues& fields, TypedValues& xdata) {
  // The marker itself goes to neither list. Codes of 1000 and above before it, and codes below
  // 1000 after it, are dropped; the order of the rest is kept, which ties extended values to the
  // 1001 group ahead of them.
  bool inXData = false;
  for (const TypedValue& v : list) {
    if (v.code == -3) {
      inXData = true;
      continue;
    }
    if (inXData) {
      if (v.code >= 1000) xdata.push_back(v);
    } else if (!isIdentityGroup(v.code) && v.code < 1000) {
      fields.push_back(v);
    }
  }
}

bool hasXDataMarker(const TypedValues& list) {
  return findGroup(list, -3) != nullptr;
}

// Every application named in the extended data must be registered.
bool xdataAppsRegistered(const Database& db, const TypedValues& xdata) {
  for (const TypedValue& v : xdata) {
    if (v.code != 1001) continue;
    if (!v.isString() || db.findRecord(Database::kRegAppTable, v.str()).isNull()) return false;
  }
  return true;
}

bool isBlockReferenceKind(std::string_view kind) {
  return kind == "INSERT" || kind == "DIMENSION";
}

// Names and values an entity's groups carry that the database must accept.
bool entityGroupsValid(const Database& db, std::string_view kind, const TypedValues& fields) {
  for (const TypedValue& v : fields) {
    // No infinite or NaN coordinate, length or angle (LISP arithmetic can make them).
    if ((v.isDouble() && !geom::isFinite(v.real())) || (v.isPoint() && !geom::isFinite(v.point())))
      return false;
    switch (v.code) {
      case 8:
        // Only the form of a layer name is checked, not that the layer exists. Linetypes and text
        // styles, in contrast, must already be in their tables.
        if (!v.isString() || !SymbolTableRecord::isValidName(v.str())) return false;
        break;
      case 6:
        if (!v.isString() || db.findRecord(Database::kLinetypeTable, v.str()).isNull())
          return false;
        break;
      case 7:
        if (!v.isString() || db.findRecord(Database::kTextStyleTable, v.str()).isNull())
          return false;
        break;
      case 62:
        // Colour numbers run from 0 (by block) to 256 (by layer), both included.
        if (!v.isInt() || v.integer() < 0 || v.integer() > 256) return false;
        break;
      case 2:
        // Group 2 names a block only in these kinds; in an ATTDEF, for example, it is the tag, so
        // a look-up there would refuse good lists.
        if (isBlockReferenceKind(kind) &&
            (!v.isString() || db.findRecord(Database::kBlockTable, v.str()).isNull()))
          return false;
        break;
      default:
        break;
    }
  }
  return true;
}

// Groups without which the host refuses to make a kind.
const std::vector<int>& requiredGroups(std::string_view kind) {
  // The kind must be in upper case to be found. A kind without an entry, such as POLYLINE, needs
  // nothing, and only the presence of a code is tested, not the type of its value.
  static const std::unordered_map<std::string, std::vector<int>> table{
      {"LINE", {10, 11}},
      {"POINT", {10}},
      {"CIRCLE", {10, 40}},
      {"ARC", {10, 40, 50, 51}},
      {"TEXT", {10, 40, 1}},
      {"MTEXT", {10}},
      {"ATTDEF", {10, 40, 1, 2, 3}},
      {"ATTRIB", {10, 40, 1, 2}},
      {"INSERT", {2, 10}},
      {"SOLID", {10, 11, 12}},
      {"TRACE", {10, 11, 12, 13}},
      {"ELLIPSE", {10, 11, 40}},
      {"LWPOLYLINE", {10}},
      {"VERTEX", {10}},
      {"SHAPE", {10, 40, 2}},
      {"BLOCK", {2, 10}},
  };
  static const std::vector<int> none;
  auto it = table.find(std::string(kind));
  return it == table.end() ? none : it->second;
}

bool hasRequiredGroups(std::string_view kind, const TypedValues& fields) {
  for (int code : requiredGroups(kind))
    if (!findGroup(fields, code)) return false;
  return true;
}

ObjectId currentLayer(const Database& db) {
  // If CLAYER names a layer that is not in the table, layer zero stands in, so a made entity still
  // gets a layer id.
  ObjectId id = db.findRecord(Database::kLayerTable, db.header().string("CLAYER", "0"));
  return id.isNull() ? db.layerZero() : id;
}

// One undo step for everything a call does (a layer it creates and the object itself).
class UndoStep {
 public:
  // The group closes in the destructor, so each early return after this point also ends the undo
  // step. Keep the object as a named local; a temporary would close the group at once.
  explicit UndoStep(Database& db) : db_(db) { db_.undo().beginGroup(); }
  ~UndoStep() { db_.undo().endGroup(); }

 private:
  Database& db_;
};

// ---- pending blocks and complex entities ------------------------------------------------------

// An entity made from lists with the sub-entities and SEQEND it collected, not yet in the
// database.
struct MadeEntity {
  std::unique_ptr<Entity> main;
  std::vector<std::unique_ptr<Entity>> subs;
  // Null for a simple entity and for a complex one still waiting for its SEQEND.
  std::unique_ptr<Entity> seqEnd;
};

// A block and a complex entity can be open at the same time: a POLYLINE begun inside a BLOCK
// gathers its vertices here first, then moves to blockEntities as one item when SEQEND comes.
struct Pending {
  bool inBlock = false;
  std::string blockName;
  int blockFlags = 0;
  geom::Point3d blockBase;
  std::string blockDescription;
  std::vector<MadeEntity> blockEntities;
  std::optional<MadeEntity> complex;  // POLYLINE or INSERT waiting for its SEQEND
  bool complexInPaperSpace = false;
  // Handle seeds never go down in one database: a lower seed means the address now belongs to
  // another database and the state is stale.
  std::uint64_t handleMark = 0;
};

// Pending state per database, the way the host keeps one open definition per drawing.
std::unordered_map<const Database*, Pending>& pendingStates() {
  // Keyed by address, so the map neither owns the database nor learns of its end. Pointers to an
  // entry survive insertions for other databases but not the erasing of the entry itself.
  static std::unordered_map<const Database*, Pending> states;
  return states;
}

Pending* findPending(const Database& db) {
  auto& states = pendingStates();
  auto it = states.find(&db);
  if (it == states.end()) return nullptr;
  // With a mark of 0x2A, a database at this address whose seed is 0x10 cannot be the one that
  // opened the state, so the entry is thrown away and reads as nothing pending.
  if (db.handleSeed().value < it->second.handleMark) {
    states.erase(it);
    return nullptr;
  }
  return &it->second;
}

Pending& pendingFor(const Database& db) {
  Pending& p = pendingStates()[&db];
  // Creates the entry when there is none and moves the mark up to the present seed. Callers that
  // change the state come through here so that the mark keeps pace with the handles used.
  p.handleMark = db.handleSeed().value;
  return p;
}

void dropPendingIfIdle(const Database& db) {
  auto& states = pendingStates();
  auto it = states.find(&db);
  // An open block keeps the entry alive even with no complex entity waiting, and the other way
  // round.
  if (it != states.end() && !it->second.inBlock && !it->second.complex) states.erase(it);
}

// Adds a made entity with its sub-entities to a block of the database.
ErrorStatus placeMade(Database& db, MadeEntity made, ObjectId block, ObjectId& id) {
  // The main entity goes in first because the sub-entities need its id as their owner. Ownership
  // passes to the database here, so the parent is fetched again by id below.
  ErrorStatus es = db.appendEntity(std::move(made.main), id, block);
  if (es != ErrorStatus::eOk) return es;
  auto* parent = objectCast<ComplexEntity>(db.peekMutable(id));
  if (!parent) return ErrorStatus::eOk;
  auto addSub = [&](std::unique_ptr<Entity> sub, ObjectId& subId) {
    // Sub-entities follow the space flag their parent has after being appended, whatever their own
    // lists said.
    sub->setPaperSpace(parent->inPaperSpace());
    ErrorStatus s = db.addObject(std::move(sub), id, subId);
    if (s == ErrorStatus::eOk) db.peekMutable(subId)->close();
    return s;
  };
  for (auto& sub : made.subs) {
    ObjectId subId;
    if ((es = addSub(std::move(sub), subId)) != ErrorStatus::eOk) return es;
    parent->attachSubEntity(subId);
  }
  if (made.seqEnd) {
    ObjectId endId;
    if ((es = addSub(std::move(made.seqEnd), endId)) != ErrorStatus::eOk) return es;
    parent->setSeqEnd(endId);
  }
  return ErrorStatus::eOk;
}

// An entity of `kind` from checked groups; layer from the list or the current layer.
std::unique_ptr<Entity> makeEntityFrom(Database& db, std::string_view kind,
                                       const TypedValues& fields, const TypedValues& xdata) {
  // The kind has to be settled before the factory is asked, since a grid insert is an object of
  // another class.
  if (sameIgnoringAsciiCase(kind, "INSERT") && isGridInsert(fields)) kind = "MINSERT";
  std::unique_ptr<DbObject> obj = ObjectFactory::instance().make(kind);
  auto* entity = objectCast<Entity>(obj.get());
  if (!entity) return nullptr;
  // The default must be set before the groups are read; a group 8 in the list then replaces it.
  entity->setLayer(currentLayer(db));
  ListFiler in(&db, anglesInDegrees(fields));
  entity->dxfInFields(in);
  entity->xdata().mergeList(xdata);
  obj.release();
  return std::unique_ptr<Entity>(entity);
}

bool isLayoutName(std::string_view name) {
  std::string n = upperAscii(name);
  // Any name starting with *PAPER_SPACE counts, so *Paper_Space0 is caught too, while the model
  // space name must match in full.
  return n == "*MODEL_SPACE" || n.rfind("*PAPER_SPACE", 0) == 0;
}

ErrorStatus beginBlock(Database& db, const TypedValues& list) {
  // Definitions do not nest: a second BLOCK is refused while a block or a complex entity is still
  // open.
  if (Pending* p = findPending(db); p && (p->inBlock || p->complex))
    return ErrorStatus::eInvalidInput;
  TypedValues fields, xdata;
  splitList(list, fields, xdata);
  if (!hasRequiredGroups("BLOCK", fields)) return ErrorStatus::eInvalidInput;
  const TypedValue* name = findGroup(fields, 2);
  if (!name->isString() || !findGroup(fields, 10)->isPoint()) return ErrorStatus::eInvalidInput;
  int flags = 0;
  if (const TypedValue* f = findGroup(fields, 70)) flags = int(f->integer());
  std::string n = name->str();
  if (!n.empty() && n[0] == '*') {
    // Anonymous: the kind letter is kept and the table gives the number.
    if (n.size() < 2 || !isAlpha(n[1]) || isLayoutName(n)) return ErrorStatus::eInvalidInput;
    // Only the star and the kind letter survive: "*u12" becomes "*U", and endBlock settles the
    // number. Bit 1 of the flags marks the block as anonymous.
    n = upperAscii(n.substr(0, 2));
    flags |= 1;
  } else if (!SymbolTableRecord::isValidName(n)) {
    return ErrorStatus::eInvalidInput;
  }
  // The state is opened only after every check has passed, so a refused list leaves nothing
  // pending.
  Pending& p = pendingFor(db);
  p.inBlock = true;
  p.blockName = n;
  p.blockFlags = flags;
  p.blockBase = findGroup(fields, 10)->point();
  const TypedValue* d = findGroup(fields, 4);
  p.blockDescription = d ? d->str() : std::string();
  p.blockEntities.clear();
  return ErrorStatus::eOk;
}

// Erases a block's old entities before it takes a new definition.
ErrorStatus clearBlock(Database& db, ObjectId blockId) {
  BlockTableRecord* btr = nullptr;
  ErrorStatus es = db.open(btr, blockId, OpenMode::kForWrite);
  if (es != ErrorStatus::eOk) return es;
  // A copy is walked because removeEntity below changes the record's own list.
  std::vector<ObjectId> old = btr->entities();
  for (ObjectId e : old) {
    DbObject* o = nullptr;
    // The last argument lets erased entities be opened as well; those are only taken out of the
    // list, not erased a second time.
    if (db.openObject(o, e, OpenMode::kForWrite, true) == ErrorStatus::eOk) {
      if (!o->isErased()) ComplexEntity::eraseWithSubEntities(*o, true);
      o->close();
    }
    btr->removeEntity(e);
  }
  btr->close();
  return ErrorStatus::eOk;
}

ErrorStatus endBlock(Database& db, ObjectId& id, std::string* blockName) {
  Pending* p = findPending(db);
  // ENDBLK is refused while a POLYLINE or INSERT inside the block still waits for its SEQEND,
  // which would otherwise be lost with it.
  if (!p || !p->inBlock || p->complex) return ErrorStatus::eInvalidInput;
  UndoStep step(db);
  const bool anonymous = p->blockName[0] == '*';
  // An anonymous block is never looked up, so it gets a new record each time instead of redefining
  // an old one.
  ObjectId blockId = anonymous ? ObjectId() : db.findRecord(Database::kBlockTable, p->blockName);
  // Redefinition keeps the record and its id and swaps the contents, so ids that refer to the
  // block stay valid.
  if (!blockId.isNull()) {
    ErrorStatus es = clearBlock(db, blockId);
    if (es != ErrorStatus::eOk) return es;
    BlockTableRecord* btr = nullptr;
    if ((es = db.open(btr, blockId, OpenMode::kForWrite)) != ErrorStatus::eOk) return es;
    btr->setOrigin(p->blockBase);
    btr->setFlags(p->blockFlags);
    btr->setDescription(p->blockDescription);
    btr->close();
  } else {
    auto rec = std::make_unique<BlockTableRecord>();
    std::string name = p->blockName;
    if (anonymous && name != "*U" && name != "*D") {
      // The table numbers "*U" and "*D" itself; other anonymous kinds are numbered here.
      int n = 1;
      // Takes the lowest free number: with *X1 and *X2 in the table, "*X" becomes "*X3".
      while (!db.findRecord(Database::kBlockTable, name + std::to_string(n)).isNull())
        ++n;
      name += std::to_string(n);
    }
    rec->setName(name);
    rec->setFlags(p->blockFlags);
    rec->setOrigin(p->blockBase);
    rec->setDescription(p->blockDescription);
    blockId = addRecordTo(db, db.blockTableId(), std::move(rec));
    if (blockId.isNull()) return ErrorStatus::eInvalidInput;
  }
  // The contents are moved out first because erasing the state destroys what p points to; p must
  // not be used after the erase.
  std::vector<MadeEntity> entities = std::move(p->blockEntities);
  pendingStates().erase(&db);
  for (MadeEntity& m : entities) {
    ObjectId entityId;
    ErrorStatus es = placeMade(db, std::move(m), blockId, entityId);
    if (es != ErrorStatus::eOk) return es;
  }
  id = blockId;
  // Read back from the record, since the number of an anonymous block is known only after the
  // table has taken it.
  if (blockName) *blockName = db.recordName(blockId);
  return ErrorStatus::eOk;
}

ErrorStatus endComplex(Database& db, const TypedValues& list, ObjectId& id) {
  Pending* p = findPending(db);
  if (!p || !p->complex) return ErrorStatus::eInvalidInput;
  TypedValues fields, xdata;
  splitList(list, fields, xdata);
  if (!entityGroupsValid(db, "SEQEND", fields)) return ErrorStatus::eInvalidInput;
  UndoStep step(db);
  std::unique_ptr<Entity> end = makeEntityFrom(db, "SEQEND", fields, xdata);
  if (!end) return ErrorStatus::eNotImplemented;
  MadeEntity made = std::move(*p->complex);
  made.seqEnd = std::move(end);
  bool paper = p->complexInPaperSpace;
  // Moving out of an optional leaves it engaged, so without this reset the complex entity would
  // still count as open.
  p->complex.reset();
  pendingFor(db);
  if (p->inBlock) {
    // Inside a block the finished entity only joins the contents, and id stays null until the
    // block itself is placed.
    p->blockEntities.push_back(std::move(made));
    return ErrorStatus::eOk;
  }
  // This may erase the entry behind p, which is why the space flag was copied to a local
  // beforehand.
  dropPendingIfIdle(db);
  return placeMade(db, std::move(made), paper ? db.paperSpaceId() : db.modelSpaceId(), id);
}

// The table whose records have this DXF name (block records excepted: those come from BLOCK).
ObjectId tableForRecord(const Database& db, std::string_view kind) {
  for (int t = 0; t < Database::kTableCount; ++t) {
    auto table = db.tableId(Database::TableIndex(t));
    // The tables themselves say which records they hold. A null result, as for a kind no table
    // claims, makes makeRecord refuse the list.
    auto* st = objectCast<SymbolTable>(db.peek(table));
    if (st && sameIgnoringAsciiCase(st->recordDxfName(), kind) && t != Database::kBlockTable)
      return table;
  }
  return ObjectId();
}

ErrorStatus makeRecord(Database& db, std::string_view kind, const TypedValues& list, ObjectId& id) {
  ObjectId table = tableForRecord(db, kind);
  if (table.isNull()) return ErrorStatus::eInvalidInput;
  TypedValues fields, xdata;
  splitList(list, fields, xdata);
  const TypedValue* name = findGroup(fields, 2);
  if (!name || !name->isString() || !SymbolTableRecord::isValidName(name->str()))
    return ErrorStatus::eInvalidInput;
  ObjectId existing;
  objectCast<SymbolTable>(db.peek(table))->getAt(name->str(), existing);
  // A name already in the table is refused; an existing record is changed through entmod instead.
  if (!existing.isNull() || !xdataAppsRegistered(db, xdata)) return ErrorStatus::eInvalidInput;
  std::unique_ptr<DbObject> obj = ObjectFactory::instance().make(kind);
  auto* rec = objectCast<SymbolTableRecord>(obj.get());
  if (!rec) return ErrorStatus::eInvalidInput;
  ListFiler in(&db, anglesInDegrees(fields));
  rec->dxfInFields(in);
  rec->xdata().mergeList(xdata);
  obj.release();
  id = addRecordTo(db, table, std::unique_ptr<SymbolTableRecord>(rec));
  return id.isNull() ? ErrorStatus::eInvalidInput : ErrorStatus::eOk;
}

}  // namespace

// ---- get -----------------------------------------------------------------------------------

ErrorStatus entget(ObjectId id, TypedValues& out, const std::vector<std::string>& apps) {
  out.clear();
  Database* db = id.database();
  if (!db) return ErrorStatus::eNullObjectId;
  const DbObject* o = db->peek(id);
  if (!o) return ErrorStatus::eInvalidObjectId;
  if (o->isErased()) return ErrorStatus::eWasErased;
  out.emplace_back(-1, id);
  out.emplace_back(0, o->dxfName());
  out.emplace_back(330, o->ownerId());
  out.emplace_back(5, o->handle().toHex());
  if (!o->persistentReactors().empty()) {
    out.emplace_back(102, "{ACAD_REACTORS");
    for (ObjectId r : o->persistentReactors())
      out.emplace_back(330, r);
    out.emplace_back(102, "}");
  }
  if (!o->extensionDictionary().isNull()) {
    out.emplace_back(102, "{ACAD_XDICTIONARY");
    out.emplace_back(360, o->extensionDictionary());
    out.emplace_back(102, "}");
  }
  ListFiler filer(db);
  o->dxfOutFields(filer);
  // Only the filer's groups are converted. The extended data is added later and passes through
  // untouched.
  anglesToRadians(filer.values());
  out.insert(out.end(), filer.values().begin(), filer.values().end());
  if (apps.empty()) return ErrorStatus::eOk;
  TypedValues xdata;
  for (const XData::App& app : o->xdata().apps()) {
    bool wanted = false;
    // The flag is gathered over the patterns before anything is written, so an application matched
    // by two of them still appears once.
    for (const std::string& pattern : apps)
      wanted = wanted || matchesAppPattern(app.name, pattern);
    if (!wanted) continue;
    xdata.emplace_back(1001, app.name);
    xdata.insert(xdata.end(), app.values.begin(), app.values.end());
  }
  // The -3 marker appears only when some application matched, so a list never ends in an empty
  // extended data section.
  if (!xdata.empty()) {
    TypedValue marker;
    marker.code = -3;
    out.push_back(marker);
    out.insert(out.end(), xdata.begin(), xdata.end());
  }
  return ErrorStatus::eOk;
}

// ---- make ----------------------------------------------------------------------------------

ErrorStatus entmake(Database& db, const TypedValues& list, ObjectId& id, std::string* blockName) {
  id = ObjectId();
  if (blockName) blockName->clear();
  // The kind may follow the name and handle groups of a list taken from entget.
  const TypedValue* kindGroup = findGroup(list, 0);
  if (!kindGroup || !kindGroup->isString()) return ErrorStatus::eInvalidInput;
  // The comparisons and the required-group table below rely on upper case, so "line" and "LINE"
  // are the same request.
  const std::string kind = upperAscii(kindGroup->str());
  if (kind == "BLOCK") return beginBlock(db, list);
  if (kind == "ENDBLK") return endBlock(db, id, blockName);
  if (kind == "SEQEND") return endComplex(db, list, id);

  const ClassInfo* info = ObjectFactory::instance().find(kind);
  if (!info) return ErrorStatus::eInvalidInput;
  // Kinds that are not entities can only be symbol table records here, which have their own checks
  // and never touch the pending state.
  if (!info->isEntity) return makeRecord(db, kind, list, id);

  TypedValues fields, xdata;
  splitList(list, fields, xdata);
  if (!hasRequiredGroups(kind, fields) || !entityGroupsValid(db, kind, fields) ||
      !xdataAppsRegistered(db, xdata))
    return ErrorStatus::eInvalidInput;

  // Vertices and attributes only follow their POLYLINE or INSERT, and nothing else does.
  Pending* p = findPending(db);
  const bool isSub = kind == "VERTEX" || kind == "ATTRIB";
  if (p && p->complex) {
    std::string_view parent = p->complex->main->dxfName();
    // With a POLYLINE open, a VERTEX passes but a LINE or an ATTRIB is refused, and the open
    // entity stays as it was.
    bool fits =
        (kind == "VERTEX" && parent == "POLYLINE") || (kind == "ATTRIB" && parent == "INSERT");
    if (!fits) return ErrorStatus::eInvalidInput;
  } else if (isSub) {
    return ErrorStatus::eInvalidInput;
  }

  // The step begins after the checks, so a list refused above opens no undo group.
  UndoStep step(db);
  std::unique_ptr<Entity> entity = makeEntityFrom(db, kind, fields, xdata);
  if (!entity) return ErrorStatus::eInvalidInput;
  // A justified text stands at its alignment point, as the host places it.
  if (auto* text = objectCast<Text>(entity.get()); text && kind == "TEXT" && findGroup(fields, 11))
    text->adjustAlignment();
  const TypedValue* paper = findGroup(fields, 67);
  const bool inPaper = paper && paper->integer() == 1;

  if (p && p->complex) {
    // Success with a null id: the sub-entity is held with its parent and gets an id only when the
    // whole is placed.
    p->complex->subs.push_back(std::move(entity));
    pendingFor(db);
    return ErrorStatus::eOk;
  }
  const TypedValue* follows = findGroup(fields, 66);
  // A POLYLINE always waits for its vertices. Another complex entity, such as an INSERT, waits
  // only if group 66 is 1 and otherwise is placed at once.
  const bool startsComplex = objectCast<ComplexEntity>(entity.get()) &&
                             (kind == "POLYLINE" || (follows && follows->integer() == 1));
  if (startsComplex) {
    Pending& np = pendingFor(db);
    np.complex = MadeEntity{std::move(entity), {}, nullptr};
    np.complexInPaperSpace = inPaper;
    return ErrorStatus::eOk;
  }
  // This comes after the complex cases, so vertices go to their POLYLINE and not straight into the
  // open block.
  if (p && p->inBlock) {
    p->blockEntities.push_back(MadeEntity{std::move(entity), {}, nullptr});
    pendingFor(db);
    return ErrorStatus::eOk;
  }
  return db.appendEntity(std::move(entity), id, inPaper ? db.paperSpaceId() : db.modelSpaceId());
}

bool entmakePending(const Database& db) {
  const Pending* p = findPending(db);
  return p && (p->inBlock || p->complex);
}

// Entities held so far are freed with the entry. They were never placed in the database, so there
// is nothing to erase.
void entmakeAbandon(const Database& db) {
  pendingStates().erase(&db);
}

// ---- modify --------------------------------------------------------------------------------

ErrorStatus entmod(const TypedValues& list) {
  const TypedValue* name = findGroup(list, -1);
  if (!name || !name->isId()) return ErrorStatus::eInvalidInput;
  ObjectId id = name->id();
  Database* db = id.database();
  if (!db) return ErrorStatus::eNullObjectId;
  const DbObject* current = db->peek(id);
  if (!current) return ErrorStatus::eInvalidObjectId;
  const std::string kind = current->dxfName();
  // The kind may be left out, but if given it must agree; an object cannot be turned into another
  // kind.
  if (const TypedValue* k = findGroup(list, 0); k && !sameIgnoringAsciiCase(k->str(), kind))
    return ErrorStatus::eInvalidInput;

  TypedValues fields, xdata;
  splitList(list, fields, xdata);
  const bool isEntity = objectCast<Entity>(current) != nullptr;
  const bool isRecord = objectCast<SymbolTableRecord>(current) != nullptr;
  if (isEntity && !entityGroupsValid(*db, kind, fields)) return ErrorStatus::eInvalidInput;
  if (!xdataAppsRegistered(*db, xdata)) return ErrorStatus::eInvalidInput;
  // The space an entity lives in follows its owner, not a group.
  std::erase_if(fields, [](const TypedValue& v) { return v.code == 67; });

  UndoStep step(*db);
  DbObject* o = nullptr;
  ErrorStatus es = db->openObject(o, id, OpenMode::kForWrite);
  if (es != ErrorStatus::eOk) return es;
  if (isRecord) {
    // A record's name goes through its table so that look-ups by name follow.
    auto* rec = static_cast<SymbolTableRecord*>(o);
    for (const TypedValue& v : fields) {
      // A name that differs only in letter case is left as it is and causes no rename.
      if (v.code == 2 && !sameIgnoringAsciiCase(v.str(), rec->name())) es = rec->setName(v.str());
      if (v.code == 70) rec->setFlags(int(v.integer()));
    }
    // Both groups were dealt with above, so they are taken out before the record reads the rest.
    std::erase_if(fields, [](const TypedValue& v) { return v.code == 2 || v.code == 70; });
  }
  // A refused rename stops the remaining groups from being read, yet the object is still closed
  // below.
  if (es == ErrorStatus::eOk) {
    ListFiler in(db, anglesInDegrees(fields));
    o->dxfInFields(in);
    // Without a -3 marker the stored extended data is left alone, so a list read by entget without
    // application names does not disturb it.
    if (hasXDataMarker(list)) o->xdata().mergeList(xdata);
  }
  o->close();
  return es;
}

// ---- delete and walk -----------------------------------------------------------------------

ErrorStatus entdel(ObjectId id) {
  Database* db = id.database();
  if (!db) return ErrorStatus::eNullObjectId;
  const DbObject* o = db->peek(id);
  if (!o) return ErrorStatus::eInvalidObjectId;
  // An entity owned by another entity is a vertex, an attribute or the like, and is erased only
  // along with its parent.
  if (objectCast<Entity>(o) && objectCast<Entity>(db->peek(o->ownerId())))
    return ErrorStatus::eInvalidInput;
  DbObject* w = nullptr;
  ErrorStatus es = db->openObject(w, id, OpenMode::kForWrite, true);
  if (es != ErrorStatus::eOk) return es;
  // Works as a switch: a live object is erased, and a second call on the same id brings it back.
  // For this the object is opened above even when erased.
  es = ComplexEntity::eraseWithSubEntities(*w, !w->isErased());
  w->close();
  return es;
}

namespace {

bool isMainEntity(const Database& db, const DbObject* o) {
  // The owner test leaves out entities inside other blocks and sub-entities, whose owner is their
  // parent.
  return o && !o->isErased() && objectCast<Entity>(o) &&
         (o->ownerId() == db.modelSpaceId() || o->ownerId() == db.paperSpaceId());
}

ObjectId nextMainAfter(Database& db, std::uint32_t slot) {
  // Follows slot order over model and paper space together. Slot 0 is never returned, so passing 0
  // starts the walk at the first main entity.
  for (std::uint32_t s = slot + 1; s < db.slotCount(); ++s) {
    ObjectId id(&db, s);
    if (isMainEntity(db, db.peek(id))) return id;
  }
  return ObjectId();
}

bool isLive(const Database& db, ObjectId id) {
  const DbObject* o = db.peek(id);
  return o && !o->isErased();
}

// The sub-entity after `from` (from the start for null), then the SEQEND; null after it.
ObjectId nextSubEntity(const Database& db, const ComplexEntity& parent, ObjectId from) {
  const auto& subs = parent.subEntities();
  std::size_t i = 0;
  if (!from.isNull()) {
    if (from == parent.seqEnd()) return ObjectId();
    // Erased sub-entities are passed over: with V1, an erased V2 and V3, the walk goes from V1 to
    // V3, then to the SEQEND, then gives null.
    while (i < subs.size() && subs[i] != from)
      ++i;
    ++i;
  }
  for (; i < subs.size(); ++i)
    if (isLive(db, subs[i])) return subs[i];
  return !subs.empty() && isLive(db, parent.seqEnd()) ? parent.seqEnd() : ObjectId();
}

}  // namespace

ObjectId entnext(Database& db, ObjectId id) {
  if (id.isNull()) return nextMainAfter(db, 0);
  if (id.database() != &db) return ObjectId();
  const DbObject* o = db.peek(id);
  if (!o) return ObjectId();
  // A complex entity hands the walk to its own parts first; if it has none alive, the search goes
  // on with the next main entity.
  if (auto* complex = objectCast<ComplexEntity>(o); complex && isMainEntity(db, o)) {
    if (ObjectId sub = nextSubEntity(db, *complex, ObjectId())) return sub;
  }
  if (auto* parent = objectCast<ComplexEntity>(db.peek(o->ownerId()))) {
    if (ObjectId sub = nextSubEntity(db, *parent, id)) return sub;
    // After the last part the walk resumes from the parent's slot, not the part's, so main
    // entities stored between the two are not skipped.
    return nextMainAfter(db, parent->objectId().slot());
  }
  return nextMainAfter(db, id.slot());
}

ObjectId entlast(Database& db) {
  return db.lastEntity();
}

}  // namespace host::db
