// Dictionary helpers: the named objects dictionary and its dictionaries, sub-dictionaries,
// extension dictionaries and listing entry names.
#pragma once

#include <string>
#include <string_view>

#include "host/db/dictionary.h"
#include "rxDatabase.h"
#include "rxStringList.h"

// The named objects dictionary open in the mode; null and the error line on failure.
host::db::Dictionary* rxGetNamedObjectsDict(host::db::OpenMode mode,
                                            host::db::Database* db = nullptr);
// Its id; null when there is no database.
host::db::ObjectId rxGetNamedObjectsDictId(host::db::Database* db = nullptr);
// The id of the named objects dictionary's dictionary `name`; created when missing and
// `create` is set; null otherwise.
host::db::ObjectId rxGetNamedDictionaryId(std::string_view name, bool create,
                                          host::db::Database* db = nullptr);
// That dictionary open for read; null when missing.
host::db::Dictionary* rxOpenNamedDictionary(std::string_view name,
                                            host::db::Database* db = nullptr);
// The dictionary `name` inside the dictionary of the id, open for read; null for a null id,
// a failed open (error line) or a missing entry.
host::db::Dictionary* rxOpenSubDictionary(std::string_view name, host::db::ObjectId dictId);
// The entry `name` of an open dictionary, open for read when it is a dictionary.
host::db::Dictionary* rxGetDictionary(std::string_view name, const host::db::Dictionary& dict);
// As above, open for write and created on request.
host::db::Dictionary* rxOpenOrMakeNamedDictionary(std::string_view name, bool create,
                                                  host::db::Database* db = nullptr);
host::db::Dictionary* rxOpenOrMakeSubDictionary(std::string_view name, bool create,
                                                host::db::ObjectId dictId);
// The entry `name` of an open dictionary, open for write; a missing one is created with
// `create` (the dictionary must then be open for write). Null when missing without `create`
// (quietly), and with the error line (and a box when the creation failed) on failures.
host::db::Dictionary* rxGetOrMakeDictionary(std::string_view name, bool create,
                                            host::db::Dictionary& dict);
// Adds every entry name in dictionary order through the list's Add; the open status, else
// the close status.
host::ErrorStatus rxListDictionaryNames(host::db::ObjectId dictId, RxStringList& list);
// The same on an open dictionary, which it closes.
host::ErrorStatus rxListOpenDictionaryNames(host::db::Dictionary* dict, RxStringList& list);
// True and the entry's name when the object's owner is a dictionary that holds it.
bool rxGetDictionaryEntryName(host::db::ObjectId id, std::string& name);
// The object's extension dictionary open for read; null when it has none.
host::db::Dictionary* rxOpenExtensionDictionary(const host::db::DbObject& object);
// The extension dictionary open for write, created with `create` when missing (the object
// must then be open for write); null on failure (a box) and when missing without `create`.
host::db::Dictionary* rxGetExtensionDictionary(host::db::DbObject& object, bool create);
