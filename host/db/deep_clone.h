// Deep cloning of entities with an id map: copies with new handles, the objects they own
// cloned along, references among the copies remapped. The copier also serves transfers
// between databases.
#pragma once

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "host/base/status.h"
#include "host/db/object.h"

namespace host::db {

class Database;
class Entity;

// Original ids to the ids of their copies.
struct IdMap {
  std::unordered_map<ObjectId, ObjectId> map;
  // The copy of `original`, or null when it was not cloned.
  ObjectId lookup(ObjectId original) const;
};

// Copies the entities `ids` into the block `ownerBlock` of the same database: new handles,
// owned sub-objects (extension dictionaries, polyline vertices, insert attributes) cloned too,
// references among the copies remapped; references to objects not cloned keep pointing at the
// originals. Erased or foreign ids refuse the whole call before anything is made.
ErrorStatus deepCloneObjects(const std::vector<ObjectId>& ids, ObjectId ownerBlock, IdMap& map);

// A new object of `source`'s kind (not in a database) filled from `groups`, names resolved
// against `target`; ids in the groups are still those of the source. Null when the kind is
// not registered.
std::unique_ptr<DbObject> makeFromGroups(const DbObject& source, const TypedValues& groups,
                                         Database* target);
// The object's own groups as a data list, names and ids resolved in its database.
TypedValues objectGroups(const DbObject& object);

// Copies objects from one database into another (or the same one), recording each copy in an
// IdMap. Names (layers, linetypes, styles, blocks) resolve in the target, so the records they
// name should be there first.
class ObjectCopier {
 public:
  ObjectCopier(const Database& source, Database& target, IdMap& map);

  // Lets the caller rewrite an object's groups before they are read into the copy (a renamed
  // block reference).
  void setGroupEditor(std::function<void(const DbObject&, TypedValues&)> editor) {
    editor_ = std::move(editor);
  }

  // Copies an entity, with what it owns, to the end of a block of the target.
  ErrorStatus copyEntity(ObjectId source, ObjectId block, ObjectId& copy);
  // Copies an object, with what it owns, as owned by `owner` in the target.
  ErrorStatus copyOwned(ObjectId source, ObjectId owner, ObjectId& copy);

  // Records a copy made by the caller (a symbol table record entered through its table) so
  // that references to the original follow and the copy's own references are remapped.
  void recordCopy(ObjectId source, ObjectId copy);

  // Remaps the references held by every copy made so far: ids of copied objects go to their
  // copies; ids of other source objects stay within one database and become null between two.
  void remapCopies();
  const std::vector<ObjectId>& copies() const { return copies_; }

 private:
  std::unique_ptr<DbObject> copyOf(const DbObject& source);
  ErrorStatus copyChildren(const DbObject& source, ObjectId copy);

  Database& source_;
  Database& target_;
  IdMap& map_;
  std::function<void(const DbObject&, TypedValues&)> editor_;
  std::vector<ObjectId> copies_;
};

}  // namespace host::db
