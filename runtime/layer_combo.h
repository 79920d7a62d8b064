// CLayerCombo lists the layers of the layer assignment table and of the current drawing with
// their colours, shows the chosen colour in a swatch button and a "bylayer" label, and tells
// the dialog with 1401 (layer) and 1402 (colour shown).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/ui/list_controls.h"
#include "runtime/color_button.h"

namespace host::ui {
class Dialog;
}

namespace qv {
// The layers the combo lists from a layer assignment table's bytes (code page 949), in file
// order: each row's layer name (UTF-8, rows without one passed over) and colour.
std::vector<std::pair<std::string, int>> layerComboRows(std::string_view bytes);
}  // namespace qv

class CLayerCombo {
 public:
  bool SubclassItem(int id, host::ui::Dialog& parent);
  // Ids of 0 mean no colour button or label.
  void FillLayers(const std::string& layer, int color, int colorButtonId, int labelId,
                  host::ui::Dialog& owner);
  // 0 (BYBLOCK) and 256 (BYLAYER) show the layer's own colour.
  void SetLayerColor(int color);
  void OnSelChange();
  void DrawItem(host::ui::Canvas& canvas, int index, const host::ui::Rect& rect,
                bool selected) const;

  const std::string& GetSelectedLayer() const { return layer_; }
  int GetLayerColor() const { return layerColor_; }
  int GetShownColor() const { return shownColor_; }
  host::ui::ComboBox* Window() const { return combo_; }

 private:
  void Add(const std::string& name, int color);

  host::ui::ComboBox* combo_ = nullptr;
  host::ui::Dialog* owner_ = nullptr;
  std::unique_ptr<CColorButton> colorButton_;
  host::ui::Control* label_ = nullptr;
  std::string layer_;
  int layerColor_ = 7, shownColor_ = 7;
};
