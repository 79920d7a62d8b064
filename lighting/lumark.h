// The lighting symbol module Z_Lumark: its four commands, the binding of the dialog library Qlm
// and the block helpers the commands share.
#pragma once

#include <memory>
#include <string>

#include "host/db/object_id.h"
#include "host/geom/point.h"
#include "host/os/module_library.h"

extern "C" {
void RunLumarkManager();
void RunLumarkLegend();
void RunLumarkAttribute();
void RunLumarkChange();
}

namespace host::db {
class Entity;
}

namespace qv::lumark {

// The path of Qlm for an install record's Location: the folder, one separator, "Qlm.DLL".
std::string qlmPath(const std::string& location);

// Qlm loaded for one command and freed when it goes (or at free()).
class QlmLibrary {
 public:
  // Loads Qlm from the install folder; false, silently, when it is missing or cannot load.
  bool load();
  void free() { library_.unload(); }
  template <class Function>
  Function* find(const char* name) const {
    return library_.findFunction<Function>(name);
  }

 private:
  host::os::ModuleLibrary library_;
};

// The bodies of LUMARKATTRIBUTE and LUMARKCHANGE.
void changeAttribute();
void changeSymbol();

// Feeds every layer of the working drawing (name, colour index, 0) to `add`; false when the
// layer table cannot be read.
bool feedLayers(void (*add)(const char*, int, int));
// Feeds every text style name to `add`; false when the table cannot be read.
bool feedTextStyles(void (*add)(const char*));

// The block of a symbol drawing, named after the file: a block of that name already in the
// drawing is used as it stands; null when the file cannot be read.
host::db::ObjectId LoadSymbolBlock(const std::string& path);
// A reference of the symbol's block at `position` (world) with the layer, colour and scales,
// rotation `rotation` (radians), in model space; null when the block cannot be loaded or the
// reference cannot be added.
host::db::ObjectId InsertSymbolReference(const std::string& path,
                                         const host::geom::Point3d& position,
                                         const std::string& layer, int color,
                                         const host::geom::Point3d& scales, double rotation = 0);
// Appends to model space of the working drawing; the new id, null on failure.
host::db::ObjectId AddToModelSpace(std::unique_ptr<host::db::Entity> entity);

// The block name (block record id) of a block reference; empty (null) for anything else.
std::string GetBlockNameOfObject(host::db::ObjectId id);
inline std::string GetBlockNameOfEname(host::db::ObjectId id) {
  return GetBlockNameOfObject(id);
}
host::db::ObjectId GetBlockIdOfObject(host::db::ObjectId id);
inline host::db::ObjectId GetBlockIdOfEname(host::db::ObjectId id) {
  return GetBlockIdOfObject(id);
}
// Points a block reference at another block, everything else kept; false for anything else.
bool ReplaceReferenceBlock(host::db::ObjectId reference, host::db::ObjectId block);
inline bool ReplaceBlockOfEname(host::db::ObjectId reference, host::db::ObjectId block) {
  return ReplaceReferenceBlock(reference, block);
}

}  // namespace qv::lumark
