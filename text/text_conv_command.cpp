// TextConv shows the font conversion window (again, as it was, after Escape hid it);
// QvTextConvPurge saves the drawing and purges the text styles nothing uses.
#include "host/editor/resource_store.h"
#include "host/editor/session.h"
#include "host/ui/window_keeper.h"
#include "runtime/host_calls.h"
#include "runtime/module_frame.h"
#include "runtime/module_state.h"
#include "text/textconv.h"

namespace qv::textconv {

namespace {

// The window's one owner, dropped at unload with the module's state.
ModuleState<host::ui::WindowKeeper<CTextConvDlg>> windows;

}  // namespace

void SendCommandKeys(const std::string& text) {
  if (host::editor::Session::exists()) host::editor::Session::current().postCommand(text);
}

void CTextConvDlg::Close() {
  entries_.clear();
  if (host::editor::Session::exists()) host::editor::Session::current().focusCommandLine();
  host::ui::WindowKeeper<CTextConvDlg>& kept = windows.get();
  if (kept.get() == this)
    kept.close();
  else
    destroy();
}

}  // namespace qv::textconv

extern "C" void TextConv() {
  host::ui::WindowKeeper<qv::textconv::CTextConvDlg>& w = qv::textconv::windows.get();
  if (w.get()) {
    w.get()->showWindow(true);
    return;
  }
  host::editor::ResourceModuleScope scope(qv::moduleName());
  if (host::editor::Session::exists()) host::editor::Session::current().focusCommandLine();
  w.make();
  if (!w.create()) {
    qv::print("\n>> 다이얼로그를 생성할 수 없습니다.");
    qv::print("\n>>명령을 실행할 수 없습니다.");
  }
}

extern "C" void QvTextConvPurge() {
  qv::setSysInt("CMDECHO", 0);
  qv::command({qv::word("_qsave")});
  qv::command({qv::word("purge"), qv::word("ST"), qv::word("*"), qv::word("N")});
}
