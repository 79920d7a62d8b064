// The old layer switch tools on the host's "-layer" command.
#include "legacy/layertools/layer_switch_tools.h"

#include <cctype>

#include "host/base/ascii_case.h"
#include "host/db/database.h"
#include "host/db/entity.h"
#include "host/editor/prompts.h"
#include "host/editor/session.h"
#include "host/lisp/functions.h"
#include "runtime/command_environment.h"
#include "runtime/command_frame.h"
#include "runtime/host_calls.h"
#include "runtime/pick_list.h"
#include "rxSelectionSet.h"

namespace qv::legacy {

namespace {

namespace ed = host::editor;

enum Action { kOff = 1, kOn = 2, kThaw = 3, kFreeze = 4 };

// The list source of each action for ShowLayerListDialog: LOF, LON, LT, LF.
int listSource(int action) {
  return action - 1;
}

void runLayerCommand(const char* option, const std::string& name, bool confirm = false) {
  std::vector<std::string> words = {"-layer", option, name};
  if (confirm) words.push_back("y");
  words.push_back("");
  qv::command(words);
}

const char* optionOf(int action) {
  switch (action) {
    case kOff:
      return "off";
    case kOn:
      return "on";
    case kThaw:
      return "t";
    default:
      return "f";
  }
}

bool sameLayer(const std::string& a, const std::string& b) {
  return host::sameIgnoringAsciiCase(a, b);
}

// The layer (group 8) of a selected object; "" when it cannot be read.
std::string layerOf(host::db::ObjectId id) {
  const host::db::Database* db = host::editor::Session::current().workingDatabase();
  const auto* entity = db ? dynamic_cast<const host::db::Entity*>(db->peek(id)) : nullptr;
  return entity ? entity->layer() : std::string();
}

// Off and freeze on the selected objects' layers, or on a list when nothing is selected. Off
// ends on a cancelled selection; freeze opens its list then too.
void switchBySelection(int action) {
  LayerSwitchState& s = layerSwitchState();
  qv::runCommand({.guard = false}, [&] {
    s.currentLayer = qv::sysString("CLAYER");
    RxSelectionSet set;
    set.UserSelect();
    if (set.Status() == 0) {
      s.actionMode = action;
      for (int i = 0; i < set.Length(); ++i) {
        host::db::ObjectId id;
        if (set.GetId(i, id) != 0) continue;
        const std::string layer = layerOf(id);
        if (sameLayer(layer, s.currentLayer))
          HandleCurrentLayer(layer);
        else
          runLayerCommand(optionOf(action), layer);
      }
    } else if (set.Status() != 2 || action == kFreeze) {
      if (ShowLayerListDialog("LAYER", s.currentLayer.c_str(), "M", listSource(action)) == 1) {
        s.actionMode = action;
        ApplyLayerListAction();
      }
    }
  });
}

// On and thaw on the layers picked from a list.
void switchByList(int action) {
  LayerSwitchState& s = layerSwitchState();
  qv::runCommand({.guard = false}, [&] {
    s.currentLayer = qv::sysString("CLAYER");
    if (ShowLayerListDialog("LAYER", s.currentLayer.c_str(), "M", listSource(action)) == 1) {
      s.actionMode = action;
      ApplyLayerListAction();
    }
  });
}

// Makes `layer` current unless it is current already; true when the tool is done.
bool makeCurrent(const std::string& layer) {
  if (sameLayer(layer, layerSwitchState().currentLayer)) {
    qv::print("\n" + layer + " 레이어는 현재 레이어입니다.");
    return true;
  }
  return qv::command(std::vector<std::string>{"-layer", "s", layer, ""}) == host::RTNORM;
}

}  // namespace

LayerSwitchState& layerSwitchState() {
  static LayerSwitchState state;
  return state;
}

void HandleCurrentLayer(const std::string& name) {
  switch (layerSwitchState().actionMode) {
    case kOff: {
      ed::initGet(0, "Yes No");
      std::string answer;
      if (ed::getKword("\n현재 레이어를 끄시겠습니까 ? <Y/N>: ", answer) == host::RTNORM &&
          answer == "Yes")
        runLayerCommand("off", name, true);
      break;
    }
    case kOn:
      runLayerCommand("on", name);
      break;
    case kFreeze:
      qv::print("\n<*ERROR*> " + name + " 레이어는 현재 레이어이기 때문에 Freeze될 수 없습니다.");
      break;
    default:
      break;
  }
}

void ApplyLayerListAction() {
  LayerSwitchState& s = layerSwitchState();
  const qv::PickListState& list = qv::pickList();
  if (list.pickedText == "-1") return;
  // A text without any index picks nothing: no layer is switched.
  const std::vector<int> indexes = qv::pickedIndexes(list.pickedText);
  host::lisp::ResBufList names;
  for (int index : indexes) {
    if (index < 0 || index >= int(list.names.size())) continue;
    const std::string name = list.names[std::size_t(index)];
    names.push_back(host::lisp::ResBuf::str(name));
    if (sameLayer(name, s.currentLayer))
      HandleCurrentLayer(name);
    else
      runLayerCommand(optionOf(s.actionMode), name);
  }
  s.appliedCount = int(names.size());
  host::lisp::retList(names);
}

void LayerOffTool() {
  switchBySelection(kOff);
}

void LayerOnTool() {
  switchByList(kOn);
}

void LayerThawTool() {
  switchByList(kThaw);
}

void LayerFreezeTool() {
  switchBySelection(kFreeze);
}

void LayerSetByPick() {
  LayerSwitchState& s = layerSwitchState();
  for (;;) {
    s.currentLayer = qv::sysString("CLAYER");
    host::db::ObjectId picked;
    host::geom::Point3d at;
    const int rc = host::editor::entSel("\n>> Select object : ", picked, at);
    if (rc == host::RTCAN) return;
    std::string layer;
    if (rc == host::RTNORM) {
      layer = layerOf(picked);
    } else {
      // A list that cannot be shown ends the tool rather than asking again.
      if (get_layer("LAYER", s.currentLayer, "S") != host::RTNORM) return;
      const qv::PickListState& list = qv::pickList();
      if (list.picked < 0 || list.picked >= int(list.names.size())) return;
      layer = list.names[std::size_t(list.picked)];
      for (char& c : layer)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    }
    if (makeCurrent(layer)) return;
  }
}

}  // namespace qv::legacy
