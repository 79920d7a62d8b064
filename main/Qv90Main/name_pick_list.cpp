// get_layer: the pick-list dialog of layer, entity-type, linetype, text-style or block names.
#include <strings.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>

#include "host/db/database.h"
#include "host/db/symbol_table.h"
#include "host/editor/session.h"
#include "host/ui/dcl_functions.h"
#include "main/Qv90Main/main_module.h"
#include "runtime/quarvent_location.h"

namespace {

using host::db::Database;

struct PickKind {
  const char* kind;
  const char* singleDialog;
  const char* multipleDialog;
  const char* listTile;
  const char* editTile;
  Database::TableIndex table;  // kTableCount: the entity types
};

constexpr std::array<PickKind, 5> kKinds = {{
    {"LAYER", "slayer", "mlayer", "layer_lst", "layer_name", Database::kLayerTable},
    {"ENTITY", "mentity", "mentity", "et_list", "et_name", Database::kTableCount},
    {"LTYPE", "sltype", "mltype", "lt_list", "lt_name", Database::kLinetypeTable},
    {"STYLE", "sstyle", "mstyle", "ts_list", "ts_name", Database::kTextStyleTable},
    {"BLOCK", "sblock", "mblock", "bk_list", "bk_name", Database::kBlockTable},
}};

constexpr std::array<const char*, 17> kEntityTypes = {
    "LINE",   "POLYLINE", "ARC",    "CIRCLE", "DIMENSION", "INSERT", "TEXT",   "SOLID",   "POINT",
    "3DFACE", "ATTDEF",   "ATTRIB", "SEQEND", "SHAPE",     "TRACE",  "VERTEX", "VIEWPORT"};

bool sameName(const std::string& a, const std::string& b) {
  return ::strcasecmp(a.c_str(), b.c_str()) == 0;
}

// The names of a table's live records in table order.
std::vector<std::string> tableNames(Database::TableIndex table) {
  std::vector<std::string> names;
  Database* db = host::editor::Session::current().workingDatabase();
  if (!db) return names;
  host::db::SymbolTable* records = nullptr;
  if (db->open(records, db->tableId(table), host::db::OpenMode::kForRead) != host::ErrorStatus::eOk)
    return names;
  for (host::db::ObjectId id : records->records()) {
    const host::db::DbObject* record = db->peek(id);
    if (record && !record->isErased()) names.push_back(db->recordName(id));
  }
  records->close();
  return names;
}

std::vector<std::string> namesOf(const PickKind& kind) {
  if (kind.table == Database::kTableCount)
    return std::vector<std::string>(kEntityTypes.begin(), kEntityTypes.end());
  return tableNames(kind.table);
}

// The index of the last name equal to `name`, -1 when none is.
int indexOf(const std::vector<std::string>& names, const std::string& name) {
  for (int i = int(names.size()) - 1; i >= 0; --i)
    if (sameName(names[i], name)) return i;
  return -1;
}

// One showing of the dialog; its status (1 accept, 0 cancel), or -1 when it cannot be made.
int showPickDialog(int dclId, const std::string& dialogName, const PickKind& kind, bool single,
                   const std::string& current) {
  using namespace host::ui;
  PickList& list = pickList();
  DclHandle dialog = newDialog(dialogName, dclId);
  if (!dialog) return -1;
  startList(dialog, kind.listTile);
  for (const std::string& name : list.names)
    addList(name);
  endList();
  int start = std::max(indexOf(list.names, current), 0);
  list.picked = start;
  list.pickedIndexes = std::to_string(start);
  setTile(dialog, kind.listTile, std::to_string(start));
  if (!list.names.empty()) setTile(dialog, kind.editTile, list.names[start]);

  actionTile(dialog, kind.listTile, [&list, &kind, single](const DclCallbackPacket& p) {
    if (!single) {
      list.pickedIndexes = p.value;
      return;
    }
    int index = std::atoi(p.value.c_str());
    if (index < 0 || index >= int(list.names.size())) return;
    list.picked = index;
    setTile(p.dialog, kind.editTile, list.names[index]);
  });
  actionTile(dialog, kind.editTile, [&list, &kind, single](const DclCallbackPacket& p) {
    std::string typed = p.value;
    for (char& c : typed)
      c = char(std::toupper(static_cast<unsigned char>(c)));
    int index = indexOf(list.names, typed);
    if (index < 0) return;
    list.picked = index;
    setTile(p.dialog, kind.listTile, std::to_string(index));
    setTile(p.dialog, kind.editTile, list.names[index]);
    if (!single) list.pickedIndexes = std::to_string(index);
  });
  actionTile(dialog, "accept", [](const DclCallbackPacket& p) { doneDialog(p.dialog, 1); });
  actionTile(dialog, "cancel", [](const DclCallbackPacket& p) { doneDialog(p.dialog, 0); });
  int status = -1;
  startDialog(dialog, status);
  return status;
}

}  // namespace

PickList& pickList() {
  static PickList list;
  return list;
}

int get_layer(const std::string& kindText, const std::string& current, const std::string& mode) {
  PickList& list = pickList();
  list.names.clear();
  auto kind = std::find_if(kKinds.begin(), kKinds.end(),
                           [&](const PickKind& k) { return sameName(k.kind, kindText); });
  if (kind == kKinds.end()) return host::RTERROR;
  bool single = sameName(mode, "S");
  if (!single && !sameName(mode, "M")) return host::RTERROR;
  // Every name is kept: a drawing may hold more names than the dialog once had room for.
  list.names = namesOf(*kind);
  std::stable_sort(
      list.names.begin(), list.names.end(), [](const std::string& a, const std::string& b) {
        return static_cast<signed char>(a.c_str()[0]) < static_cast<signed char>(b.c_str()[0]);
      });

  std::string file = qv::GetQuarventLocation(qv::kRoleLisp) + "/layer.dcl";
  int dclId = host::ui::loadDialog(file);
  if (dclId < 0) return host::RTERROR;
  const char* dialogName = single ? kind->singleDialog : kind->multipleDialog;
  int status;
  while ((status = showPickDialog(dclId, dialogName, *kind, single, current)) != 0 && status != 1) {
    if (status < 0) {
      host::ui::unloadDialog(dclId);
      return host::RTERROR;
    }
  }
  if (status == 0) {
    list.picked = std::max(indexOf(list.names, current), 0);
    list.pickedIndexes = "-1";
    list.pickedFlag = false;
  } else {
    list.pickedFlag = true;
  }
  host::ui::unloadDialog(dclId);
  return host::RTNORM;
}

std::vector<std::string> pickListResult(const std::string& current, const std::string& mode) {
  const PickList& list = pickList();
  if (!list.pickedFlag) return {current};
  auto nameAt = [&](int i) -> const std::string* {
    return i >= 0 && i < int(list.names.size()) ? &list.names[i] : nullptr;
  };
  if (::strcasecmp(mode.c_str(), "M") != 0) {
    const std::string* name = nameAt(list.picked);
    return {name ? *name : current};
  }
  std::vector<std::string> names;
  const std::string& text = list.pickedIndexes;
  for (std::size_t i = 0; i < text.size();) {
    if (!std::isalnum(static_cast<unsigned char>(text[i]))) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && std::isalnum(static_cast<unsigned char>(text[end])))
      ++end;
    if (const std::string* name = nameAt(std::atoi(text.substr(i, end - i).c_str())))
      names.push_back(*name);
    i = end;
  }
  return names;
}
