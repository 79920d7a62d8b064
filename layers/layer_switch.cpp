// The layer switch commands: layers by picked entities or from the layer pick dialog, then
// turned off, on, frozen, thawed, locked, unlocked or current.
#include "layers/layer_switch.h"

#include <algorithm>

#include "host/base/ascii_case.h"
#include "host/db/database.h"
#include "host/db/entity.h"
#include "host/db/layer_table_record.h"
#include "host/editor/prompts.h"
#include "host/editor/selection.h"
#include "host/editor/session.h"
#include "host/ui/host_dialogs.h"
#include "layers/layer_drawing.h"
#include "layers/layer_manager_window.h"
#include "runtime/command_frame.h"
#include "runtime/host_calls.h"
#include "runtime/layer_select_dialog.h"

namespace qv::layers {

using host::ErrorStatus;
using host::db::LayerTableRecord;
using host::db::ObjectId;

namespace {

constexpr const char* kDialogHint = "\nPress [ENTER] or [SPACE BAR] then display dialog box...";

// Says whether the action would alter the layer: a layer already off is no candidate for Off.
// Current falls to the default, so every layer is offered for it.
bool isCandidate(int action, const LayerTableRecord& layer) {
  switch (action) {
    case kOff:
    case kExceptOff:
      return !layer.isOff();
    case kOn:
      return layer.isOff();
    case kThaw:
      return layer.isFrozen();
    case kExceptFreeze:
    case kFreeze:
      return !layer.isFrozen();
    case kLock:
      return !layer.isLocked();
    case kUnlock:
      return layer.isLocked();
    default:
      return true;
  }
}

void printf1(const char* format, const std::string& name) {
  std::string text = format;
  // The format must contain "%s": without it find gives npos and replace throws. The name goes in
  // as plain text, so a percent sign in it prints as it stands.
  text.replace(text.find("%s"), 2, name);
  print(text);
}

// Makes the layer current in the drawing (no host command); false when the drawing refuses.
bool makeCurrent(ObjectId id) {
  host::db::Database* db = drawing();
  if (!db || db->setCurrentLayer(id) != ErrorStatus::eOk) return false;
  // The manager window, when open, is told directly, so its current marker follows without waiting
  // for a reactor.
  updateWindowRow(id);
  return true;
}

// Changes one layer as the action says and prints its line.
void changeLayer(int action, ObjectId id, const std::string& name) {
  // Set inside the callback and printed after it. It stays null when the callback did not run or
  // the action is not one of those listed, and then no success line appears.
  const char* done = nullptr;
  const ErrorStatus es = writeLayer(id, [&](LayerTableRecord& layer) {
    switch (action) {
      case kOff:
      case kExceptOff:
        layer.setOff(true);
        done = "\n[%s] layer is Off.";
        return ErrorStatus::eOk;
      case kOn:
        layer.setOff(false);
        done = "\n[%s] layer is On.";
        return ErrorStatus::eOk;
      case kThaw:
        done = "\n[%s] layer is Thawed.";
        // Freezing and thawing can be refused, so their status is passed on; the text chosen
        // before it is printed only when the result is eOk.
        return layer.setFrozen(false);
      case kFreeze:
      case kExceptFreeze:
        done = "\n[%s] layer is Frozen.";
        return layer.setFrozen(true);
      case kLock:
        layer.setLocked(true);
        done = "\n[%s] layer is Locked.";
        return ErrorStatus::eOk;
      case kUnlock:
        layer.setLocked(false);
        done = "\n[%s] layer is Unlocked.";
        return ErrorStatus::eOk;
      default:
        return ErrorStatus::eInvalidInput;
    }
  });
  if ((action == kFreeze || action == kExceptFreeze) && es != ErrorStatus::eOk)
    printf1("\n[%s] layer cannot be Frozen!!", name);
  else if (es == ErrorStatus::eOk && done)
    printf1(done, name);
}

// The candidates of the action less the names given.
std::vector<std::string> allBut(int action, const std::vector<std::string>& kept) {
  // Starting from the candidates leaves out layers already in the wanted state. With A, B and C on
  // and "b" kept, Except Off gets A and C, as case is ignored.
  std::vector<std::string> out = candidates(action);
  std::erase_if(out, [&](const std::string& name) {
    return std::any_of(kept.begin(), kept.end(),
                       [&](const std::string& k) { return host::sameIgnoringAsciiCase(k, name); });
  });
  return out;
}

}  // namespace

const char* actionTitle(int action) {
  switch (action) {
    case kCurrent:
      return "Layer Current";
    case kOff:
      return "Layer Off";
    case kOn:
      return "Layer On";
    case kThaw:
      return "Layer Thaw";
    case kExceptFreeze:
      return "Layer Except Freeze";
    case kFreeze:
      return "Layer Freeze";
    case kLock:
      return "Layer Lock";
    case kUnlock:
      return "Layer Unlock";
    case kExceptOff:
      return "Layer Except Off";
    default:
      return "";
  }
}

// Returns copies of the names in the order of layerIds; a layer that cannot be read is left out.
std::vector<std::string> candidates(int action) {
  std::vector<std::string> out;
  for (ObjectId id : layerIds())
    if (const LayerTableRecord* layer = peekLayer(id); layer && isCandidate(action, *layer))
      out.push_back(layer->name());
  return out;
}

// Takes the names one by one, so an unknown name is reported and the rest still go on. Current is
// the exception: it ends with the first layer found, since a drawing has one current layer.
void applyAction(int action, const std::vector<std::string>& names) {
  bool thawed = false;
  for (const std::string& name : names) {
    const ObjectId id = findLayer(name);
    if (id.isNull()) {
      printf1("\n[%s] layer를 찾을 수 없습니다.", name);
      continue;
    }
    // The messages show the name as the drawing spells it, which may differ in case from the one
    // passed in.
    const std::string stored = peekLayer(id)->name();
    if (action == kCurrent) {
      if (makeCurrent(id))
        printf1("\nCurrent Layer is [%s].", stored);
      else
        printf1("\n[%s] layer는 Freeze되어 있어 현재 레이어로 할 수 없습니다.", stored);
      return;
    }
    changeLayer(action, id, stored);
    thawed = thawed || action == kThaw;
  }
  // One regen is queued after the loop, however many layers were thawed, because thawed entities
  // need it to be displayed. The trailing space ends the command as Enter would.
  if (thawed && host::editor::Session::exists())
    host::editor::Session::current().postCommand("regen ");
}

// Offers only layers the action would alter and says so when there are none. For the two Except
// actions the picks are the layers to keep: with A, B and C offered and B picked, A and C are
// changed. An empty pick would leave all the offered layers to change.
void listPath(int action) {
  const std::vector<std::string> offered = candidates(action);
  if (offered.empty()) {
    host::ui::messageBox("작업에 해당되는 레이어들이 없습니다.", actionTitle(action),
                         host::ui::MB_ICONERROR);
    return;
  }
  CLayerSelectDlg dialog;
  dialog.SetLayerNames(offered);
  dialog.SetInitialLayer(actionTitle(action), action);
  if (dialog.DoModal() != host::ui::IDOK) return;
  std::vector<std::string> chosen;
  dialog.GetPickedLayers(chosen);
  if (action == kExceptFreeze || action == kExceptOff)
    applyAction(action, allBut(action, chosen));
  else
    applyAction(action, chosen);
}

void selectionPath(int action) {
  print(kDialogHint);
  std::string set;
  const int rc = host::editor::ssGet("", nullptr, nullptr, nullptr, set);
  // A cancel ends the command; any other result without a selection, such as a bare Enter, leads
  // to the dialog as the hint promises.
  if (rc == host::RTCAN) return;
  if (rc != host::RTNORM) return listPath(action);
  const std::vector<ObjectId> picked = host::editor::selectionMembers(set);
  // The members are copied out first, so the set can be released before any of the returns below.
  host::editor::ssFree(set);
  if (picked.empty()) return;
  std::vector<std::string> names;
  host::db::Database* db = drawing();
  for (ObjectId id : picked) {
    const auto* entity = db ? host::db::objectCast<host::db::Entity>(db->peek(id)) : nullptr;
    // The names are all collected before the first change, so an entity that cannot be read ends
    // the command with no layer touched.
    if (!entity) return;
    const LayerTableRecord* layer = peekLayer(entity->layerId());
    if (!layer) return;
    // Each layer is kept once: three picked entities on "WALL" and "DOOR" give two names.
    // Otherwise the same layer would be changed and reported again.
    if (std::find(names.begin(), names.end(), layer->name()) == names.end())
      names.push_back(layer->name());
  }
  // The picked layers are the ones to keep here, so the work is done on the remaining candidates.
  if (action == kExceptFreeze || action == kExceptOff) {
    if (candidates(action).empty()) return;
    applyAction(action, allBut(action, names));
  } else {
    applyAction(action, names);
  }
}

// Follows the same steps as selectionPath but takes a single entity, since only one layer can be
// current. A cancel ends it, and any other result without a pick opens the dialog.
void currentLayerCommand() {
  print(kDialogHint);
  ObjectId picked;
  host::geom::Point3d at;
  const int rc = host::editor::entSel("\n현재 레이어를 지정할 객체를 선택 하세요. : ", picked, at);
  if (rc == host::RTCAN) return;
  if (rc != host::RTNORM) return listPath(kCurrent);
  host::db::Database* db = drawing();
  const auto* entity = db ? host::db::objectCast<host::db::Entity>(db->peek(picked)) : nullptr;
  if (!entity) return;
  const LayerTableRecord* layer = peekLayer(entity->layerId());
  if (!layer) return;
  // Copied before the drawing is changed, as both messages need the name afterwards.
  const std::string name = layer->name();
  if (makeCurrent(layer->objectId()))
    print("현재 레이어를 [ " + name + " ]로 하였습니다.\n");
  else
    printf1("\n[%s] layer는 Freeze되어 있어 현재 레이어로 할 수 없습니다.", name);
}

namespace {

// The switch commands run without the guard, the kept variables or an undo step.
void switchCommand(const char* banner, const std::function<void()>& body) {
  runCommand({.banner = banner, .bannerAt = BannerAt::kFirst, .guard = false, .keepVars = false},
             body);
}

// The command of an action on the layers of picked entities (else from the list).
void switchBySelection(const char* banner, int action) {
  switchCommand(banner, [action] { selectionPath(action); });
}

// The command of an action on layers from the list.
void switchFromList(const char* banner, int action) {
  switchCommand(banner, [action] { listPath(action); });
}

}  // namespace
}  // namespace qv::layers

