/*
 * Keeps an ordered list of named references to objects and moves it to and from DXF groups. Names
 * are found by walking the entries without regard to ASCII case, and the setters look there first
 * so as not to add a second entry for a key. An entry can outlast its object: look-ups and counts
 * ask whether the object is live, while removing and renaming work on the entry alone. The
 * DbObject method at the end uses such a dictionary as an object's extension dictionary.
 */
#include "host/db/dictionary.h"

#include "host/base/ascii_case.h"
#include "host/db/database.h"
#include "host/db/symbol_table.h"

namespace host::db {

// Accepts 1 to 2049 bytes without control characters. The cast matters where char is signed: byte
// 0xE9 would be -23, below 0x20, and accented names would be refused.
bool Dictionary::isValidKey(std::string_view name) {
  if (name.empty() || name.size() > 2049) return false;
  for (char c : name)
    if (static_cast<unsigned char>(c) < 0x20) return false;
  return true;
}

// The pointer leads into entries_, so it holds only until an entry is added or removed. Entries of
// erased objects are found too.
Dictionary::Entry* Dictionary::find(std::string_view name) {
  for (Entry& e : entries_)
    if (sameIgnoringAsciiCase(e.name, name)) return &e;
  return nullptr;
}

const Dictionary::Entry* Dictionary::find(std::string_view name) const {
  return const_cast<Dictionary*>(this)->find(name);
}

// A dictionary outside a database has no live entries, so getAt, has and nameAt find nothing in
// it.
bool Dictionary::live(ObjectId id) const {
  const Database* db = database();
  if (!db) return false;
  const DbObject* o = db->peek(id);
  return o && !o->isErased();
}

// Takes the lowest free number: "*A1" and "*A3" give "*A2". A name whose object was erased still
// counts as taken.
std::string Dictionary::nextAnonymousKey() const {
  int n = 1;
  while (find("*A" + std::to_string(n)))
    ++n;
  return "*A" + std::to_string(n);
}

ErrorStatus Dictionary::setAt(std::string_view name, std::unique_ptr<DbObject> object,
                              ObjectId& id) {
  id = ObjectId();
  if (!object) return ErrorStatus::eInvalidInput;
  if (!isWriteEnabled()) return ErrorStatus::eNotOpenForWrite;
  Database* db = database();
  if (!db) return ErrorStatus::eNotInDatabase;
  if (!object->objectId().isNull()) return ErrorStatus::eAlreadyInDb;
  if (!isValidKey(name)) return ErrorStatus::eInvalidInput;
  std::string key = name == "*" ? nextAnonymousKey() : std::string(name);
  // The object enters the database before the entries are touched, so a failure here leaves the
  // list as it was.
  ErrorStatus es = db->addObject(std::move(object), objectId(), id);
  if (es != ErrorStatus::eOk) return es;
  db->peekMutable(id)->close();
  if (Entry* e = find(key)) {
    ObjectId old = e->id;
    // A replaced entry keeps its place and its spelling: setting "abc" over "ABC" leaves the key
    // "ABC".
    e->id = id;
    DbObject* o = nullptr;
    // The old object is erased only if this dictionary owns it; one that was entered by id and
    // belongs elsewhere stays.
    if (db->peek(old) && db->peek(old)->ownerId() == objectId() &&
        db->openObject(o, old, OpenMode::kForWrite) == ErrorStatus::eOk) {
      o->erase();
      o->close();
    }
  } else {
    entries_.push_back({key, id});
  }
  return ErrorStatus::eOk;
}

// Replacing an entry here leaves the old object alone, unlike the overload that takes a new
// object. Without a database the id is entered unchecked.
ErrorStatus Dictionary::setAt(std::string_view name, ObjectId id) {
  if (!writable()) return ErrorStatus::eNotOpenForWrite;
  if (id.isNull()) return ErrorStatus::eNullObjectId;
  if (!isValidKey(name)) return ErrorStatus::eInvalidInput;
  Database* db = database();
  if (db) {
    if (id.database() != db) return ErrorStatus::eInvalidObjectId;
    if (id == objectId()) return ErrorStatus::eSelfReference;
    DbObject* o = db->peekMutable(id);
    // A reader may enter an object whose record comes later in the file.
    if (o && o->ownerId().isNull()) o->setOwnerId(objectId());
  }
  std::string key = name == "*" ? nextAnonymousKey() : std::string(name);
  if (Entry* e = find(key))
    e->id = id;
  else
    entries_.push_back({key, id});
  return ErrorStatus::eOk;
}

ErrorStatus Dictionary::getAt(std::string_view name, ObjectId& id) const {
  id = ObjectId();
  const Entry* e = find(name);
  // A missing name and an erased object give the same error, and `id` is null in both cases.
  if (!e || !live(e->id)) return ErrorStatus::eKeyNotFound;
  id = e->id;
  return ErrorStatus::eOk;
}

bool Dictionary::has(std::string_view name) const {
  ObjectId id;
  return getAt(name, id) == ErrorStatus::eOk;
}

bool Dictionary::has(ObjectId id) const {
  std::string name;
  return nameAt(id, name) == ErrorStatus::eOk;
}

// If an object is entered under several names, the first in insertion order is given.
ErrorStatus Dictionary::nameAt(ObjectId id, std::string& name) const {
  name.clear();
  for (const Entry& e : entries_) {
    if (e.id == id && live(id)) {
      name = e.name;
      return ErrorStatus::eOk;
    }
  }
  return ErrorStatus::eKeyNotFound;
}

ErrorStatus Dictionary::remove(std::string_view name) {
  ObjectId ignored;
  return remove(name, ignored);
}

// Does not ask whether the object is live, so an entry left behind by an erased object can be
// removed as well.
ErrorStatus Dictionary::remove(std::string_view name, ObjectId& removed) {
  removed = ObjectId();
  if (!writable()) return ErrorStatus::eNotOpenForWrite;
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (sameIgnoringAsciiCase(it->name, name)) {
      removed = it->id;
      entries_.erase(it);
      return ErrorStatus::eOk;
    }
  }
  return ErrorStatus::eKeyNotFound;
}

