#include "host/db/symbol_table.h"

#include <algorithm>

#include "host/base/ascii_case.h"
#include "host/db/database.h"
#include "host/db/symbol_name_fault.h"
#include "host/db/undo_journal.h"

namespace host::db {

std::size_t NoCaseNameHash::operator()(std::string_view s) const {
  std::size_t h = 14695981039346656037ull;
  for (char c : s)
    h = (h ^ static_cast<unsigned char>(upperAsciiChar(c))) * 1099511628211ull;
  return h;
}

bool NoCaseNameEqual::operator()(std::string_view a, std::string_view b) const {
  return sameIgnoringAsciiCase(a, b);
}

ErrorStatus SymbolTable::getAt(std::string_view name, ObjectId& id, bool includeErased) const {
  id = ObjectId();
  auto it = byName_.find(name);
  if (it == byName_.end()) return ErrorStatus::eKeyNotFound;
  const Database* db = database();
  // A live record wins over erased ones of the same name.
  for (ObjectId r : it->second) {
    const DbObject* o = db ? db->peek(r) : nullptr;
    if (o && !o->isErased()) {
      id = r;
      return ErrorStatus::eOk;
    }
  }
  if (includeErased) {
    for (ObjectId r : it->second) {
      if (db && db->peek(r)) {
        id = r;
        return ErrorStatus::eOk;
      }
    }
  }
  return ErrorStatus::eKeyNotFound;
}

bool SymbolTable::has(std::string_view name) const {
  ObjectId id;
  return getAt(name, id) == ErrorStatus::eOk;
}

ErrorStatus SymbolTable::add(std::unique_ptr<SymbolTableRecord> record, ObjectId& id) {
  id = ObjectId();
  if (!record) return ErrorStatus::eInvalidInput;
  if (!isWriteEnabled()) return ErrorStatus::eNotOpenForWrite;
  if (!record->objectId().isNull()) return ErrorStatus::eAlreadyInDb;
  bool anonymousOk = std::string_view(recordDxfName()) == "BLOCK_RECORD";
  // "*ACTIVE" names the active viewport configuration.
  bool starOk = anonymousOk || std::string_view(recordDxfName()) == "VPORT";
  if (!SymbolTableRecord::isValidName(record->name(), starOk))
    return ErrorStatus::eInvalidSymbolTableName;
  bool anonymous = anonymousOk && record->name().size() >= 2 && record->name()[0] == '*' &&
                   (record->name()[1] == 'U' || record->name()[1] == 'u' ||
                    record->name()[1] == 'D' || record->name()[1] == 'd') &&
                   record->name().size() == 2;
  if (!anonymous && has(record->name())) return ErrorStatus::eDuplicateRecordName;
  Database* db = database();
  std::string name = record->name();
  ErrorStatus es = db->addObject(std::move(record), objectId(), id);
  if (es != ErrorStatus::eOk) return es;
  DbObject* obj = db->peekMutable(id);
  if (anonymous) {
    // "*U" and "*D" get the next free number, as the host names anonymous blocks.
    std::string prefix = upperAscii(name);
    int& next = prefix == "*U" ? nextAnonymousU_ : nextAnonymousD_;
    int n = next;
    while (has(prefix + std::to_string(n)))
      ++n;
    next = n + 1;
    name = prefix + std::to_string(n);
    static_cast<SymbolTableRecord*>(obj)->name_ = name;
  }
  attach(id, name);
  obj->close();
  return ErrorStatus::eOk;
}

ErrorStatus SymbolTable::addFromFile(std::unique_ptr<SymbolTableRecord> record, ObjectId& id,
                                     Handle handle) {
  id = ObjectId();
  if (!record) return ErrorStatus::eInvalidInput;
  if (!isWriteEnabled()) return ErrorStatus::eNotOpenForWrite;
  // A shape file's text style is the one record files hold without a name.
  if (record->name().empty() && std::string_view(record->dxfName()) != "STYLE")
    return ErrorStatus::eInvalidSymbolTableName;
  Database* db = database();
  std::string name = record->name();
  ErrorStatus es = db->addObject(std::move(record), objectId(), id, handle);
  if (es != ErrorStatus::eOk) return es;
  attach(id, name);
  return db->peekMutable(id)->close();
}

void SymbolTable::attach(ObjectId id, const std::string& name) {
  records_.push_back(id);
  std::vector<ObjectId>& ids = byName_[name];
  ids.push_back(id);
  if (ids.size() == 2) ++sharedNames_;
  if (Database* db = database()) db->undo().recordAppended(objectId(), id);
}

std::size_t SymbolTable::detach(ObjectId id) {
  auto it = std::find(records_.rbegin(), records_.rend(), id);
  if (it == records_.rend()) return std::size_t(-1);
  const auto at = std::size_t(std::distance(records_.begin(), std::next(it).base()));
  records_.erase(std::next(it).base());
  nextAnonymousU_ = nextAnonymousD_ = 1;
  const Database* db = database();
  auto* rec = objectCast<SymbolTableRecord>(db ? db->peek(id) : nullptr);
  auto named = rec ? byName_.find(rec->name()) : byName_.end();
  if (named != byName_.end() &&
      std::find(named->second.begin(), named->second.end(), id) != named->second.end()) {
    std::vector<ObjectId>& ids = named->second;
    if (ids.size() == 2) --sharedNames_;
    ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
    if (ids.empty()) byName_.erase(named);
  } else {
    for (auto& [key, ids] : byName_)
      ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
    countSharedNames();
  }
  return at;
}

void SymbolTable::insertAt(ObjectId id, std::size_t at) {
  records_.insert(records_.begin() + std::ptrdiff_t(std::min(at, records_.size())), id);
  const Database* db = database();
  auto* rec = objectCast<SymbolTableRecord>(db ? db->peek(id) : nullptr);
  if (!rec) return;
  std::vector<ObjectId>& ids = byName_[rec->name()];
  ids.push_back(id);
  if (ids.size() == 1) return;
  if (ids.size() == 2) ++sharedNames_;
  // Records of one name stay in the records' order: the first live one is found.
  auto place = [&](ObjectId r) {
    return std::distance(records_.begin(), std::find(records_.begin(), records_.end(), r));
  };
  std::stable_sort(ids.begin(), ids.end(),
                   [&](ObjectId a, ObjectId b) { return place(a) < place(b); });
}

std::unique_ptr<DbObject> SymbolTable::undoSnapshot() {
  std::vector<ObjectId> records = std::move(records_);
  auto byName = std::move(byName_);
  records_.clear();
  byName_.clear();
  std::unique_ptr<DbObject> copy = clone();
  records_ = std::move(records);
  byName_ = std::move(byName);
  return copy;
}

void SymbolTable::takeJournaledState(DbObject& live) {
  auto* table = objectCast<SymbolTable>(&live);
  if (!table) return;
  records_ = std::move(table->records_);
  byName_ = std::move(table->byName_);
  sharedNames_ = table->sharedNames_;
  nextAnonymousU_ = table->nextAnonymousU_;
  nextAnonymousD_ = table->nextAnonymousD_;
  table->records_.clear();
  table->byName_.clear();
}

void SymbolTable::countSharedNames() {
  sharedNames_ = 0;
  for (const auto& [key, ids] : byName_)
    if (ids.size() > 1) ++sharedNames_;
}

void SymbolTable::forget(ObjectId id) {
  nextAnonymousU_ = nextAnonymousD_ = 1;
  Database* db = database();
  for (std::size_t i = records_.size(); i-- > 0;) {
    if (records_[i] != id) continue;
    records_.erase(records_.begin() + std::ptrdiff_t(i));
    if (db) db->undo().recordRemoved(objectId(), id, i);
  }
  for (auto& [key, ids] : byName_)
    ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
  countSharedNames();
}

void SymbolTable::reindex() {
  nextAnonymousU_ = nextAnonymousD_ = 1;
  byName_.clear();
  const Database* db = database();
  for (ObjectId r : records_) {
    if (auto* rec = objectCast<SymbolTableRecord>(db ? db->peek(r) : nullptr))
      byName_[rec->name()].push_back(r);
  }
  countSharedNames();
}

const FieldTable& SymbolTable::fieldTable() const {
  static const FieldTable table{{"AcDbSymbolTable", {}}};
  return table;
}

void SymbolTable::dxfOutFields(DxfFiler& filer) const {
  filer.write(100, "AcDbSymbolTable");
  int live = 0;
  const Database* db = database();
  for (ObjectId r : records_)
    if (const DbObject* o = db ? db->peek(r) : nullptr; o && !o->isErased()) ++live;
  filer.write(70, live);
}

void SymbolTable::dxfInFields(DxfFiler& filer) {
  TypedValue v;
  while (filer.next(v)) {
  }
}

void SymbolTable::remapReferences(const std::function<ObjectId(ObjectId)>& map) {
  DbObject::remapReferences(map);
  for (ObjectId& r : records_)
    r = map(r);
  for (auto& [key, ids] : byName_)
    for (ObjectId& r : ids)
      r = map(r);
}

ErrorStatus SymbolTableRecord::setName(std::string_view name) {
  if (!writable()) return ErrorStatus::eNotOpenForWrite;
  bool starOk =
      std::string_view(dxfName()) == "BLOCK_RECORD" || std::string_view(dxfName()) == "VPORT";
  if (!isValidName(name, starOk)) return ErrorStatus::eInvalidSymbolTableName;
  Database* db = database();
  auto* table = db ? objectCast<SymbolTable>(db->peekMutable(ownerId())) : nullptr;
  if (table) {
    ObjectId other;
    if (table->getAt(name, other) == ErrorStatus::eOk && other != objectId())
      return ErrorStatus::eDuplicateRecordName;
  }
  name_ = std::string(name);
  if (table) table->reindex();
  return ErrorStatus::eOk;
}

NameFault symbolNameFault(std::string_view name, bool allowAnonymous) {
  if (name.empty()) return {NameFault::kEmpty};
  if (name.size() > 255) return {NameFault::kTooLong};
  if (name.front() == ' ' || name.back() == ' ') return {NameFault::kBlankAtEnd, ' '};
  for (std::size_t i = 0; i < name.size(); ++i) {
    char c = name[i];
    if (c == '*' && i == 0 && allowAnonymous) continue;
    if (std::string_view("<>/\\\":;?*|,=`").find(c) != std::string_view::npos) {
      // Xref-dependent names carry "|" between the drawing and the record name.
      if (c == '|' && i > 0 && i + 1 < name.size()) continue;
      return {NameFault::kCharacter, c};
    }
    if (static_cast<unsigned char>(c) < 0x20) return {NameFault::kControl, c};
  }
  return {};
}

bool SymbolTableRecord::isValidName(std::string_view name, bool allowAnonymous) {
  return symbolNameFault(name, allowAnonymous).kind == NameFault::kNone;
}

void SymbolTableRecord::dxfOutFields(DxfFiler& filer) const {
  filer.write(100, "AcDbSymbolTableRecord");
  const FieldTable& own = recordFields();
  // The record's own marker comes first, then its name and flags.
  if (!own.empty() && !own.front().marker.empty()) filer.writeString(100, own.front().marker);
  filer.write(2, name_);
  filer.write(70, flags_);
  FieldTable rest = own;
  if (!rest.empty()) rest.front().marker = {};
  writeFields(rest, *this, filer);
}

void SymbolTableRecord::dxfInFields(DxfFiler& filer) {
  TypedValues unknown;
  readFields(recordFields(), *this, filer, &unknown);
  for (const TypedValue& v : unknown) {
    if (v.code == 2) name_ = v.str();
    if (v.code == 70) flags_ = int(v.integer());
  }
}

}  // namespace host::db
