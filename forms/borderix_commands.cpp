// The module's three commands: the form window shown, the box of a title field picked, the
// last inserted form inserted again with the host's INSERT.
#include <string>

#include "forms/borderix.h"
#include "forms/borderix_dialog.h"
#include "forms/borderix_settings.h"
#include "forms/form_box_file.h"
#include "host/editor/prompts.h"
#include "host/editor/session.h"
#include "runtime/command_frame.h"
#include "runtime/host_calls.h"
#include "runtime/layer_variants.h"
#include "rxCoordSystems.h"
#include "rxGeometry.h"

namespace qv::forms {
namespace {

using host::geom::Point3d;

void showFormWindow() {
  borderixSettings();
  if (CBorderixDlg* window = formWindow())
    window->showWindow(true);
  else if (!CreateFormWindow())
    qv::print("\n<*ERROR*> 명령을 실행할 수 없습니다.");
  if (host::editor::Session::exists()) host::editor::Session::current().focusCommandLine();
}

void pickTitleFieldBox() {
  CBorderixDlg* window = formWindow();
  if (!window) return;
  const BorderixState& pending = borderixState();
  HideFormWindow(*window);
  qv::print("\n<*주의*> 좌측 하단에서 우측 상단으로 설정.");
  // The window may close while a prompt waits: it is looked up again after each.
  const auto showAgain = [] {
    if (CBorderixDlg* w = formWindow()) w->showWindow(true);
  };
  Point3d first;
  if (host::editor::getPoint(
          nullptr, "\n" + pending.pendingWord + " 쓰일 칸의 좌측 하단 점: ", first) != host::RTNORM)
    return showAgain();
  // The rubber band starts at the point as picked; the box is kept in world coordinates. Ortho
  // would bend the corner onto a side of the box.
  Point3d corner;
  const int ortho = qv::sysInt("ORTHOMODE");
  qv::setSysInt("ORTHOMODE", 0);
  const int picked = host::editor::getCorner(
      first, "\n" + pending.pendingWord + " 쓰일 칸의 우측 상단 점: \n", corner);
  qv::setSysInt("ORTHOMODE", ortho);
  if (picked != host::RTNORM) return showAgain();
  showAgain();
  if (CBorderixDlg* w = formWindow())
    StoreFieldBox(*w, pending.pendingField, qv::toWorld(first), qv::toWorld(corner));
}

void insertLastForm() {
  if (!formWindow()) return;
  const BorderixState& last = borderixState();
  const std::string layer = qv::sysString("CLAYER");
  const int osmode = qv::sysInt("OSMODE");
  qv::setSysInt("OSMODE", 0);
  qv::setSysInt("CMDECHO", 0);
  const std::string formLayer = GetLahLayerName("C29");
  if (!formLayer.empty()) MakeLayerCurrentStr(formLayer);
  // Where the form window inserts it: at the world origin, unturned, whatever the UCS, as the
  // boxes of its titles are kept.
  const double rotation = rxRadToDeg(rxWcsToUcsAngle(0));
  qv::command({qv::word("_insert"), qv::word(last.lastForm), qv::at({0, 0, 0}),
               qv::real(last.lastScale), qv::real(last.lastScale), qv::real(rotation)});
  qv::command({qv::word("zoom"), qv::word("e")});
  qv::setSysString("CLAYER", layer);
  qv::setSysInt("OSMODE", osmode);
  qv::setSysInt("CMDECHO", 1);
  if (CBorderixDlg* window = formWindow()) window->RefreshAfterInsert();
}

}  // namespace
}  // namespace qv::forms

extern "C" void Borderix() {
  qv::runCommand({.guard = false, .keepVars = false}, qv::forms::showFormWindow);
}

extern "C" void QvBorderixBoxPoint() {
  qv::runCommand({.guard = false, .keepVars = false}, qv::forms::pickTitleFieldBox);
}

extern "C" void QvBorderixInsert() {
  qv::runCommand({.guard = false, .keepVars = false}, qv::forms::insertLastForm);
}
