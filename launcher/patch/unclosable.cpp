#include "launcher/patch/unclosable.h"

#include "host/ui/key_event.h"

namespace qv::patch {

void makeUnclosable(host::ui::Dialog& dialog, const std::string& cancelLabel) {
  dialog.addButton(host::ui::IDOK, "OK");
  dialog.addButton(host::ui::IDCANCEL, cancelLabel);
  dialog.show(host::ui::IDOK, false);
  dialog.show(host::ui::IDCANCEL, false);
  dialog.onOK([] { return false; });
  dialog.onCancel([] { return false; });
  dialog.onKey([](int, const host::ui::KeyEvent& key) {
    return key.key == host::ui::VK_RETURN || key.key == host::ui::VK_ESCAPE;
  });
}

}  // namespace qv::patch
