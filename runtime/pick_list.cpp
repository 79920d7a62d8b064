#include "runtime/pick_list.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "host/base/status.h"
#include "host/db/database.h"
#include "host/db/layer_table_record.h"
#include "host/db/symbol_table.h"
#include "host/editor/session.h"
#include "host/lisp/functions.h"
#include "host/os/text_columns.h"
#include "host/ui/dcl_functions.h"
#include "runtime/dcl_helpers.h"

namespace ui = host::ui;

namespace qv {

namespace {

bool sameName(std::string_view a, std::string_view b) {
  return host::os::compareCp949NoCase(a, b) == 0;
}

int indexOf(const std::vector<std::string>& names, const std::string& name) {
  for (int i = int(names.size()) - 1; i >= 0; --i)
    if (sameName(names[i], name)) return i;
  return -1;
}

}  // namespace

PickListState& pickList() {
  static PickListState state;
  return state;
}

std::vector<int> pickedIndexes(const std::string& text) {
  std::vector<int> out;
  std::size_t i = 0;
  while (i < text.size()) {
    if (!std::isalnum(static_cast<unsigned char>(text[i]))) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && std::isalnum(static_cast<unsigned char>(text[end])))
      ++end;
    out.push_back(std::atoi(text.substr(i, end - i).c_str()));
    i = end;
  }
  return out;
}

bool pickListTiles(const std::string& kind, const std::string& mode, PickListTiles& out) {
  struct Row {
    const char *kind, *single, *multiple, *list, *edit;
  };
  static const Row kRows[] = {
      {"LAYER", "slayer", "mlayer", "layer_lst", "layer_name"},
      {"ENTITY", "mentity", "mentity", "et_list", "et_name"},
      {"LTYPE", "sltype", "mltype", "lt_list", "lt_name"},
      {"STYLE", "sstyle", "mstyle", "ts_list", "ts_name"},
      {"BLOCK", "sblock", "mblock", "bk_list", "bk_name"},
  };
  bool single = sameName(mode, "S"), multiple = sameName(mode, "M");
  if (!single && !multiple) return false;
  for (const Row& r : kRows)
    if (sameName(kind, r.kind)) {
      out.dialog = single ? r.single : r.multiple;
      out.listKey = r.list;
      out.editKey = r.edit;
      out.multiple = multiple;
      return true;
    }
  return false;
}

const std::vector<std::string>& entityTypeNames() {
  static const std::vector<std::string> names = {
      "LINE",   "POLYLINE", "ARC",    "CIRCLE", "DIMENSION", "INSERT", "TEXT",   "SOLID",   "POINT",
      "3DFACE", "ATTDEF",   "ATTRIB", "SEQEND", "SHAPE",     "TRACE",  "VERTEX", "VIEWPORT"};
  return names;
}

void sortByFirstCharacter(std::vector<std::string>& names) {
  auto first = [](const std::string& s) {
    return s.empty() ? 0 : int(static_cast<signed char>(s[0]));
  };
  std::stable_sort(names.begin(), names.end(),
                   [&](const std::string& a, const std::string& b) { return first(a) < first(b); });
}

std::vector<std::string> pickListNames(const std::string& kind, PickLayers layers) {
  std::vector<std::string> names;
  std::string k = host::os::upperCp949(kind);
  if (k == "ENTITY") {
    names = entityTypeNames();
  } else if (k == "LAYER" || k == "LTYPE" || k == "STYLE" || k == "BLOCK") {
    host::db::Database* d = host::editor::Session::current().workingDatabase();
    if (!d) return names;
    host::db::Database::TableIndex index = k == "LAYER"   ? host::db::Database::kLayerTable
                                           : k == "LTYPE" ? host::db::Database::kLinetypeTable
                                           : k == "STYLE" ? host::db::Database::kTextStyleTable
                                                          : host::db::Database::kBlockTable;
    const auto* table = host::db::objectCast<host::db::SymbolTable>(d->peek(d->tableId(index)));
    if (!table) return names;
    for (host::db::ObjectId id : table->records()) {
      const host::db::DbObject* record = d->peek(id);
      if (!record || record->isErased()) continue;
      const auto* layer = host::db::objectCast<host::db::LayerTableRecord>(record);
      if (layer && layers == PickLayers::kPlainOrReferencedOn) {
        int flags = layer->flags();
        if (!(flags == 0 || (flags == 64 && !layer->isOff()))) continue;
      }
      names.push_back(d->recordName(id));
    }
  }
  sortByFirstCharacter(names);
  return names;
}