extern "C" void Layer_Cur() {
  qv::layers::switchCommand("\n>> Current Layer Select...", qv::layers::currentLayerCommand);
}
extern "C" void Layer_Off() {
  qv::layers::switchBySelection("\n>> Layer Off.........", qv::layers::kOff);
}
extern "C" void Layer_Except_Off() {
  qv::layers::switchBySelection("\n>> Layer Except Off.........", qv::layers::kExceptOff);
}
// Entities on a layer that is off are not displayed and cannot be picked, so this goes straight to
// the dialog.
extern "C" void Layer_On() {
  qv::layers::switchFromList("\n>> Layer On........", qv::layers::kOn);
}
extern "C" void Layer_Freeze() {
  qv::layers::switchBySelection("\n>> Layer Freeze....", qv::layers::kFreeze);
}
extern "C" void Layer_Except_Freeze() {
  qv::layers::switchBySelection("\n>> Layer Except Freeze....", qv::layers::kExceptFreeze);
}
// Frozen layers show nothing to pick either, so they too are chosen by name. A thaw ends with a
// regen, queued by applyAction.
extern "C" void Layer_Thaw() {
  qv::layers::switchFromList("\n>> Layer Thaw....", qv::layers::kThaw);
}
extern "C" void Layer_Lock() {
  qv::layers::switchBySelection("\n>> Layer Lock....", qv::layers::kLock);
}
// The dialog lists only the layers locked at that moment.
extern "C" void Layer_UnLock() {
  qv::layers::switchFromList("\n>> Layer Unlock.....", qv::layers::kUnlock);
}
// Queues the regen for the host to run after this command returns, and prints no banner because it
// bypasses switchCommand.
extern "C" void LayerRegen() {
  if (host::editor::Session::exists()) host::editor::Session::current().postCommand("regen ");
}
