// Where the drawing's QvDwgInfo lives: the dictionary "QVDWGINFO" of the named-object
// dictionary, holding the object under the same key.
#include "forms/dwg_info_object.h"

#include <memory>

#include "host/db/database.h"
#include "host/db/dictionary.h"
#include "host/editor/session.h"
#include "runtime/host_calls.h"

namespace qv::forms {

using host::ErrorStatus;
using host::db::Dictionary;
using host::db::ObjectId;
using host::db::OpenMode;

namespace {

constexpr const char* kKey = "QVDWGINFO";

// Null while no session exists or when the session has no working database. Reading, writing and
// removing each test for it before they touch the drawing.
host::db::Database* workingDatabase() {
  return host::editor::Session::exists() ? host::editor::Session::current().workingDatabase()
                                         : nullptr;
}

// The loop goes through recordTextOf, so the order of Text alone decides which member gets which
// text, the memo included. A text never set comes over as "", so an old value in the record does
// not survive the copy.
void copyInto(const QvDwgInfo& info, DrawingInfoRecord& record) {
  record.version = info.version();
  for (int t = 0; t < QvDwgInfo::kTextCount; ++t)
    record.*recordTextOf(QvDwgInfo::Text(t)) = info.text(QvDwgInfo::Text(t));
  record.scale = info.scale();
}

}  // namespace

// The record is changed only by entries that open as a QvDwgInfo. With an empty dictionary the
// result is still true and the record keeps what the caller put there, which is why
// SyncDrawingInfo sets the defaults first.
bool ReadQvDwgInfoObject(DrawingInfoRecord& record) {
  host::db::Database* db = workingDatabase();
  if (!db) return false;
  Dictionary* nod = nullptr;
  if (db->open(nod, db->namedObjectsDictionaryId(), OpenMode::kForRead) != ErrorStatus::eOk)
    return false;
  ObjectId innerId;
  ErrorStatus found = nod->getAt(kKey, innerId);
  // Closed before the lookup's result is tested, so the early return below leaves no dictionary
  // open.
  nod->close();
  Dictionary* inner = nullptr;
  if (found != ErrorStatus::eOk || db->open(inner, innerId, OpenMode::kForRead) != ErrorStatus::eOk)
    return false;
  // With several entries the last one read wins.
  for (const Dictionary::Entry& e : inner->entries()) {
    QvDwgInfo* info = nullptr;
    if (db->open(info, e.id, OpenMode::kForRead) != ErrorStatus::eOk) continue;
    copyInto(*info, record);
    info->close();
  }
  inner->close();
  return true;
}

// The new object is made and checked before any dictionary is opened for writing, so a missing
// class leaves the drawing untouched. Until setAt takes it, the object belongs to this function
// and is deleted on every early return.
bool WriteQvDwgInfoObject(const DrawingInfoRecord& record) {
  host::db::Database* db = workingDatabase();
  // Made by the class as the link registered it: an object must not outlive the code of a
  // module that only borrowed the class.
  const host::db::ClassInfo* registered = findQvDwgInfoClass();
  if (!db || !registered) return false;
  std::unique_ptr<host::db::DbObject> made = registered->make();
  // For a moment both pointers hold the same object. If the cast gives null, `made` still owns the
  // object and deletes it; otherwise `made` must let go at once, or it would be deleted twice.
  std::unique_ptr<QvDwgInfo> info(host::db::objectCast<QvDwgInfo>(made.get()));
  if (!info) return false;
  made.release();
  Dictionary* nod = nullptr;
  if (db->open(nod, db->namedObjectsDictionaryId(), OpenMode::kForWrite) != ErrorStatus::eOk)
    return false;
  ObjectId innerId;
  // Stays null unless one of the two branches below opens the dictionary, the existing one or one
  // just added. That single test after closing the outer dictionary covers each way of failing.
  Dictionary* inner = nullptr;
  if (nod->getAt(kKey, innerId) == ErrorStatus::eOk) {
    db->open(inner, innerId, OpenMode::kForWrite);
  } else if (nod->setAt(kKey, std::make_unique<Dictionary>(), innerId) == ErrorStatus::eOk) {
    db->open(inner, innerId, OpenMode::kForWrite);
  }
  nod->close();
  if (!inner) return false;
  info->setVersion(record.version);
  for (int t = 0; t < QvDwgInfo::kTextCount; ++t)
    info->setText(QvDwgInfo::Text(t), record.*recordTextOf(QvDwgInfo::Text(t)));
  info->setScale(record.scale);
  ObjectId id;
  const ErrorStatus es = inner->setAt(kKey, std::move(info), id);
  inner->close();
  return es == ErrorStatus::eOk;
}

// Works in two steps: the key is taken out of the named-object dictionary, then what it led to is
// erased. The result is settled by the first step alone.
int RemoveQvDwgInfoDictionary() {
  host::db::Database* db = workingDatabase();
  if (!db) return -1;
  Dictionary* nod = nullptr;
  if (db->open(nod, db->namedObjectsDictionaryId(), OpenMode::kForWrite) != ErrorStatus::eOk)
    return -1;
  int result = 0;
  ObjectId removed;
  if (nod->has(kKey)) {
    result = nod->remove(kKey, removed) == ErrorStatus::eOk ? 1 : -1;
  }
  nod->close();
  // The detached dictionary and its object go with it.
  Dictionary* inner = nullptr;
  // `removed` is used only after a successful remove. The entries are erased before the
  // dictionary, since the dictionary is what lists them.
  if (result == 1 && db->open(inner, removed, OpenMode::kForWrite) == ErrorStatus::eOk) {
    for (const Dictionary::Entry& e : inner->entries()) {
      host::db::DbObject* o = nullptr;
      if (db->openObject(o, e.id, OpenMode::kForWrite) != ErrorStatus::eOk) continue;
      o->erase();
      o->close();
    }
    inner->erase();
    inner->close();
  }
  return result;
}

void SetDrawingInfoDefaults(DrawingInfoRecord& record) {
  record.version = 1.0;
  for (int t = 0; t < QvDwgInfo::kTextCount; ++t)
    (record.*recordTextOf(QvDwgInfo::Text(t))).clear();
  record.scale = qv::sysReal("LTSCALE");
}

// No separator is added between the two, so the prefix has to end in one: "/jobs/" and "Plan.dwg"
// give "/jobs/Plan.dwg".
std::string GetCurrentDrawingPath() {
  return qv::sysString("DWGPREFIX") + qv::sysString("DWGNAME");
}

}  // namespace qv::forms
