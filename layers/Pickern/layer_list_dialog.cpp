/*
 * Lists the names of a database's unerased layers and keeps the selected one for the caller. Fill
 * runs at initialisation and preselects a row. OK and a double click both go through Pick, which
 * copies the row's text into picked_, so Picked() has a result only after a successful pick.
 */
#include "layers/Pickern/layer_list_dialog.h"

#include "host/db/database.h"
#include "host/db/symbol_table.h"

namespace qv::layers {

CLayerListDlg::CLayerListDlg(host::db::Database* database, std::string initialName)
    : Dialog(kIdd, "LAYER LIST"), database_(database), initial_(std::move(initialName)) {
  addList(kList, true).setSize(110, 244);
  // Hidden, but still the default button, so Enter has a way to reach the onOK handler.
  addButton(host::ui::IDOK, "OK", host::ui::ButtonStyle::Default).setVisible(false);
  onInit([this] { Fill(); });
  onOK([this] { return Pick(); });
  on(kList, host::ui::Notify::DoubleClick, [this] {
    if (Pick()) endDialog(host::ui::IDOK);
  });
}

void CLayerListDlg::Fill() {
  auto* list = get<host::ui::ListBox>(kList);
  list->resetContent();
  const auto* table =
      database_
          ? host::db::objectCast<host::db::SymbolTable>(database_->peek(database_->layerTableId()))
          : nullptr;
  // With a null database or no layer table the list stays empty, and Pick then returns false.
  if (!table) return;
  for (host::db::ObjectId id : table->records())
    if (const host::db::DbObject* record = database_->peek(id); record && !record->isErased())
      list->addString(database_->recordName(id));
  if (list->count() == 0) return;
  list->setCurSel(initial_.empty() ? 0 : list->findString(-1, initial_));
}

bool CLayerListDlg::Pick() {
  const auto* list = get<host::ui::ListBox>(kList);
  if (list->curSel() < 0) return false;
  picked_ = list->itemText(list->curSel());
  return true;
}

}  // namespace qv::layers
