// The symbol manager dialog (102, "조명 기기"): the symbols of the work folder as a preview
// grid with the selected one's texts, adding, deleting and editing symbols, and the insertion
// options (layer, colour, scales, rotation) kept in [LIGHT SYMBOL DIALOG] of LUMARK.INI.
#pragma once

#include <string>

#include "host/ui/dialog.h"
#include "lighting/symbol_texts.h"

class CAcadColorButton;

namespace qv::lumark {

class CSymbolPreviewList;

class CLightFixtureManagerDlg : public host::ui::Dialog, public SymbolTexts {
 public:
  enum : int {
    kIdd = 102,
    kPlaceholder = 1001,
    kAdd = 1008,
    kDelete = 1009,
    kEdit = 1010,
    kLayer = 1011,
    kXScale = 1012,
    kYScale = 1013,
    kAngle = 1014,
    kRotate = 1015,
    kColor = 1016,
  };
  // The placeholder's client area in pixels (240 x 250 dialog units less the sunken edge).
  static constexpr int kGridWidth = 356, kGridHeight = 402;

  CLightFixtureManagerDlg();
  // Empties the layer list the caller filled for this dialog.
  ~CLightFixtureManagerDlg() override;
  int DoModal() { return doModal(); }

  void ReadSettings();
  void WriteSettings();
  CSymbolPreviewList* previewList() const { return preview_; }

  std::string workFolder, lastFolder;
  int color = 256;
  int selectedCell = -1;
  std::string selectedFile;
  bool rotate = false;
  double angle = 0, xScale = 1, yScale = 1;
  std::string layerName = "0";

 private:
  void OnInitDialog();
  void OnPreviewClick(int cell);
  void OnLayerChange();
  void OnColor();
  bool OnOK();
  void OnAdd();
  void OnDelete();
  void OnEditTexts();
  // The layer's colour and by-block display colour (the current layer name's entry).
  void LookUpLayer(int& layerColor, int& byBlockColor);
  void RefreshColorButton();
  // The texts of the symbol of `path` read anew (all four emptied for an empty path).
  void showSymbol(const std::string& path);

  CSymbolPreviewList* preview_ = nullptr;
  CAcadColorButton* colorButton_ = nullptr;
};

}  // namespace qv::lumark
