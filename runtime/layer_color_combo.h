// CLayerColorCombo, a combo of the current drawing's layers in table order, each kept with its
// colour and its linetype's description (the dimension and grid dialogs, the number tool).
#pragma once

#include <string>
#include <vector>

#include "host/ui/list_controls.h"

namespace host::ui {
class Dialog;
}

// One layer of the combo, its texts whole.
struct LayerItem {
  std::string name;
  std::string linetypeDescription;
  int color = 7;
};

class CLayerColorCombo {
 public:
  bool SubclassItem(int id, host::ui::Dialog& parent);
  // Lists the layers (a name already listed in another case is left out) and selects the
  // first whose name begins with `name` (any case), else "0", else none.
  void FillLayers(const std::string& name);
  const std::vector<LayerItem>& Items() const { return items_; }
  // Null for a position outside the list.
  const LayerItem* ItemAt(int index) const;
  host::ui::ComboBox* Window() const { return combo_; }

 private:
  host::ui::ComboBox* combo_ = nullptr;
  std::vector<LayerItem> items_;
};
