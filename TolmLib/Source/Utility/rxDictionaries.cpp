// Dictionary helpers of the utility library.
#include "rxDictionaries.h"

#include "host/ui/host_dialogs.h"

using host::ErrorStatus;
using host::db::Database;
using host::db::Dictionary;
using host::db::ObjectId;
using host::db::OpenMode;

namespace {

// The entry `name` of the dictionary of the id, open in the mode; null for a null id, a
// failed open (error line), a missing entry or an entry that is no dictionary.
Dictionary* openEntryOf(ObjectId dictId, std::string_view name, bool create, OpenMode mode) {
  if (dictId.isNull()) return nullptr;
  Dictionary* dict = nullptr;
  ErrorStatus es =
      rxOpenDbObjectOf(dict, dictId, create ? OpenMode::kForWrite : OpenMode::kForRead);
  if (es != ErrorStatus::eOk) {
    rxPrintError(es);
    return nullptr;
  }
  Dictionary* entry = mode == OpenMode::kForWrite ? rxGetOrMakeDictionary(name, create, *dict)
                                                  : rxGetDictionary(name, *dict);
  rxCloseObject(dict);
  return entry;
}

}  // namespace

Dictionary* rxGetNamedObjectsDict(OpenMode mode, Database* db) {
  db = rxDatabaseOr(db);
  if (!db) {
    rxPrintError(ErrorStatus::eNoDatabase);
    return nullptr;
  }
  Dictionary* dict = nullptr;
  ErrorStatus es = rxOpenDbObjectOf(dict, db->namedObjectsDictionaryId(), mode);
  if (es != ErrorStatus::eOk) {
    rxPrintError(es);
    return nullptr;
  }
  return dict;
}

ObjectId rxGetNamedObjectsDictId(Database* db) {
  db = rxDatabaseOr(db);
  return db ? db->namedObjectsDictionaryId() : ObjectId();
}

ObjectId rxGetNamedDictionaryId(std::string_view name, bool create, Database* db) {
  Dictionary* nod = rxGetNamedObjectsDict(OpenMode::kForRead, db);
  if (!nod) return {};
  ObjectId id;
  if (nod->getAt(name, id) == ErrorStatus::eOk) {
    rxCloseObject(nod);
    return id;
  }
  id = ObjectId();
  if (create && nod->upgradeOpen() == ErrorStatus::eOk) {
    if (Dictionary* made = rxGetOrMakeDictionary(name, true, *nod)) {
      id = made->objectId();
      rxCloseObject(made);
    }
  }
  rxCloseObject(nod);
  return id;
}

Dictionary* rxOpenNamedDictionary(std::string_view name, Database* db) {
  return openEntryOf(rxGetNamedObjectsDictId(db), name, false, OpenMode::kForRead);
}

Dictionary* rxOpenSubDictionary(std::string_view name, ObjectId dictId) {
  return openEntryOf(dictId, name, false, OpenMode::kForRead);
}

Dictionary* rxGetDictionary(std::string_view name, const Dictionary& dict) {
  ObjectId id;
  if (dict.getAt(name, id) != ErrorStatus::eOk) return nullptr;
  Dictionary* entry = nullptr;
  if (rxOpenDbObjectOf(entry, id, OpenMode::kForRead) != ErrorStatus::eOk) return nullptr;
  return entry;
}

Dictionary* rxOpenOrMakeNamedDictionary(std::string_view name, bool create, Database* db) {
  return openEntryOf(rxGetNamedObjectsDictId(db), name, create, OpenMode::kForWrite);
}

Dictionary* rxOpenOrMakeSubDictionary(std::string_view name, bool create, ObjectId dictId) {
  return openEntryOf(dictId, name, create, OpenMode::kForWrite);
}

Dictionary* rxGetOrMakeDictionary(std::string_view name, bool create, Dictionary& dict) {
  ObjectId id;
  ErrorStatus es = dict.getAt(name, id);
  if (es == ErrorStatus::eOk) {
    Dictionary* entry = nullptr;
    es = rxOpenDbObjectOf(entry, id, OpenMode::kForWrite);
    if (es != ErrorStatus::eOk) {
      rxPrintError(es);
      return nullptr;
    }
    return entry;
  }
  if (es != ErrorStatus::eKeyNotFound) {
    rxPrintError(es);
    return nullptr;
  }
  if (!create) return nullptr;
  es = dict.setAt(name, std::make_unique<Dictionary>(), id);
  Dictionary* made = nullptr;
  if (es == ErrorStatus::eOk) es = rxOpenDbObjectOf(made, id, OpenMode::kForWrite);
  if (es != ErrorStatus::eOk) {
    rxPrintError(es);
    host::ui::messageBox("Could not create new dictionary \"" + std::string(name) + "\".", {},
                         host::ui::MB_ICONWARNING);
    return nullptr;
  }
  return made;
}

ErrorStatus rxListDictionaryNames(ObjectId dictId, RxStringList& list) {
  Dictionary* dict = nullptr;
  ErrorStatus es = rxOpenDbObjectOf(dict, dictId, OpenMode::kForRead);
  if (es != ErrorStatus::eOk) return es;
  return rxListOpenDictionaryNames(dict, list);
}

ErrorStatus rxListOpenDictionaryNames(Dictionary* dict, RxStringList& list) {
  if (!dict) return ErrorStatus::eInvalidInput;
  for (const auto& entry : dict->entries())
    if (!entry.id.isErased()) list.Add(entry.name);
  return rxCloseObject(dict);
}

bool rxGetDictionaryEntryName(ObjectId id, std::string& name) {
  host::db::DbObject* obj = nullptr;
  if (rxOpenDbObject(obj, id, OpenMode::kForRead) != ErrorStatus::eOk) return false;
  ObjectId owner = obj->ownerId();
  rxCloseObject(obj);
  Dictionary* dict = nullptr;
  if (rxOpenDbObjectOf(dict, owner, OpenMode::kForRead) != ErrorStatus::eOk) return false;
  bool found = dict->nameAt(id, name) == ErrorStatus::eOk;
  rxCloseObject(dict);
  return found;
}

Dictionary* rxOpenExtensionDictionary(const host::db::DbObject& object) {
  ObjectId id = object.extensionDictionary();
  if (id.isNull()) return nullptr;
  Dictionary* dict = nullptr;
  if (rxOpenDbObjectOf(dict, id, OpenMode::kForRead) != ErrorStatus::eOk) return nullptr;
  return dict;
}

Dictionary* rxGetExtensionDictionary(host::db::DbObject& object, bool create) {
  ObjectId id = object.extensionDictionary();
  if ((id.isNull() || id.isErased()) && create) {
    ErrorStatus es = object.createExtensionDictionary();
    if (es != ErrorStatus::eOk) {
      rxShowError(es);
      return nullptr;
    }
    id = object.extensionDictionary();
    if (id.isNull()) {
      host::ui::messageBox("ERROR: Could not create an extension dictionary.", {},
                           host::ui::MB_ICONWARNING);
      return nullptr;
    }
  }
  if (id.isNull()) return nullptr;
  Dictionary* dict = nullptr;
  if (rxOpenDbObjectOf(dict, id, OpenMode::kForWrite) != ErrorStatus::eOk) return nullptr;
  return dict;
}
