// QvOneKey: the alias dialog, then the host told to read its aliases again when ACAD.PGP
// changed, and the chosen alias's command sent to the command line.
#include "host/editor/session.h"
#include "library/one_key.h"
#include "library/one_key_dialog.h"
#include "runtime/host_calls.h"

namespace qv::onekey {
namespace {

void runOneKey() {
  host::editor::Session& session = host::editor::Session::current();
  OneKeyDlg dialog;
  const int end = dialog.doModal();
  dialog.OnDestroy();
  session.focusCommandLine();
  if (dialog.acadAliasesChanged()) session.postCommand("reinit ");
  if (end == host::ui::IDOK) {
    qv::print(" " + dialog.chosenKey() + " : " + dialog.chosenCommand() + "\n");
    session.postCommand(dialog.chosenCommand() + " ");
  }
}

}  // namespace
}  // namespace qv::onekey

void OneKey() {
  qv::onekey::runOneKey();
}
