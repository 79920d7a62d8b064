// TextConv shows the font conversion window (again, as it was, after Escape hid it);
// QvTextConvPurge saves the drawing and purges the text styles nothing uses.
#include <memory>
#include <vector>

#include "host/editor/resource_store.h"
#include "host/editor/session.h"
#include "runtime/command_environment.h"
#include "runtime/host_calls.h"
#include "runtime/module_frame.h"
#include "runtime/module_state.h"
#include "text/textconv.h"

namespace {

struct Windows {
  std::unique_ptr<CTextConvDlg> open;
  // Closed windows go when the next one opens: a window closes from its own handler.
  std::vector<std::unique_ptr<CTextConvDlg>> closed;
};
qv::ModuleState<Windows> windows;

}  // namespace

namespace qv::textconv {

void SendCommandKeys(const std::string& text) {
  if (host::editor::Session::exists()) host::editor::Session::current().postCommand(text);
}

}  // namespace qv::textconv

void CTextConvDlg::Close() {
  Windows& w = windows.get();
  entries_.clear();
  if (host::editor::Session::exists()) host::editor::Session::current().focusCommandLine();
  destroy();
  if (w.open.get() == this) w.closed.push_back(std::move(w.open));
}

extern "C" void TextConv() {
  Windows& w = windows.get();
  if (w.open) {
    w.open->showWindow(true);
    return;
  }
  w.closed.clear();
  host::editor::ResourceModuleScope scope(qv::moduleName());
  if (host::editor::Session::exists()) host::editor::Session::current().focusCommandLine();
  w.open = std::make_unique<CTextConvDlg>();
  if (!w.open->create()) {
    w.open.reset();
    qv::print("\n>> 다이얼로그를 생성할 수 없습니다.");
    qv::print("\n>>명령을 실행할 수 없습니다.");
  }
}

extern "C" void QvTextConvPurge() {
  SetCmdEcho(0);
  qv::command({qv::word("_qsave")});
  qv::command({qv::word("purge"), qv::word("ST"), qv::word("*"), qv::word("N")});
}
