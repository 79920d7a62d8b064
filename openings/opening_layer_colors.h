// The controls of a door or window layer and colour dialog: one combo of the drawing's layers
// and three colours, each a caption, a swatch button and the colour's name. Choosing a layer
// stores it and sets the three colours to BYLAYER; a swatch opens the colour dialog (BYLAYER and
// BYBLOCK allowed). A BYLAYER swatch shows the layer's own colour. Options hold where the door's
// and the window's dialogs differ.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "runtime/color_button.h"

namespace host::ui {
class Dialog;
}

namespace qv::openings {

class OpeningLayerColors {
 public:
  struct Row {
    const char* caption;
    int button, label;
    short* color;
  };
  struct Options {
    // The combo selects with its own prefix search, begun after the first entry (else the exact
    // name); the first entry when nothing matches.
    bool prefixSearch = false;
    // A BYBLOCK swatch shows the layer's colour too.
    bool byBlockShowsLayer = false;
    // The colour dialog opens on the stored colour, BYLAYER as such (else on the shown one).
    bool dialogOnStoredColor = false;
    // The labels' text until the dialog shows the colours.
    const char* firstLabel = "";
  };
  using LayerGet = std::function<std::string()>;
  using LayerSet = std::function<void(const std::string&)>;

  // Adds the combo and the rows to the dialog's template with their handlers.
  void Add(host::ui::Dialog& dialog, int combo, const std::array<Row, 3>& rows, LayerGet getLayer,
           LayerSet setLayer, Options options);
  // From the dialog's init: the combo filled and the swatches attached.
  void init();

 private:
  int colorOfLayer() const;
  void showColors();
  void pickColor(std::size_t row);

  host::ui::Dialog* dialog_ = nullptr;
  int combo_ = 0;
  std::array<Row, 3> rows_{};
  LayerGet getLayer_;
  LayerSet setLayer_;
  Options options_;
  CColorButton swatches_[3];
};

}  // namespace qv::openings
