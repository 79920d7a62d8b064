// What the five symbol dialogs share: rows of picture radios, number and text fields stored
// as they are typed, the text style list and the layer and colour rows.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "host/ui/dialog.h"
#include "runtime/color_button.h"
#include "runtime/layer_color_pair.h"
#include "runtime/picture_button.h"
#include "runtime/text_style_size.h"

namespace qv::symbols {

// The leading whole number of a field's text as the C library reads it (blanks, a sign and
// digits; anything else ends it, none gives 0), held within the range of an int.
int symbolFieldInt(const std::string& text);

class SymbolDialog : public host::ui::Dialog {
 public:
  SymbolDialog(int idd, const std::string& caption);
  int DoModal() { return doModal(); }

 protected:
  // Push-like picture radios firstId.. of one group; the pressed one's index goes to `index`
  // by data exchange (shown at init, taken on OK).
  void addPictureRadios(int firstId, int count, int& index);
  // Gives a button of the dialog its picture (keeping the picture's aspect) and a tooltip.
  void setPicture(int id, int bitmap, const std::string& toolTip = {});
  // An edit showing `get()` as "%d"; every change the user makes goes to `set` at once. With
  // `positive`, OK refuses a value of 0 or below.
  void addNumberField(int id, const std::string& label, std::function<int()> get,
                      std::function<void(int)> set, bool positive = true);
  // An edit whose text is stored in `value` as the user types it.
  void addTextField(int id, const std::string& label, std::string& value);
  // The sorted list of the drawing's text styles; a pick stores the style at once.
  void addStyleList(int id, const std::string& label, TextStyleSize& text);
  // The text size of `text` as a number field.
  void addTextSizeField(int id, const std::string& label, TextStyleSize& text);
  // A layer list, colour button and colour label for one coloured item.
  void AddLayerRow(int listId, int buttonId, int labelId, const std::string& label,
                   LayerColorPair& pair);
  void addOkCancel();
  void addGroup(const std::string& caption) { addStatic(-1, caption); }
  // Runs before the dialog's own init and OK handlers.
  void OnInitExtra(std::function<void()> handler) { initExtra_ = std::move(handler); }
  void OnOkExtra(std::function<bool()> handler) { okExtra_ = std::move(handler); }

 private:
  struct LayerRow {
    int listId, buttonId, labelId;
    LayerColorPair* pair;
    CColorButton swatch;
  };
  struct PictureRow {
    int firstId, count;
  };
  struct PositiveField {
    int id;
    std::function<int()> get;
  };
  void Init();
  bool Ok();
  void ShowColor(LayerRow& row);
  void PickLayer(LayerRow& row);
  void PickColor(LayerRow& row);

  std::deque<LayerRow> rows_;
  std::deque<CBButton> pictures_;
  std::vector<PictureRow> radioRows_;
  std::vector<std::pair<int, TextStyleSize*>> styleLists_;
  std::vector<std::pair<int, std::function<std::string()>>> shown_;
  std::vector<PositiveField> positive_;
  std::function<void()> initExtra_;
  std::function<bool()> okExtra_;
  bool loading_ = false;
};

}  // namespace qv::symbols
