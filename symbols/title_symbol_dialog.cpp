// The title symbol dialog (739): symbol type pictures with tooltips, text style and size,
// circle diameter, layers and colours, and the drawing code, number and title.
#include "symbols/symbol_dialog.h"
#include "symbols/symbol_routines.h"

namespace qv::symbols {

namespace {

// The settings belong to the caller and must outlive the dialog, which works on them through a
// reference. The picked symbol type is the exception: it stays in a copy until OK.
class TitleSymbolDialog : public SymbolDialog {
 public:
  // The three type pictures take kType0 and the two ids after it, 613 to 615, so 614 and 615 must
  // stay free for them.
  enum : int {
    kIdd = 739,
    kType0 = 613,
    kStyle = 609,
    kTextSize = 618,
    kDiameter = 605,
    kSymbolLayer = 612,
    kSymbolColor = 610,
    kSymbolLabel = 611,
    kTextLayer = 619,
    kTextColor = 616,
    kTextLabel = 617,
    kCode = 606,
    kNumber = 608,
    kTitle = 607,
  };

  explicit TitleSymbolDialog(TitleSymbolSettings& s)
      : SymbolDialog(kIdd, "도면 타이틀 부호 그리기"), s_(s), type_(s.type) {
    addGroup("심볼 이미지");
    addPictureRadios(kType0, 3, type_);
    addGroup("문자");
    addStyleList(kStyle, "문자 유형:", s_.text);
    addTextSizeField(kTextSize, "문자 높이:", s_.text);
    addGroup("설정값");
    addNumberField(
        kDiameter, "원지름:", [this] { return s_.diameter; }, [this](int v) { s_.diameter = v; });
    addGroup("레이어 및 색상");
    AddLayerRow(kSymbolLayer, kSymbolColor, kSymbolLabel, "심볼(A):", s_.symbol);
    AddLayerRow(kTextLayer, kTextColor, kTextLabel, "문자(B):", s_.textLayer);
    addGroup("입력 데이타");
    addTextField(kCode, "도면 코드:", s_.code);
    addTextField(kNumber, "도면 번호:", s_.number);
    addTextField(kTitle, "도면명:", s_.title);
    addOkCancel();
    // Radio, picture and tooltip numbers run in step: 613 shows 278 with a tooltip ending in 1,
    // 615 shows 280 with one ending in 3.
    OnInitExtra([this] {
      for (int i = 0; i < 3; ++i)
        setPicture(kType0 + i, 278 + i, "타이틀 심볼 유형" + std::to_string(i + 1));
    });
    // The radios change only type_, so the chosen type reaches the settings here and nowhere else.
    OnOkExtra([this] {
      s_.type = type_;
      return true;
    });
  }

 private:
  TitleSymbolSettings& s_;
  int type_;
};

}  // namespace

bool showTitleSymbolDialog(TitleSymbolSettings& settings) {
  TitleSymbolDialog dialog(settings);
  return dialog.DoModal() == host::ui::IDOK;
}

}  // namespace qv::symbols