int runPickListDialog(const std::string& dclFile, const PickListTiles& tiles,
                      const std::string& current) {
  PickListState& state = pickList();
  int dclId = ui::loadDialog(existingFile(dclFile));
  if (dclId <= 0) return -1;
  int currentIndex = std::max(indexOf(state.names, current), 0);
  for (;;) {
    ui::DclHandle dialog = ui::newDialog(tiles.dialog, dclId);
    if (!dialog) {
      // The dialog is not in the file: trying again would never succeed.
      host::editor::Session::current().print("\n<*ERROR*> 대화상자 [" + tiles.dialog +
                                             "]를 만들 수 없습니다.");
      ui::unloadDialog(dclId);
      return -2;
    }
    ui::startList(dialog, tiles.listKey);
    for (const std::string& n : state.names)
      ui::addList(n);
    ui::endList();
    state.picked = currentIndex;
    state.pickedText = std::to_string(currentIndex);
    ui::setTile(dialog, tiles.listKey, state.pickedText);
    if (!state.names.empty()) ui::setTile(dialog, tiles.editKey, state.names[currentIndex]);

    ui::actionTile(dialog, tiles.listKey, [&state, tiles](const ui::DclCallbackPacket& p) {
      if (tiles.multiple) {
        state.pickedText = p.value;
        return;
      }
      int i = std::atoi(p.value.c_str());
      if (i < 0 || i >= int(state.names.size())) return;
      state.picked = i;
      state.pickedText = p.value;
      ui::setTile(p.dialog, tiles.editKey, state.names[i]);
    });
    ui::actionTile(dialog, tiles.editKey, [&state, tiles](const ui::DclCallbackPacket& p) {
      int i = indexOf(state.names, host::os::upperCp949(p.value));
      if (i < 0) return;
      state.picked = i;
      ui::setTile(p.dialog, tiles.listKey, std::to_string(i));
      ui::setTile(p.dialog, tiles.editKey, state.names[i]);
      state.pickedText = std::to_string(i);  // the list tile's new value
    });
    ui::actionTile(dialog, "accept", DoneDialogAccept);
    ui::actionTile(dialog, "cancel", DoneDialogCancel);

    int status = 0;
    ui::startDialog(dialog, status);
    if (status == 1) {
      state.accepted = 1;
      break;
    }
    if (status <= 0) {  // cancelled, or ended by the host
      state.picked = currentIndex;
      state.pickedText = "-1";
      state.accepted = 0;
      status = 0;
      break;
    }
  }
  ui::unloadDialog(dclId);
  return state.accepted;
}

}  // namespace qv

int ShowLayerListDialog(const char* kind, const char* current, const char* mode, int source) {
  qv::PickListState& state = qv::pickList();
  state.names.clear();
  qv::PickListTiles tiles;
  if (!kind || !qv::sameName(kind, "LAYER") || !qv::pickListTiles(kind, mode ? mode : "", tiles))
    return 0;
  static const char* const kCodes[] = {"LOF", "LON", "LT", "LF"};
  if (source >= 0 && source <= 3) {
    host::lisp::ResBufList answer;
    if (host::lisp::invoke("C:QUAR_LYLIST", {host::lisp::ResBuf::str(kCodes[source])}, answer) ==
        host::RTNORM)
      for (const host::lisp::ResBuf& item : answer)
        if (item.isString()) state.names.push_back(item.text());
  }
  int rc = qv::runPickListDialog(GetLispFolderFile("layer.dcl"), tiles, current ? current : "");
  return rc == 1 ? 1 : 0;
}

int ShowPickListDialog(const char* kind, const char* current, const char* mode) {
  qv::PickListState& state = qv::pickList();
  state.names.clear();
  qv::PickListTiles tiles;
  if (!kind || !qv::pickListTiles(kind, mode ? mode : "", tiles)) return 0;
  state.names = qv::pickListNames(kind, qv::PickLayers::kPlainOrReferencedOn);
  int rc = qv::runPickListDialog(GetLispFolderFile("layer.dcl"), tiles, current ? current : "");
  return rc == 1 ? 1 : 0;
}

int get_layer(const std::string& kind, const std::string& current, const std::string& mode) {
  qv::PickListState& list = qv::pickList();
  list.names.clear();
  qv::PickListTiles tiles;
  if (!qv::pickListTiles(kind, mode, tiles)) return host::RTERROR;
  // Every layer is offered, and every name is kept: a drawing may hold more names than the
  // dialog once had room for.
  list.names = qv::pickListNames(kind, qv::PickLayers::kAll);
  int rc = qv::runPickListDialog(GetLispFilePath("layer.dcl"), tiles, current);
  return rc < 0 ? host::RTERROR : host::RTNORM;
}
