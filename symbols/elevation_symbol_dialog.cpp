// The elevation symbol dialog (724): the four mark pictures, the fill check, circle diameter,
// text style and height, and the symbol and text layers and colours.
#include "symbols/symbol_dialog.h"
#include "symbols/symbol_routines.h"

namespace qv::symbols {

namespace {

// The diameter, text and layer controls write into the settings as they change, so those edits
// stay after a cancel. The picture and the fill check wait in type_ and fill_ until OK.
class ElevationSymbolDialog : public SymbolDialog {
 public:
  enum : int {
    kIdd = 724,
    // First of four radio ids in a row, 420 to 423, which no other control may use.
    kType0 = 420,
    kFill = 416,
    kDiameter = 415,
    kTextSize = 424,
    kStyle = 425,
    kSymbolLayer = 419,
    kSymbolColor = 417,
    kSymbolLabel = 418,
    kTextLayer = 428,
    kTextColor = 426,
    kTextLabel = 427,
  };

  explicit ElevationSymbolDialog(ElevationSymbolSettings& s)
      : SymbolDialog(kIdd, "입면 부호 그리기"), s_(s), type_(s.type), fill_(s.fill != 0) {
    addGroup("이미지");
    addPictureRadios(kType0, 4, type_);
    addCheck(kFill, "내부 채우기");
    bindCheck(kFill, fill_);
    addGroup("설정값");
    addNumberField(
        kDiameter, "원의 직경:", [this] { return s_.diameter; },
        [this](int v) { s_.diameter = v; });
    addGroup("문자 유형");
    addTextSizeField(kTextSize, "문자 높이:", s_.text);
    addStyleList(kStyle, "문자 유형:", s_.text);
    addGroup("레이어 및 색상");
    AddLayerRow(kSymbolLayer, kSymbolColor, kSymbolLabel, "심볼:", s_.symbol);
    AddLayerRow(kTextLayer, kTextColor, kTextLabel, "문자:", s_.textLayer);
    addOkCancel();
    // Runs at the end of Init, after the fields are filled; the pictures are numbered 164 to 167
    // in type order.
    OnInitExtra([this] {
      for (int i = 0; i < 4; ++i)
        setPicture(kType0 + i, 164 + i);
    });
    // Reached only after the positive number check in Ok has passed.
    OnOkExtra([this] {
      s_.type = type_;
      s_.fill = fill_ ? 1 : 0;
      return true;
    });
  }

 private:
  ElevationSymbolSettings& s_;
  int type_;
  bool fill_;
};

}  // namespace

bool showElevationSymbolDialog(ElevationSymbolSettings& settings) {
  ElevationSymbolDialog dialog(settings);
  return dialog.DoModal() == host::ui::IDOK;
}

}  // namespace qv::symbols
