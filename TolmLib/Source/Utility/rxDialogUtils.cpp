#include "rxDialogUtils.h"

#include "host/ui/presenter.h"

void rxFillListBox(const RxStringList& list, host::ui::ListBox& box, int selection) {
  box.resetContent();
  int added = 0;
  for (auto pos = list.GetHeadPosition(); !list.IsNone(pos); ++pos) {
    box.addString(list.GetAt(pos));
    ++added;
  }
  if (added > 0) box.setCurSel(selection);
}

void rxFillListBoxFromStrList(const RxStrList& list, host::ui::ListBox& box, int selection) {
  box.resetContent();
  for (const RxStrList::Entry& e : list.Entries())
    box.addString(e.name);
  box.setCurSel(selection);
}

void rxFillComboFromStrList(const RxStrList& list, host::ui::ComboBox& combo, int selection) {
  combo.resetContent();
  for (const RxStrList::Entry& e : list.Entries())
    combo.addString(e.name);
  combo.setCurSel(selection);
}

void rxEnableDlgItem(host::ui::Dialog& dialog, int itemId, bool enable) {
  if (host::ui::Control* c = dialog.control(itemId)) c->setEnabled(enable);
}

void rxHideDlgItem(host::ui::Dialog& dialog, int itemId, bool hide) {
  if (host::ui::Control* c = dialog.control(itemId)) c->setVisible(!hide);
}

int rxFirstSelectedRow(const host::ui::ReportList& list) {
  return list.selectedRow();
}

bool rxHasNewShell() {
  return true;
}

bool rxBrowseFile(const char* title, const std::string& defaultExtension,
                  const std::string& fileName, std::string& path) {
  host::ui::FileDialogRequest request;
  if (title) request.title = title;
  request.initialPath = fileName;
  std::string ext = defaultExtension;
  if (!ext.empty() && ext.front() == '.') ext.erase(0, 1);
  if (!ext.empty()) request.filter = "*." + ext + "|*." + ext + "|All (*.*)|*.*";
  std::string chosen;
  if (!host::ui::currentPresenter().fileDialog(request, chosen)) return false;
  path = chosen;
  return true;
}