ErrorStatus Dictionary::setName(std::string_view oldName, std::string_view newName) {
  if (!writable()) return ErrorStatus::eNotOpenForWrite;
  if (!isValidKey(newName)) return ErrorStatus::eInvalidInput;
  Entry* e = find(oldName);
  if (!e) return ErrorStatus::eKeyNotFound;
  const Entry* other = find(newName);
  // Finding the same entry again is allowed, which lets a name change only in case, from "abc" to
  // "ABC".
  if (other && other != e) return ErrorStatus::eDuplicateKey;
  e->name = std::string(newName);
  return ErrorStatus::eOk;
}

std::size_t Dictionary::numEntries() const {
  std::size_t n = 0;
  for (const Entry& e : entries_)
    if (live(e.id)) ++n;
  return n;
}

void Dictionary::dxfOutFields(DxfFiler& filer) const {
  filer.write(100, "AcDbDictionary");
  if (hardOwner_) filer.write(280, 1);
  filer.write(281, mergeStyle_);
  const int code = hardOwner_ ? 360 : 350;
  const Database* db = filer.database() ? filer.database() : database();
  for (const Entry& e : entries_) {
    // Erased objects are not written, so neither are their entries.
    const DbObject* o = db ? db->peek(e.id) : nullptr;
    // Only objects known to be erased are left out: an id that finds no object, or a dictionary
    // with no database at hand, is still written.
    if (o && o->isErased()) continue;
    filer.write(3, e.name);
    filer.write(code, e.id);
  }
}

// Replaces the entries with those read. A name (3) waits in `pending` for the id that follows: 3
// "A", 3 "B", 350 gives one entry, "B", and an id with no name before it is dropped.
void Dictionary::dxfInFields(DxfFiler& filer) {
  entries_.clear();
  TypedValue v;
  std::string pending;
  bool havePending = false;
  while (filer.next(v)) {
    switch (v.code) {
      case 280:
        hardOwner_ = v.integer() != 0;
        break;
      case 281:
        mergeStyle_ = int(v.integer());
        break;
      case 3:
        pending = v.str();
        havePending = true;
        break;
      case 350:
      case 360:
        if (!havePending) break;
        // A 360 entry marks the dictionary as hard owner even when group 280 is absent.
        if (v.code == 360) hardOwner_ = true;
        entries_.push_back({pending, v.id()});
        havePending = false;
        break;
      default:
        break;
    }
  }
}

// Only ids change: an entry whose id maps to null keeps its name and its place.
void Dictionary::remapReferences(const std::function<ObjectId(ObjectId)>& map) {
  DbObject::remapReferences(map);
  for (Entry& e : entries_)
    e.id = map(e.id);
}

ErrorStatus DbObject::createExtensionDictionary() {
  if (!writable()) return ErrorStatus::eNotOpenForWrite;
  Database* db = database();
  if (!db) return ErrorStatus::eNotInDatabase;
  // Only a live dictionary blocks the call; one that was erased is replaced by a new one.
  if (const DbObject* existing = db->peek(extensionDictionary()); existing && !existing->isErased())
    return ErrorStatus::eAlreadyInDb;
  auto dict = std::make_unique<Dictionary>();
  dict->setHardOwner(true);
  // The dictionary follows its owner through the owner's persistent reactor list in files.
  dict->persistentReactors().push_back(objectId());
  ObjectId id;
  ErrorStatus es = db->addObject(std::move(dict), objectId(), id);
  if (es != ErrorStatus::eOk) return es;
  db->peekMutable(id)->close();
  // Set last, so a failed addObject leaves the object's earlier id in place.
  setExtensionDictionary(id);
  return ErrorStatus::eOk;
}

}  // namespace host::db
