/*
 * Offers the current drawing's named layers and hands back the selected name with its colour
 * index. The constructor fills the list through layerIds and peekLayer. OK and a double click
 * share Choose, which sets m_layer and m_color together or leaves both as they were.
 */
#include "layers/layer_choice_dialog.h"

#include "host/db/layer_table_record.h"
#include "host/ui/host_dialogs.h"
#include "layers/layer_drawing.h"

namespace qv::layers {

CLayerChoiceDlg::CLayerChoiceDlg() : Dialog(kIdd, "Layer Select") {
  addList(kList, true);
  addButton(host::ui::IDOK, "OK", host::ui::ButtonStyle::Default);
  addButton(host::ui::IDCANCEL, "Cancel");
  onInit([this] {
    auto* list = get<host::ui::ListBox>(kList);
    for (host::db::ObjectId id : layerIds()) {
      const host::db::LayerTableRecord* layer = peekLayer(id);
      if (!layer || layer->name().empty()) continue;
      // The list is sorted, so the colour goes on the index addString returns, not on a running
      // count.
      list->setItemData(list->addString(layer->name()), layer->colorIndex());
    }
    if (list->count() > 0) list->setCurSel(0);
  });
  onOK([this] { return Choose(); });
  on(kList, host::ui::Notify::DoubleClick, [this] {
    if (Choose()) endDialog(host::ui::IDOK);
  });
}

bool CLayerChoiceDlg::Choose() {
  const auto* list = get<host::ui::ListBox>(kList);
  const int at = list->curSel();
  if (at < 0) {
    host::ui::messageBox("선택된 Layer가 없으니, Layer를 선택한 다음 Ok button을 누르세요.",
                         "Layer Select", host::ui::MB_ICONERROR);
    return false;
  }
  m_layer = list->itemText(at);
  m_color = static_cast<int>(list->itemData(at));
  return true;
}

}  // namespace qv::layers
