// The legend settings dialog (132, "조명기기 범례표"): language, remark column, and for the
// title row and the content rows a text style, height, layer and colour, kept in
// [LIGHT SYMBOL LEGEND DIALOG] of LUMARK.INI.
#pragma once

#include <string>

#include "host/ui/dialog.h"

class CAcadColorButton;

namespace qv::lumark {

class CLightFixtureLegendDlg : public host::ui::Dialog {
 public:
  enum : int {
    kIdd = 132,
    kPicture = 1000,
    kKorean = 1003,
    kEnglish = 1004,
    kContentLayer = 1005,
    kContentHeight = 1006,
    kContentColor = 1007,
    kTitleHeight = 1008,
    kRemark = 1009,
    kTitleLayer = 1012,
    kContentStyle = 1013,
    kTitleStyle = 1014,
    kTitleColor = 1017,
    kBitmap = 129,
  };

  CLightFixtureLegendDlg();
  // Empties the layer and style lists the caller filled for this dialog.
  ~CLightFixtureLegendDlg() override;
  int DoModal() { return doModal(); }

  void ReadSettings();
  void WriteSettings();

  int titleColor = 256, contentColor = 256;
  int language = 0;
  double titleHeight = 4, contentHeight = 3;
  bool remark = true;
  std::string contentLayer = "0", titleLayer = "0";
  std::string contentStyle = "STANDARD", titleStyle = "STANDARD";

  bool updateData(bool saveAndValidate) override;

 private:
  struct Row {
    int layerBox, colorButton;
    std::string* layer;
    int* color;
    CAcadColorButton* button;
  };
  void OnInitDialog();
  bool OnOK();
  void OnLayerChange(Row& row);
  void OnColor(Row& row);
  void LookUpLayer(const Row& row, int& layerColor, int& byBlockColor);
  void RefreshColorButtons();

  Row title_{kTitleLayer, kTitleColor, &titleLayer, &titleColor, nullptr};
  Row content_{kContentLayer, kContentColor, &contentLayer, &contentColor, nullptr};
};

}  // namespace qv::lumark
